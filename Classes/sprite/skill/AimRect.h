#pragma once
// The aiming band of a rectangle skill: a horizontal band as high as the
// skill's range, bounded left and right by two dashed columns as far apart
// as its width. Its x is kept inside the battle area.
#include "common/PointF.h"
#include "engine/scene/Node.h"

namespace eng {
class ClippingNode;
class DrawNode;
}  // namespace eng

class AimRect : public eng::Node {
public:
    static AimRect* create() { return eng::createWithInit<AimRect>(); }
    ~AimRect() override;
    bool init() override;
    void setSize(float width, float height);
    float getWidth() const { return _width; }
    float getHeight() const { return _height; }
    using eng::Node::setPosition;
    void setPosition(const PointF& position) override;

protected:
    AimRect() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::Node* _left = nullptr;
    eng::Node* _right = nullptr;
    float _width = 0.f;
    float _height = 0.f;
    eng::DrawNode* _stencil = nullptr;
    eng::ClippingNode* _clipper = nullptr;
};

#pragma once
// The marker of a wall skill: a stretchable wall picture just in front of
// the wall line, as high as the skill's range; only its height follows the
// finger.
#include "common/PointF.h"
#include "engine/scene/Node.h"

namespace eng {
class Scale9Sprite;
}

class AimWall : public eng::Node {
public:
    static AimWall* create() { return eng::createWithInit<AimWall>(); }
    ~AimWall() override;
    bool init() override;
    void setHeight(float height);
    float getHeight() const { return _height; }
    void aimAt(PointF target);
    void finishedAimAt() {}

protected:
    AimWall() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::Scale9Sprite* _wall = nullptr;
    float _height = 0.f;
};

#pragma once
// The aiming fan of a fan skill: an additive fan picture clipped to the
// arc of the skill's angle, with a side marker along each border; it turns
// toward the finger.
#include "common/PointF.h"
#include "engine/scene/Node.h"

namespace eng {
class ClippingNode;
class DrawNode;
class Sprite;
}  // namespace eng

class AimFan : public eng::Node {
public:
    static AimFan* create() { return eng::createWithInit<AimFan>(); }
    ~AimFan() override;
    bool init() override;
    // Degrees; the same angle again (within 0.00001) keeps the stencil.
    void setAngleRange(float angle);
    float getAngleRange() const { return _angle; }
    void aimAt(PointF target);
    void finishedAimAt() {}
    eng::DrawNode* getStencil() const { return _stencil; }

protected:
    AimFan() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    float _angle = 0.f;
    eng::Sprite* _fan = nullptr;
    eng::Sprite* _gradient = nullptr;
    eng::DrawNode* _stencil = nullptr;
    eng::ClippingNode* _clipper = nullptr;
    eng::Sprite* _sides[2] = {nullptr, nullptr};
};

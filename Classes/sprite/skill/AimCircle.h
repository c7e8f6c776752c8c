#pragma once
// The aiming disc of a circle skill: two additive discs of four quarters
// each around the node's origin, scaled to the skill's radius.
#include "engine/scene/Node.h"

class AimCircle : public eng::Node {
public:
    static AimCircle* create() { return eng::createWithInit<AimCircle>(); }
    ~AimCircle() override;
    bool init() override;
    void setRadius(float radius);
    float getRadius() const { return _radius; }

protected:
    AimCircle() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    float _radius = 0.f;
};

#pragma once
// One blade of the wind blade skill: a fire pike's flight with a square
// blade picture and a stronger push.
#include "sprite/skill/PiercingProjectile.h"

namespace eng {
class Sprite;
}

class WindBlade : public PiercingProjectile {
public:
    static constexpr float KNOCK_BACK = 100.f;
    static constexpr const char* PICTURE = "images/game/skills/wind_blade.png";

    // At start, turned by angle (degrees, clockwise), hitting with the
    // attribute (not owned).
    static WindBlade* create(PointF start, float angle, SkillAttribute* attribute);
    ~WindBlade() override;

    using eng::Node::init;
    virtual bool init(PointF start, float angle, SkillAttribute* attribute);

    eng::Sprite* getBlade() const { return _blade; }

protected:
    WindBlade() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::Sprite* _blade = nullptr;
};

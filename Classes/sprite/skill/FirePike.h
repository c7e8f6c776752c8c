#pragma once
// The huge burning arrow of the fire pike skill: thrown from the bow, it
// pierces every monster on its line (each once, with a short push).
#include "sprite/skill/PiercingProjectile.h"

class FirePike : public PiercingProjectile {
public:
    static constexpr float KNOCK_BACK = 60.f;

    // At start, turned by angle (degrees, clockwise), hitting with the
    // attribute (not owned).
    static FirePike* create(PointF start, float angle, SkillAttribute* attribute);

    using eng::Node::init;
    virtual bool init(PointF start, float angle, SkillAttribute* attribute);

protected:
    FirePike() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
};

#pragma once
// Fire arrow rain: a shower of burning arrows on the aimed circle. Each arrow
// lands on a random point of the circle (from the skill stream, so a replay
// lands it on the same spot) and hits every monster within half the range of
// the circle's centre with its share of the skill's value, and the burn.
#include "sprite/skill/Skill.h"

class FireArrowRain : public Skill {
public:
    static FireArrowRain* create();
    bool init() override;
    void setLevel(int level) override;
    void cast(PointF target) override;

    virtual void boom(eng::Node* arrow);
    virtual void fire(PointF target);

    int getArrowCount() const { return _arrowCount; }
    float getInterval() const { return _interval; }
    PointF getTarget() const { return _target; }
    // How far from the centre the arrows land: range / 2.4, whole part.
    int getLandingRadius() const { return int(getRange() / 2.4f); }

protected:
    FireArrowRain() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    int _arrowCount = 0;
    float _interval = 0.f;
    PointF _target;
};

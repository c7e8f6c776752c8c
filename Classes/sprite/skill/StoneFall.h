#pragma once
// Boulders fall from the sky: one on the target at level 1, then 8 or 32 on
// random points of the aimed strip across the lane, one after the other.
// Each lands in 0.5 s, shakes the screen and hits the monsters near it
// without knocking them back (the stun comes with the skill's attribute).
#include "sprite/skill/Skill.h"

class StoneFall : public Skill {
public:
    static constexpr float FALL_HEIGHT = 800.f;
    static constexpr float FALL_TIME = 0.5f;
    static constexpr float HIT_RADIUS = 150.f;
    // The closest a boulder lands to the wall line.
    static constexpr float MIN_X = 216.f;
    static constexpr int LANE_HEIGHT = 350;

    static StoneFall* create();

    using eng::Node::init;
    bool init() override;
    void setLevel(int level) override;
    void cast(PointF target) override;

    PointF getTarget() const { return _target; }
    int getBoulderCount() const { return _boulders; }
    float getInterval() const { return _interval; }
    // A point of the aimed rectangle's width and the lane's height, drawn
    // from the skill stream of this skill's side.
    PointF randomPoint();

protected:
    StoneFall() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    void startFall(PointF p);
    void endFall(eng::Node* stone);

    PointF _target;
    int _boulders = 1;
    float _interval = 0.f;
};

#pragma once
// What an empty turret slot holds: the plain turret picture with a nocked
// arrow, which never fires by itself. When told to, it shoots plain arrows
// from its attack point: one at each held target, one along a given
// rotation, or a sweep of arrows from one rotation to another on battle time.
#include "sprite/weapon/Turret.h"

class Arrow;

class ArrowTurret : public Turret {
public:
    // Where the nocked arrow sits, from the turret picture's bottom centre.
    static const PointF _attackPoint;
    // The arrow kind it shoots, and its speed in design points per second.
    static constexpr int ARROW_KIND = 3;
    static constexpr float ARROW_SPEED = 1400.f;
    static constexpr int ARROW_Z_ORDER = 1024;

    static ArrowTurret* create() { return eng::createWithInit<ArrowTurret>(); }

    bool init() override;
    void update(float dt) override;
    PointF getAttackPoint() const override { return getPosition() + _attackPoint; }

    // One arrow at every held target that still exists; the cool-down
    // restarts only when at least one flew.
    void shoot() override;
    // One arrow from the attack point along `rotation` (engine degrees).
    virtual Arrow* shootArrow(float rotation);

    // A sweep: `count` arrows, `interval` seconds of battle time apart, the
    // first along `fromRotation`, the last along `toRotation`, evenly between.
    // A sweep under way is replaced. False (and no sweep) for a count below 1
    // or a negative interval.
    bool startStrafe(float fromRotation, float toRotation, int count, float interval);
    // Fires every arrow of the sweep that is due by now; ends it after the last.
    void checkNextArrow();
    void endStrafe();

    bool isStrafing() const { return _strafing; }
    int getStrafeShots() const { return _strafeShots; }

protected:
    ArrowTurret() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    friend class TurretFactory;

    eng::Sprite* _arrow = nullptr;
    bool _strafing = false;
    float _strafeFrom = 0.f;
    float _strafeTo = 0.f;
    int _strafeCount = 0;
    float _strafeInterval = 0.f;
    float _strafeStart = 0.f;
    int _strafeShots = 0;
};

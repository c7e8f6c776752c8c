#pragma once
// The huge ice cube the ice skill throws: it flies in a gravity arc onto
// its target point and there hits every monster whose weak part touches the
// circle around the point.
#include "sprite/bullet/Bullet.h"

struct SkillAttribute;

class IceCubeBullet : public Bullet {
public:
    static constexpr float GRAVITY = -2000.f;
    static constexpr float SPEED_X = 1500.f;

    // (skill attribute, radius in points, start point, target point, virtual side).
    static IceCubeBullet* create(SkillAttribute* attribute, int radius, PointF start, PointF target, bool isVirtual);

    using Bullet::init;
    virtual bool init(SkillAttribute* attribute, int radius, PointF start, PointF target, bool isVirtual);
    void boom(const PointF& point, Monster* monster) override;
    PointF getAttackPosition() const override { return getPosition(); }

    bool hasLanded() const { return _landed; }

protected:
    IceCubeBullet() : Bullet(HIT_FIXED_POINT, MOTION_GRAVITY) {}
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    SkillAttribute* _attribute = nullptr;
    int _radius = 0;
    bool _virtual = false;
    bool _landed = false;
};

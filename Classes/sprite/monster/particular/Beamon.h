#pragma once
// The beamon boss: each time its hit points fall below another step it
// leaps to the right edge, roars and charges the wall at four and a half
// times its speed. The charge strikes for five times its attack, shakes the
// battle, throws it back and leaves it stunned for two seconds. While it
// leaps, roars or charges it cannot be hurt: hits only flash its shield.
#include "sprite/monster/particular/BossMonster.h"

class Beamon : public BossMonster {
public:
    static constexpr const char* STUNNED_FRAME = "beamon_move_002.png";
    static constexpr float CHARGE_SPEED = 4.5f;

    static Beamon* create(const MonsterConfigItem* row, MonsterSpriteProperty* property, const PointF& position, int hp,
                          int attack);

    void update(float dt) override;
    using Monster::init;
    bool init(const PointF& position, int hp, int attack) override;
    void beHit(int damage, bool critical) override;
    using Monster::beHit;
    void beHitRepel(int damage, float distance, bool critical) override;
    void addDebuff(int type, float duration, float damageFreq, float damage) override;
    void die() override;
    void move() override;
    void moveFinished() override;
    PointF getMoveDestination() override;
    void setBossParam(int grade) override;

    // Leap to x on a random lane; nothing while a leap runs.
    virtual void jump(float x);
    virtual void startSkill();
    virtual void jumpFinished();
    virtual void roarRaiseFinished() {}
    // The roar has ended: the charge starts.
    virtual void roarCloseFinished();

    bool isRoaring() const { return _roaring; }
    bool isLeaping() const { return _leaping; }
    bool isCharging() const { return _charging; }
    int getNextThreshold() const { return _nextThreshold; }
    int getSkillStep() const { return _skillStep; }

protected:
    Beamon() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    bool isUntouchable() const { return _leaping || _roaring || _charging; }

    bool _roaring = false;
    bool _leaping = false;
    bool _charging = false;
    int _nextThreshold = 100;  // hp percentage below which the next charge starts
    int _skillStep = -1;       // -1: no charges
};

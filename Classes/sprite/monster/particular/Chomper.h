#pragma once
// The chomper, a plant: it arrives as a spinning seed thrown in from the
// right edge that slows down, falls and bounces, stops at a random point and
// half a second later grows into a flower. The flower never moves again and
// shoots at the wall at its attack rhythm, whatever the distance. Nothing
// pushes it.
#include "sprite/monster/Monster.h"

class Chomper : public Monster {
public:
    static Chomper* create(const MonsterConfigItem* row, MonsterSpriteProperty* property, const PointF& position,
                           int hp, int attack);

    void update(float dt) override;
    using Monster::init;
    bool init(const PointF& position, int hp, int attack) override;
    void beHitRepel(int damage, float distance, bool critical) override;
    void repel(float /*distance*/) override {}
    void pauseMonster() override;
    void resumeMonster() override;
    void die() override;
    eng::Rect getWeakPart() override;
    // A chomper never walks: the end of the walk at once.
    void move() override;
    void moveFinished() override;
    // One step of the seed's flight.
    virtual void move(float dt);
    virtual void startMove();
    virtual void born();
    virtual void bornFinished();
    virtual void asSeed();
    virtual void asFlower();

    bool isInFlight() const { return _inFlight; }
    bool isSeed() const { return _isSeed; }
    const PointF& getVelocity() const { return _velocity; }
    const PointF& getAcceleration() const { return _acceleration; }

protected:
    Chomper() = default;
    void enterField() override { startMove(); }
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    bool _inFlight = true;
    PointF _velocity;      // x across the field, y of the picture's height
    PointF _acceleration;  // x slows the flight to 0, y the gravity of the height
    PointF _groundOffset{-25.f, 15.f};
    bool _isSeed = true;
};

#pragma once
// The base of every projectile the player's side fires. Each frame it moves
// itself by one of three motion laws and tests for hits by one of two
// methods; a derived class picks both in its constructor and says what a
// hit does. It is listed in BulletManager from init until it leaves the tree.
#include <set>

#include "common/PointF.h"
#include "engine/scene/Node.h"

class BulletField;
class Monster;

class Bullet : public eng::Node {
public:
    // Hit tests: sweep along the path against the monsters, or explode on
    // reaching the target point; any other value neither tests nor moves.
    static constexpr int HIT_SWEEP = 0;
    static constexpr int HIT_FIXED_POINT = 1;
    // Motion laws.
    static constexpr int MOTION_STRAIGHT = 0;
    static constexpr int MOTION_GRAVITY = 1;
    static constexpr int MOTION_ACCELERATED = 2;
    // Distance between the samples of the sweep test.
    static constexpr float SWEEP_STEP = 20.f;
    // How far beyond the window's edges a projectile may go.
    static constexpr float OUT_MARGIN = 200.f;

    // Registers with BulletManager and starts the frame update.
    bool init() override;
    void update(float dt) override;
    // Leaving the tree, by any way, also unregisters.
    void removeFromParentAndCleanup(bool cleanup) override;
    using eng::Node::removeFromParentAndCleanup;
    void onExit() override;

    virtual void setAttackType(bool physical) { _physical = physical; }
    virtual PointF getAttackPosition() const { return getPosition(); }
    virtual void move(float dt);
    virtual bool detectSmoothCollision();
    virtual bool detectCollision();
    virtual bool detectFixedPoint();
    virtual void boom(const PointF& /*point*/, Monster* /*monster*/) {}
    virtual void calcSpeed();
    virtual bool isBulletValid() const;
    virtual void disappear();

    int getHitTest() const { return _hitTest; }
    int getMotionLaw() const { return _motionLaw; }
    const eng::Vec2& getVelocity() const { return _velocity; }
    void setVelocity(const eng::Vec2& velocity) { _velocity = velocity; }
    void setAcceleration(const eng::Vec2& acceleration) { _acceleration = acceleration; }
    void setGravity(float gravity) { _gravity = gravity; }
    void setPierce(bool pierce) { _pierce = pierce; }
    void setTargetPoint(const PointF& target) { _targetPoint = target; }
    bool isPhysicalAttack() const { return _physical; }
    float getStepLength() const { return _stepLength; }
    // Monsters already hit are not hit again.
    std::set<int>& getHitIds() { return _hitIds; }

protected:
    Bullet(int hitTest, int motionLaw) : _hitTest(hitTest), _motionLaw(motionLaw) {}
    // The battle scene holding the projectile's layer, when there is one.
    BulletField* getField() const;
    void unregisterBullet();

    int _hitTest;
    int _motionLaw;
    eng::Node* _body = nullptr;
    eng::Vec2 _velocity;
    eng::Vec2 _acceleration;
    float _gravity = 0.f;
    bool _pierce = false;
    std::set<int> _hitIds;
    PointF _targetPoint;
    bool _physical = true;
    float _stepLength = 0.f;
    PointF _prevPosition;
    PointF _nextPosition;
};

#pragma once
// A ranged monster's projectile: flies left at a constant speed, asks the
// wall every frame whether it has reached the wall or an object standing in
// front of it, then hurts what it hit, shakes the screen and plays its
// explosion. Exploded projectiles go back to RecycleManager's pool by
// monster type.
#include <string>

#include "common/PointF.h"
#include "engine/scene/Node.h"

class BulletField;

class MonsterBullet : public eng::Node {
public:
    static constexpr const char* MONSTER_BULLET = "images/game/monsters/monster_bullet.png";
    static constexpr float DEFAULT_SPEED = 500.f;
    // Wall offsets are drawn from 0 to WALL_OFFSET_RANGE - 1.
    static constexpr long WALL_OFFSET_RANGE = 64;
    static constexpr int SHAKE_AMPLITUDE = 3;

    static MonsterBullet* createMonsterBullet(const PointF& start, int power, int type);
    ~MonsterBullet() override;

    using eng::Node::init;
    // withPictures false keeps the pictures a pooled projectile has.
    virtual bool init(const PointF& start, int power, int type, bool withPictures);
    virtual int getPower() const { return _power; }
    virtual void setPower(int power) { _power = power; }
    virtual PointF getAttackPosition() const;
    virtual void boom();
    virtual void checkBoom();
    virtual int getMonsterType() const { return _monsterType; }
    virtual void setMonsterType(int type) { _monsterType = type; }
    virtual float getRealY() const { return _realY; }
    virtual void setRealY(float y) { _realY = y; }
    void update(float dt) override;
    // A scene torn down with the projectile still flying: it leaves with it.
    void onExit() override;

    // Back to the pool, out of the tree and out of the registry.
    void remove();

    bool isFlying() const { return _flying; }
    float getWallOffset() const { return _wallOffset; }
    // A new depth at the wall from the generator of the scene it flies in.
    void drawWallOffset(bool isVirtual);
    float getSpeed() const { return _speed; }
    eng::Node* getBody() const { return _body; }
    eng::Node* getExplosion() const { return _explosion; }

protected:
    MonsterBullet();
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    BulletField* getField() const;
    // The body of the type (a sprite or a skeletal animation).
    virtual eng::Node* createBody(int type);
    void createExplosion();

    int _power = 0;
    std::string _picturePath = MONSTER_BULLET;
    eng::Node* _body = nullptr;
    eng::Node* _explosion = nullptr;
    float _speed = DEFAULT_SPEED;
    bool _flying = false;
    float _wallOffset = 0.f;
    float _attackOffset = 0.f;
    int _monsterType = 0;
    float _realY = 0.f;
};

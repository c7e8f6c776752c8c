#pragma once
// The homing bullet of an element turret. It speeds up toward its target
// monster's centre and explodes there: a splash hits every monster around
// the point, otherwise the target is hit (and given the turret's debuff);
// a bouncing bullet then flies on to the nearest other monster in reach,
// each hit of the chain weaker by the bullet's damage rate.
#include <string>

#include "sprite/bullet/Bullet.h"

namespace eng {
class ParticleSystem;
}
struct EquipAttribute;
struct TurretBulletAttr;

class ElementTurretBullet : public Bullet {
public:
    static constexpr const char* SPLASH_EFFECT = "effects/turret/tower_bullet_fire_blast.plist";
    static constexpr float START_SPEED = 500.f;
    static constexpr float ACCELERATION = 2000.f;
    // Beyond this no monster is looked for, whatever the bounce range.
    static constexpr float MAX_BOUNCE_DISTANCE = 2048.f;
    // The paralysing debuff a hit of the debuff turret gives.
    static constexpr int TURRET_DEBUFF = 11;
    static const char* const _shootEffects[5];
    static const char* const _hitEffects[5];

    // (trail particle file, the turret's attribute and bullet attribute,
    // start point, an unused vector, target monster id, virtual side).
    static ElementTurretBullet* create(const char* trail, EquipAttribute* attribute, const TurretBulletAttr* bullets,
                                       PointF start, PointF unused, int targetId, bool isVirtual);

    using Bullet::init;
    virtual bool init(const char* trail, EquipAttribute* attribute, const TurretBulletAttr* bullets, PointF start,
                      int targetId, bool isVirtual);
    void update(float dt) override;
    void boom(const PointF& point, Monster* monster) override;
    // The nearest other monster a bounce may reach; none when there is none.
    Monster* getMonsterInRange() const;
    void clear();

    int getTargetId() const { return _targetId; }
    int getHitsLeft() const { return _hitsLeft; }
    int getDamageFactor() const { return _damageFactor; }
    int getSerial() const { return _serial; }
    bool isCleared() const { return _cleared; }

protected:
    ElementTurretBullet() : Bullet(HIT_FIXED_POINT, MOTION_ACCELERATED) {}
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    Monster* findMonster(int id) const;

    EquipAttribute* _attribute = nullptr;
    const TurretBulletAttr* _bullets = nullptr;
    int _targetId = 0;
    float _flightTime = 0.f;
    int _hitsLeft = 0;
    int _damageRate = 1000;
    int _damageFactor = 1000;
    eng::ParticleSystem* _trail = nullptr;
    int _serial = 0;
    bool _targetSeen = false;
    std::string _shootSound;
    std::string _hitSound;
    bool _cleared = false;
};

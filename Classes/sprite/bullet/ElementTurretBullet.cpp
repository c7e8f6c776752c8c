/*
 * Chases one monster by id, deals its damage on impact and then either picks the next monster or
 * fades out. update() refreshes the target point each frame and turns the motion toward it before
 * the base class moves the node. boom() spends one hit of the chain and retargets, and clear()
 * ends the bullet when no hit, target or known point is left.
 */
#include "sprite/bullet/ElementTurretBullet.h"

#include "Model/EquipAttribute.h"
#include "Model/TurretBulletAttr.h"
#include "common/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/particle/ParticleSystem.h"
#include "sprite/bullet/BulletField.h"
#include "sprite/monster/Monster.h"

const char* const ElementTurretBullet::_shootEffects[5] = {
    nullptr, "sound/turret/turret_shoot_1.mp3", "sound/turret/turret_shoot_2.mp3", "sound/turret/turret_shoot_3.mp3",
    "sound/turret/turret_shoot_4.mp3"};
const char* const ElementTurretBullet::_hitEffects[5] = {nullptr, "sound/behit.mp3", "sound/turret/turret_hit_2.mp3",
                                                         "sound/behit.mp3", "sound/turret/turret_hit_4.mp3"};

static int s_serial = 0;

ElementTurretBullet* ElementTurretBullet::create(const char* trail, EquipAttribute* attribute,
                                                 const TurretBulletAttr* bullets, PointF start, PointF, int targetId,
                                                 bool isVirtual) {
    return eng::createWithInit<ElementTurretBullet>(trail, attribute, bullets, start, targetId, isVirtual);
}

bool ElementTurretBullet::init(const char* trail, EquipAttribute* attribute, const TurretBulletAttr* bullets,
                               PointF start, int targetId, bool isVirtual) {
    if (!attribute || !bullets) return false;
    if (trail && *trail) {
        _trail = eng::ParticleSystem::create(trail);
        if (_trail) addChild(_trail);
    }
    // Both pointers are kept as they are, neither copied nor retained, so they must outlive the
    // bullet and its bounces.
    _attribute = attribute;
    _bullets = bullets;
    _hitsLeft = bullets->bounceCount;
    // Only the length matters here, since update() turns velocity and acceleration toward the
    // target.
    _velocity = eng::Vec2(START_SPEED, 0.f);
    _damageRate = _damageFactor = bullets->damageRate;
    _targetId = targetId;
    // The counter is raised first, so the first bullet gets 1.
    _serial = ++s_serial;
    setPosition(start);
    _acceleration = eng::Vec2(ACCELERATION, 0.f);
    if (!Bullet::init()) return false;
    // The range check protects the five-entry tables. Entry 0 is null in both, so element 0 is
    // silent, and on the virtual side the sound names stay empty, which also keeps boom() quiet.
    if (!isVirtual && attribute->element >= 0 && attribute->element < 5) {
        if (const char* s = _shootEffects[attribute->element]) _shootSound = s;
        if (const char* s = _hitEffects[attribute->element]) _hitSound = s;
        if (!_shootSound.empty()) SoundManager::getInstance()->playEffect(_shootSound);
    }
    _targetSeen = false;
    return true;
}

// Searching by id on each call avoids holding a pointer to a monster that may have left the
// scene's list.
Monster* ElementTurretBullet::findMonster(int id) const {
    BulletField* field = getField();
    if (!field) return nullptr;
    for (Monster* monster : field->getBulletTargets())
        if (monster->getMonsterID() == id) return monster;
    return nullptr;
}

void ElementTurretBullet::update(float dt) {
    // When the target disappears, the last point seen is kept and the bullet flies on to it.
    if (Monster* target = findMonster(_targetId)) {
        _targetPoint = target->getMonsterCenterPos();
        _targetSeen = true;
    }
    // A target that was never found leaves no point to fly to.
    if (!_targetSeen) {
        clear();
        return;
    }
    const eng::Vec2 towards = _targetPoint - getPosition();
    const float length = towards.length();
    // A zero length would divide by zero. With the target 300 right and 400 up, d is (0.6, 0.8),
    // so a speed of 500 becomes (300, 400) and the acceleration of 2000 becomes (1200, 1600).
    if (length > 0.f) {
        const eng::Vec2 d = towards / length;
        _acceleration = d * _acceleration.length();
        _velocity = d * _velocity.length();
    }
    Bullet::move(dt);
    _flightTime += dt;
}

void ElementTurretBullet::boom(const PointF& point, Monster*) {
    // A cleared bullet stays in the tree for two more seconds and must not hurt anything in that
    // time.
    if (_cleared) return;
    if (!_hitSound.empty()) SoundManager::getInstance()->playEffect(_hitSound);
    BulletField* field = getField();
    const std::vector<Monster*> monsters = field ? field->getBulletTargets() : std::vector<Monster*>();
    if (_bullets->splashRadius != 0) {
        if (eng::ParticleSystem* blast = eng::ParticleSystem::create(SPLASH_EFFECT)) addChild(blast);
        for (Monster* monster : monsters) {
            if (monster->getMonsterCenterPos().distance(point) >= float(_bullets->splashRadius)) continue;
            // The aimed monster takes the full 1 even late in the chain; the others take the
            // factor in thousandths, so 640 gives 0.64.
            monster->beHitByEquip(_attribute,
                                  monster->getMonsterID() == _targetId ? 1.f : float(_damageFactor) / 1000.f);
        }
    } else if (Monster* target = findMonster(_targetId)) {
        target->beHitByEquip(_attribute, float(_damageFactor) / 1000.f);
        if (_bullets->debuffDuration != 0)
            target->addDebuff(TURRET_DEBUFF, float(_bullets->debuffDuration) / 1000.f, 1.f, 0.f);
    }
    // The count includes the first impact: a bounceCount of 3 allows three hits, while 0 or 1 ends
    // after one.
    --_hitsLeft;
    Monster* next = _hitsLeft > 0 ? getMonsterInRange() : nullptr;
    if (!next) {
        clear();
        return;
    }
    // Changed only after the search above, which skips the monster just hit by this id.
    _targetId = next->getMonsterID();
    _velocity = eng::Vec2(START_SPEED, 0.f);
    // Integer thousandths: a rate of 800 gives 800 for the first hit, then 640, 512 and 409, the
    // fraction being dropped.
    _damageFactor = _damageRate * _damageFactor / 1000;
    _targetPoint = next->getMonsterCenterPos();
}

Monster* ElementTurretBullet::getMonsterInRange() const {
    BulletField* field = getField();
    if (!field) return nullptr;
    Monster* nearest = nullptr;
    float best = 0.f;
    const PointF here = getPosition();
    for (Monster* monster : field->getBulletTargets()) {
        // Only the current target is skipped, so a chain may return to a monster it hit earlier.
        if (monster->getMonsterID() == _targetId) continue;
        if (monster->isMagicImmune() || !monster->getCanHit()) continue;
        const float d = monster->getPosition().distance(here);
        if (d >= float(_bullets->bounceRange) || d >= MAX_BOUNCE_DISTANCE) continue;
        // On equal distances the monster earlier in the list wins.
        if (!nearest || d < best) {
            nearest = monster;
            best = d;
        }
    }
    return nearest;
}

void ElementTurretBullet::clear() {
    if (_cleared) return;
    _cleared = true;
    // The emitter stops but the node stays for two seconds, letting particles already in the air
    // fade.
    if (_trail) _trail->stopSystem();
    unscheduleUpdate();
    runAction(eng::Sequence::create(eng::DelayTime::create(2.f), eng::RemoveSelf::create()));
}

/*
 * Runs a projectile's cycle from launch to pool. update() moves it, checkBoom() asks the battle
 * scene for a hit, and boom() starts the explosion whose end calls remove(). Since pooled objects
 * pass through init() again, init() must restore what the last flight changed. The registry entry
 * made there is given up in remove() or onExit(), whichever comes first.
 */
#include "sprite/bullet/MonsterBullet.h"

#include "common/FlashManager.h"
#include "common/FlashsConst.h"
#include "common/RecycleManager.h"
#include "common/ResourceManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/sprite/Sprite.h"
#include "sprite/bullet/BulletField.h"
#include "sprite/bullet/BulletManager.h"
#include "utils/SystemRandom.h"

MonsterBullet* MonsterBullet::createMonsterBullet(const PointF& start, int power, int type) {
    return eng::createWithInit<MonsterBullet>(start, power, type, true);
}

MonsterBullet::MonsterBullet() = default;

// The offset comes from the seedable stand-in of the C library's generator,
// not from a battle stream, so a replay with the same seed explodes alike.
// Drawn when the projectile is taken for a scene, from that scene's
// generator: a pooled projectile built by the other scene draws anew.
void MonsterBullet::drawWallOffset(bool isVirtual) {
    // A draw of 130, for instance, gives 130 % 64 = 2.
    _wallOffset = float(SystemRandom::forScene(isVirtual).next() % WALL_OFFSET_RANGE);
}

MonsterBullet::~MonsterBullet() {
    // Pictures are requested with this object as their owner, so they are given back under the
    // same key.
    ResourceManager::getInstance()->releaseResources(this);
}

// Called from init(), not the constructor, so that a subclass's override takes effect. Types
// without a case use the picture at _picturePath.
eng::Node* MonsterBullet::createBody(int type) {
    const char* animation = nullptr;
    switch (type) {
        case 204: animation = "lizard_master_bullet"; break;
        case 304: animation = "devil_bullet"; break;
        case 404: animation = "magic_eye_bullet"; break;
        default: break;
    }
    if (animation) return eng::Armature::create(animation);
    return ResourceManager::getInstance()->createSprite(this, _picturePath, false);
}

void MonsterBullet::createExplosion() {
    eng::Armature* explosion = eng::Armature::create("bullet_boom");
    if (!explosion) return;
    addChild(explosion, getLocalZOrder());
    explosion->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // Built hidden in advance; boom() shows it, and a pooled projectile uses the same one again.
    explosion->setVisible(false);
    explosion->getAnimation()->setMovementEventCallFunc(
        [this](eng::Armature* armature, eng::MovementEventType type, const std::string&) {
            if (type != eng::MovementEventType::COMPLETE) return;
            armature->setVisible(false);
            remove();
        });
    _explosion = explosion;
}

bool MonsterBullet::init(const PointF& start, int power, int type, bool withPictures) {
    if (!eng::Node::init()) return false;
    _monsterType = type;
    if (withPictures) {
        _body = createBody(type);
        if (_body) addChild(_body);
        createExplosion();
    }
    // The cast tells a skeletal body from a plain sprite and yields null for a missing body as
    // well.
    if (auto* armature = dynamic_cast<eng::Armature*>(_body)) armature->getAnimation()->play("play", -1, 1);
    // boom() hid the body at the end of the previous flight, so a reused projectile must show it
    // again.
    if (_body) _body->setVisible(true);
    if (_explosion) _explosion->setVisible(false);
    setPosition(start);
    _power = power;
    _flying = true;
    BulletManager::getInstance()->addMonsterBullet(this);
    scheduleUpdate();
    return true;
}

void MonsterBullet::update(float dt) {
    // Updates go on while the explosion plays; the flag stops further movement and a second hit.
    if (!_flying) return;
    setPositionX(getPositionX() - _speed * dt);
    checkBoom();
}

PointF MonsterBullet::getAttackPosition() const {
    return PointF(getPositionX() + _attackOffset, getPositionY());
}

BulletField* MonsterBullet::getField() const {
    // The field is the parent's parent. Until the projectile is in a scene this is null, and
    // checkBoom() then tests nothing.
    eng::Node* layer = getParent();
    return layer ? dynamic_cast<BulletField*>(layer->getParent()) : nullptr;
}

void MonsterBullet::checkBoom() {
    BulletField* field = getField();
    if (!field) return;
    const PointF attack = getAttackPosition();
    BulletTarget* target = field->checkMonsterBulletBoom(attack, _realY, int(_wallOffset));
    if (!target) return;
    field->shakeByBullet(SHAKE_AMPLITUDE);
    target->beHit(_power, attack.y, attack.x);
    _flying = false;
    boom();
}

void MonsterBullet::boom() {
    if (_body) _body->setVisible(false);
    auto* explosion = dynamic_cast<eng::Armature*>(_explosion);
    // The completion event is what normally calls remove(), so without an explosion it must happen
    // here.
    if (!explosion) {
        // No explosion to wait for.
        remove();
        return;
    }
    explosion->setVisible(true);
    explosion->getAnimation()->play("play", -1, 0);
}

void MonsterBullet::onExit() {
    eng::Node::onExit();
    // Leaving the registry may drop the last reference. The extra one is released by the
    // autorelease pool later, so the node is not deleted while it is still exiting.
    retain();
    BulletManager::getInstance()->removeMonsterBullet(this);
    autorelease();
}

void MonsterBullet::remove() {
    // The registry may hold the last reference.
    retain();
    _flying = false;
    unscheduleUpdate();
    // Handed to the pool first, before the tree and the registry give up their references.
    RecycleManager::getInstance()->recycleMonsterBullet(this);
    removeFromParentAndCleanup(true);
    // Leaving a running scene has already unregistered it through onExit(), in which case this
    // does nothing; it still matters for a projectile without a parent.
    BulletManager::getInstance()->removeMonsterBullet(this);
    release();
}

/*
 * Builds the debuff class for a type and runs the life that all debuffs share. init stores the
 * numbers, starts the effect and schedules update, which deals damage at intervals and counts the
 * time down to remove. The end goes through finish, which takes the node out of the scene and, on
 * request, out of the monster's container.
 */
#include "sprite/monster/MonsterDebuff.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "sprite/monster/MonsterSprite.h"

#include "sprite/monster/BurnDebuff.h"
#include "sprite/monster/CorrosionDebuff.h"
#include "sprite/monster/FreezeDebuff.h"
#include "sprite/monster/Monster.h"
#include "sprite/monster/PalsyDebuff.h"
#include "sprite/monster/PoisonDebuff.h"
#include "sprite/monster/StunDebuff.h"

MonsterDebuff* MonsterDebuff::createMonsterDebuff(int type, float duration, float tickInterval, int damage,
                                                  Monster* monster) {
    // The null pointer is never read; it just carries the class to build. The type number is
    // passed on, so classes that serve several types can tell them apart.
    auto make = [&](auto* tag) -> MonsterDebuff* {
        using T = std::remove_pointer_t<decltype(tag)>;
        return eng::createWithInit<T>(type, duration, tickInterval, damage, monster, true);
    };
    switch (type) {
        case 0:
        case 1:
        case 2: return make(static_cast<BurnDebuff*>(nullptr));
        case 3: return make(static_cast<FreezeDebuff*>(nullptr));
        case 4: return make(static_cast<PalsyDebuff*>(nullptr));
        case 5:
        case 10:
        case 11: return make(static_cast<StunDebuff*>(nullptr));
        case 6: return make(static_cast<PoisonDebuff*>(nullptr));
        case 7:
        case 8:
        case 9: return make(static_cast<CorrosionDebuff*>(nullptr));
        default: return nullptr;
    }
}

// Serves new and pooled debuffs alike. startAnimation comes after the fields because an override
// may need the monster or type, and _active keeps a running debuff from being scheduled twice.
bool MonsterDebuff::init(int type, float duration, float tickInterval, int damage, Monster* monster, bool isNew) {
    if (!monster || !eng::Node::init()) return false;
    _debuffType = type;
    _duration = duration;
    _tickInterval = tickInterval;
    _damage = damage;
    _monster = monster;
    _isNew = isNew;
    _timeLeft = duration;
    startAnimation();
    if (!_active) {
        scheduleUpdate();
        _active = true;
    }
    return true;
}

void MonsterDebuff::update(float dt) {
    _timeLeft -= dt;
    _elapsed += dt;
    // At most one tick per frame, measured from the last tick: with an interval of 0.5 and frames
    // of 0.2 s, ticks fall at 0.6 and 1.2.
    if (_elapsed - _lastTick > _tickInterval) {
        // Read before the hit, since the hit itself changes the HP.
        const int hpBefore = _monster ? _monster->getHp() : 0;
        updateDebuffDamage(_damage);
        _lastTick = _elapsed;
        // A killing tick leaves the ending to the monster's death.
        if (hpBefore <= _damage) return;
    }
    if (_timeLeft <= 0.f) remove(true);
}

void MonsterDebuff::updateDebuffDamage(int damage) {
    if (damage == 0 || !_monster) return;
    _monster->beHitRepel(damage, 0.f, false);
}

void MonsterDebuff::remove(bool fromContainer) {
    finish(fromContainer);
}

// With fromContainer false the caller clears the list itself, as removeAllDebuff does. Nothing may
// touch the object after the final release.
void MonsterDebuff::finish(bool fromContainer) {
    // The container may hold the last reference.
    retain();
    unscheduleUpdate();
    removeFromParentAndCleanup(true);
    _active = false;
    if (fromContainer && _monster) _monster->deleteDebuff(this);
    release();
}

void MonsterDebuff::attachToSprite(int location) {
    MonsterSprite* sprite = _monster ? _monster->getSprite() : nullptr;
    if (!sprite) return;
    if (getParent() != sprite) {
        // No cleanup here: it would also stop the scheduled update.
        if (getParent()) removeFromParentAndCleanup(false);
        sprite->addChild(this);
    }
    sprite->layoutNode(this, static_cast<MonsterSprite::MonsterLocation>(location));
}

eng::Node* MonsterDebuff::loopingEffect(const char* name) {
    eng::Armature* effect = eng::Armature::create(name);
    if (effect) effect->getAnimation()->play("play", -1, 1);
    return effect;
}

/*
 * Sends a type 0 burn's damage straight to the monster as a non-critical hit, leaves other types
 * to the base class, and attaches the looping flame.
 */
#include "sprite/monster/BurnDebuff.h"

#include "sprite/monster/Monster.h"
#include "sprite/monster/MonsterSprite.h"

void BurnDebuff::updateDebuffDamage(int damage) {
    if (_debuffType != 0) {
        MonsterDebuff::updateDebuffDamage(damage);
    } else if (damage != 0 && _monster) {
        _monster->beHit(damage, false);
    }
}

void BurnDebuff::startAnimation() {
    if (_monster->getDebuffShow() && _isNew) {
        _effect = loopingEffect("burn");
        if (_effect) addChild(_effect);
    }
    attachToSprite(MonsterSprite::LOCATION_ANCHOR);
}

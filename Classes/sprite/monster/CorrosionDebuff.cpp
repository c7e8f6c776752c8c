/*
 * Lowers the monster's damage factor when the effect starts and restores it on removal, before the
 * shared finish step runs.
 */
#include "sprite/monster/CorrosionDebuff.h"

#include "engine/particle/ParticleSystem.h"
#include "sprite/monster/Monster.h"
#include "sprite/monster/MonsterSprite.h"

void CorrosionDebuff::startAnimation() {
    if (_monster->getDebuffShow() && _isNew) {
        _effect = eng::ParticleSystem::create("effects/poison/poison.plist");
        if (_effect) addChild(_effect);
    }
    attachToSprite(MonsterSprite::LOCATION_ANCHOR);
    reduceDamage();
}

void CorrosionDebuff::reduceDamage() {
    // Type 8 gives 1 - 2 * 0.1 = 0.8; the monster's next speed update turns an attack of 200 into
    // 160.
    _monster->getDamageMgr()->setBase(1.f - static_cast<float>(_debuffType - 6) * 0.1f);
}

void CorrosionDebuff::resumeDamage() {
    _monster->getDamageMgr()->setBase(1.f);
    // Made while the monster showed no debuffs: there is no effect to stop.
    if (_effect) _effect->stopSystem();
}

void CorrosionDebuff::remove(bool fromContainer) {
    resumeDamage();
    finish(fromContainer);
}

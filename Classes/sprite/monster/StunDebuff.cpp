/*
 * Pauses the monster when the stun starts and resumes it on removal. The stun's resources are
 * loaded and released under this object as owner, so they are held for its lifetime.
 */
#include "sprite/monster/StunDebuff.h"

#include "common/FlashManager.h"
#include "common/FlashsConst.h"
#include "common/ResourceManager.h"
#include "sprite/monster/Monster.h"
#include "sprite/monster/MonsterSprite.h"

StunDebuff::StunDebuff() {
    FlashManager::loadFlash(this, FlashsConst::STUN);
}

StunDebuff::~StunDebuff() {
    ResourceManager::getInstance()->releaseResources(this);
}

void StunDebuff::startAnimation() {
    stunMonster();
}

void StunDebuff::stunMonster() {
    _monster->pauseMonster();
    // The pause and the attachment happen even when no stars are shown.
    if (_monster->getDebuffShow() && _isNew) {
        if (eng::Node* effect = loopingEffect("stun")) addChild(effect);
    }
    attachToSprite(MonsterSprite::LOCATION_BLOOD);
}

void StunDebuff::unstunMonster() {
    _monster->resumeMonster();
}

void StunDebuff::remove(bool fromContainer) {
    unstunMonster();
    finish(fromContainer);
}

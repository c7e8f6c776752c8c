/*
 * Slows the monster through its two speed managers while the debuff lasts. Starting it places the
 * lightning, then adds the factors; removing it adds their reciprocals before finish ends the
 * debuff.
 */
#include "sprite/monster/PalsyDebuff.h"

#include "sprite/monster/Monster.h"
#include "sprite/monster/MonsterSprite.h"

void PalsyDebuff::startAnimation() {
    if (_effect) _effect->removeFromParentAndCleanup(true);
    _effect = loopingEffect("lightening_palsy");
    if (_effect) {
        const eng::Size size = _effect->getContentSize();
        setContentSize(size);
        addChild(_effect);
        _effect->setPosition(size.width / 2, size.height / 2);
    }
    attachToSprite(MonsterSprite::LOCATION_ANCHOR);
    slowDown();
}

void PalsyDebuff::slowDown() {
    _monster->getAttackSpdMgr()->add(_attackFactor);
    _monster->getMoveSpdMgr()->add(_moveFactor);
}

void PalsyDebuff::restoreSpeed() {
    // The reciprocal of 0.5 is 2, and 0.5 times 2 is 1, so the pair cancels as a product.
    _monster->getAttackSpdMgr()->add(1.f / _attackFactor);
    _monster->getMoveSpdMgr()->add(1.f / _moveFactor);
}

void PalsyDebuff::remove(bool fromContainer) {
    restoreSpeed();
    finish(fromContainer);
}

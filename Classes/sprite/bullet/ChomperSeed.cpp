/*
 * Flies the base projectile's straight path while spinning, and leaves through remove() on impact
 * with no explosion to wait for.
 */
#include "sprite/bullet/ChomperSeed.h"

#include "common/ResourceManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "engine/sprite/Sprite.h"

ChomperSeed* ChomperSeed::createChomperSeed(const PointF& start, int power, bool isVirtual) {
    return eng::createWithInit<ChomperSeed>(start, power, isVirtual, true);
}

eng::Node* ChomperSeed::createBody(int /*type*/) {
    return ResourceManager::getInstance()->createSprite(this, IMAGE, false);
}

// The third argument selects the overload: a bool comes here and may sound, an int type goes
// straight to the base init.
bool ChomperSeed::init(const PointF& start, int power, bool isVirtual, bool withPictures) {
    if (!MonsterBullet::init(start, power, TYPE, withPictures)) return false;
    if (!isVirtual) SoundManager::getInstance()->playEffect(SoundsConst::CHOMPER_SHOOT);
    return true;
}

void ChomperSeed::update(float dt) {
    if (!_flying) return;
    // A frame of 0.05 s turns the seed by -20 degrees and moves it 25 points left.
    _angle += ROTATE_SPEED * dt;
    setRotation(_angle);
    setPositionX(getPositionX() - _speed * dt);
    checkBoom();
}

void ChomperSeed::boom() {
    remove();
}

void ChomperSeed::sprout() {
    remove();
}

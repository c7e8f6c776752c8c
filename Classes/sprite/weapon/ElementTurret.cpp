/*
 * Puts a bobbing stone over the turret's picture and launches one homing bullet for each target id
 * held. The base class's update fills _targets and calls shoot here, which goes back to
 * Turret::shoot to restart the cool-down once a bullet exists.
 */
#include "sprite/weapon/ElementTurret.h"

#include "common/GameResources.h"
#include "common/ResourceManager.h"
#include "controllers/EquipController.h"
#include "engine/actions/Actions.h"
#include "engine/sprite/Sprite.h"
#include "sprite/bullet/BulletField.h"
#include "sprite/bullet/ElementTurretBullet.h"
#include "sprite/monster/Monster.h"
#include "utils/LayoutUtil.h"

bool ElementTurret::init() {
    _element = EquipController::getInstance()->getElementId(getTurretId());
    if (!Turret::init()) return false;
    _magicStoneImg = GameResources::getMagicStone(getModelId());
    _magicStone = ResourceManager::getInstance()->createSprite(this, _magicStoneImg, false);
    if (_magicStone) {
        addChild(_magicStone, 2);
        LayoutUtil::layoutTop(_magicStone, _turretSprite);
        // The two moves cancel out, so the stone returns to its laid-out place every 1.6 seconds
        // without drifting.
        _magicStone->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::EaseSineInOut::create(eng::MoveBy::create(0.8f, eng::Vec2(0.f, 10.f))),
                                  eng::EaseSineInOut::create(eng::MoveBy::create(0.8f, eng::Vec2(0.f, -10.f))))));
        // Makes the stone the glow host, so gathering sparks and the release burst appear on it. A
        // missing glow does not fail init.
        addGlow(_magicStone, _magicStoneImg);
    }
    return true;
}

// Leaves out the base's glow: the stone that carries it is created only after Turret::init
// returns.
bool ElementTurret::initSprite() { return initPicture(); }

void ElementTurret::shoot() {
    _lastVolley = 0;
    eng::Node* layer = getParent();
    if (!layer) return;
    // The stone's position is relative to the turret, so a turret at (100, 200) with its stone at
    // (40, 90) fires from (140, 290), bobbing included.
    const PointF start = getPosition() + (_magicStone ? _magicStone->getPosition() : PointF());
    for (int id : _targets) {
        if (!findMonster(id)) continue;
        ElementTurretBullet* bullet =
            ElementTurretBullet::create(GameResources::getElementTurretBullet(_element).c_str(), getAttribute(),
                                        getBulletAttr(), start, PointF(), id, getVirtual());
        if (!bullet) continue;
        bullet->setAttackType(false);
        layer->addChild(bullet, 1024);
        ++_lastVolley;
    }
    // Without a bullet the cool-down does not restart.
    if (_lastVolley > 0) Turret::shoot();
}

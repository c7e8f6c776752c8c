/*
 * Builds a picture from three sprites, each placed relative to the one below it. init loads the
 * default pictures and starts the stone's bobbing; loadData later swaps only the sprite frames, so
 * the sprites, their drawing order and the running action stay, and then lays the parts out again.
 * Pictures are requested with this node as the owner, which the destructor uses to release them
 * together.
 */
#include "sprite/weapon/TurretSprite.h"

#include "common/GameResources.h"
#include "common/ResourceManager.h"
#include "controllers/EquipController.h"
#include "engine/actions/Actions.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "utils/LayoutUtil.h"

TurretSprite::~TurretSprite() { ResourceManager::getInstance()->releaseResources(this); }

bool TurretSprite::init() {
    if (!eng::Node::init()) return false;
    ResourceManager* resources = ResourceManager::getInstance();
    _pedestal = resources->createSprite(this, PEDESTAL, false);
    _turret = resources->createSprite(this, DEFAULT_TURRET, false);
    _magicStone = resources->createSprite(this, DEFAULT_STONE, false);
    if (!_pedestal || !_turret || !_magicStone) return false;
    addChild(_pedestal);
    addChild(_turret);
    addChild(_magicStone);
    // Taken from the default pictures; loadData leaves it alone, and the stone adds nothing to the
    // height.
    setContentSize(eng::Size(_pedestal->getContentSize().width,
                             _pedestal->getContentSize().height + _turret->getContentSize().height));
    setCascadeColorEnabled(true);
    layout();
    // The two moves cancel out, 10 up and 10 down, so repeating them forever makes no drift.
    _magicStone->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::EaseSineInOut::create(eng::MoveBy::create(0.8f, eng::Vec2(0.f, 10.f))),
                              eng::EaseSineInOut::create(eng::MoveBy::create(0.8f, eng::Vec2(0.f, -10.f))))));
    return true;
}

void TurretSprite::layout() {
    LayoutUtil::layoutParentBottom(_pedestal);
    LayoutUtil::layout(_turret, 0.5f, 1.f, _pedestal, 0.5f, 1.f, false);
    LayoutUtil::layoutTop(_magicStone, _turret);
}

void TurretSprite::loadData(int id, int level) {
    // The level takes the last decimal digit: id 21 at level 3 looks up 213.
    const int model = EquipController::getInstance()->getModelId(id * 10 + level);
    ResourceManager* resources = ResourceManager::getInstance();
    // A picture that does not load keeps the one shown.
    if (eng::Sprite* stone = resources->createSprite(this, GameResources::getMagicStone(model), false))
        _magicStone->setSpriteFrame(stone->getSpriteFrame());
    if (eng::Sprite* turret = resources->createSprite(this, GameResources::getTurretImg(model), false))
        _turret->setSpriteFrame(turret->getSpriteFrame());
    layout();
}

/*
 * Ties the blocking piece to the wall's list for a limited time: appear finds the wall through the
 * parents, registers once and starts the countdown, and disappear undoes it all. The piece must
 * stand in its container before appear is called, or no wall is found.
 */
#include "sprite/skill/StoneWall.h"

#include "battle/MainGameScene.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "sprite/wall/Vigilor.h"

StoneWall* StoneWall::create() { return eng::createWithInit<StoneWall>(); }

StoneWall::~StoneWall() {
    for (eng::Node* item : _spriteItems) item->removeFromParentAndCleanup(true);
}

Vigilor* StoneWall::getSceneWall() const {
    eng::Node* container = getParent();
    auto* scene = container ? dynamic_cast<MainGameScene*>(container->getParent()) : nullptr;
    return scene ? scene->getVigilor() : nullptr;
}

void StoneWall::appear(float lifetime) {
    Vigilor* wall = getSceneWall();
    if (!wall) {
        eng::log("StoneWall: not on a battlefield with a wall; it blocks nothing");
    } else if (!_registered) {
        _registered = wall;
        wall->addVigilorObject(this);
    }
    runAction(eng::Sequence::create(eng::DelayTime::create(lifetime), eng::CallFunc::create([this] { disappear(); })));
}

void StoneWall::disappear() {
    // The wall's list may hold the last reference.
    retain();
    if (_registered) {
        _registered->removeVigilorObject(this);
        _registered = nullptr;
    }
    // The vector keeps the pictures retained while they leave their parents, so it is cleared only
    // after the loop.
    for (eng::Node* item : _spriteItems) item->removeFromParentAndCleanup(true);
    _spriteItems.clear();
    removeFromParentAndCleanup(true);
    // Balances the retain above, but later than a plain release would, because this method runs
    // from an action of the node itself.
    autorelease();
}

void StoneWall::addSpriteItem(eng::Node* item) {
    if (item) _spriteItems.pushBack(item);
}

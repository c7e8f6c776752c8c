/*
 * Plays a half-second pop-up for a critical hit; setMonster must come before show, which does
 * nothing without a monster.
 */
#include "sprite/monster/FatalMask.h"

#include "common/RecycleManager.h"
#include "common/ResourceManager.h"
#include "engine/actions/Actions.h"
#include "sprite/monster/Monster.h"

FatalMask* FatalMask::createFatalMask() {
    return eng::createWithInit<FatalMask>();
}

FatalMask::~FatalMask() {
    ResourceManager::getInstance()->releaseResources(this);
}

bool FatalMask::init() {
    eng::SpriteFrame* frame = ResourceManager::getInstance()->createFrame(this, IMAGE, false);
    if (!frame || !initWithSpriteFrame(frame)) return false;
    initFatalMask();
    return true;
}

void FatalMask::initFatalMask() {
    setAnchorPoint(PointF(0.5f, 0.5f));
    setVisible(false);
}

void FatalMask::show() {
    if (!_monster) return;
    const eng::Rect weak = _monster->getWeakPart();
    // Weak part and mark share the monster's parent as their coordinate space. An origin of (100,
    // 50) and size 40 by 60 start the mark at (120, 110).
    const PointF top(weak.origin.x + weak.size.width / 2, weak.origin.y + weak.size.height);
    stopAllActions();
    setPosition(top);
    setVisible(true);
    setOpacity(255);
    setScale(0.f);
    runAction(eng::Sequence::create(
        eng::Spawn::create(eng::Sequence::create(eng::ScaleTo::create(0.15f, 1.f), eng::DelayTime::create(0.35f)),
                           eng::JumpTo::create(0.5f, top + PointF(30.f, 20.f), 10.f, 1),
                           eng::Sequence::create(eng::DelayTime::create(0.3f), eng::FadeOut::create(0.2f))),
        eng::CallFunc::create([this] { showFinished(); })));
}

void FatalMask::showFinished() {
    // The pool takes the mark before the parent drops it, so it outlives the removal.
    RecycleManager::getInstance()->recycleFatalMask(this);
    _monster = nullptr;
    removeFromParentAndCleanup(true);
}

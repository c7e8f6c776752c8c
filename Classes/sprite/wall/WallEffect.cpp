/*
 * Builds one ready-made sequence, the splinter frames followed by a finish callback, and replays
 * it each time playEffect is called. The callback hands the sprite to the pool and takes it off
 * its parent, so one object can serve many blows.
 */
#include "sprite/wall/WallEffect.h"

#include <cstdio>

#include "common/RecycleManager.h"
#include "engine/actions/Actions.h"
#include "engine/sprite/Animate.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/SpriteFrameCache.h"

WallEffect* WallEffect::create() { return eng::createWithInit<WallEffect>(); }

WallEffect::~WallEffect() {
    if (_action) _action->release();
}

bool WallEffect::init() {
    if (!eng::Sprite::init()) return false;
    setContentSize(eng::Size(146.f, 161.f));
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    eng::RefVector<eng::SpriteFrame*> frames;
    char name[32];
    for (int i = 1; i <= FRAME_COUNT; ++i) {
        std::snprintf(name, sizeof name, "wall_behit_%03d.png", i);
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
            frames.pushBack(frame);
    }
    // With no frames loaded, a plain delay of 5 x 0.1 = 0.5 s stands in, so the finish callback
    // still comes.
    eng::FiniteTimeAction* animate = eng::DelayTime::create(FRAME_DELAY * FRAME_COUNT);
    if (!frames.empty()) animate = eng::Animate::create(eng::Animation::createWithSpriteFrames(frames, FRAME_DELAY));
    _action = eng::Sequence::create(animate, eng::CallFunc::create([this] { wallEffectActionFinished(); }));
    _action->retain();
    return true;
}

void WallEffect::playEffect() {
    stopAllActions();
    runAction(_action);
}

void WallEffect::wallEffectActionFinished() {
    // Pooled before it leaves the parent, whose reference may be the last one.
    RecycleManager::getInstance()->recycleWallEffect(this);
    removeFromParentAndCleanup(true);
}

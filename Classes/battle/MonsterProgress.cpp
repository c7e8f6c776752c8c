/*
 * Draws a track with a cursor on it and moves the cursor leftwards as the given fraction grows.
 */
#include "battle/MonsterProgress.h"

#include <algorithm>

#include "common/ResourceManager.h"
#include "engine/sprite/Sprite.h"
#include "utils/LayoutUtil.h"

MonsterProgress* MonsterProgress::create() {
    return eng::createWithInit<MonsterProgress>();
}

MonsterProgress::~MonsterProgress() { ResourceManager::getInstance()->releaseResources(this); }

bool MonsterProgress::init() {
    if (!eng::Node::init()) return false;
    ResourceManager* resources = ResourceManager::getInstance();
    _track = resources->createSprite(this, "images/ui/battle/battle_level_progress.png", false);
    _cursor = resources->createSprite(this, "images/ui/battle/battle_progress_cursor.png", false);
    // A missing texture makes init fail, so setPercent can rely on both sprites.
    if (!_track || !_cursor) return false;
    addChild(_track);
    addChild(_cursor);
    setContentSize(_track->getContentSize());
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    LayoutUtil::layoutParentLeft(_track);
    setPercent(0.5f);
    return true;
}

void MonsterProgress::setPercent(float p) {
    // The cursor's place across the track is 0.9 at p = 0, 0.475 at 0.5 and 0.05 from 1 upwards.
    // Only the upper end is clamped, so p should not be negative.
    LayoutUtil::layout(_cursor, 0.5f, 0.5f, _track, 0.9f - std::min(p, 1.f) * 0.85f, 0.55f, false);
}

/*
 * Raises a column in two parts: one invisible StoneWall that does the blocking, and a series of
 * stone pictures that rise on timers and push monsters out. cast places and registers the column
 * and heals the wall, then each timed appear adds its picture to the column it was scheduled for.
 * The column hands its pictures back when its lifetime ends.
 */
#include "sprite/skill/StoneWallSkill.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "battle/MainGameScene.h"
#include "common/SoundsConst.h"
#include "controllers/SkillAttribute.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "sprite/monster/Monster.h"
#include "sprite/skill/StoneWall.h"
#include "sprite/wall/Vigilor.h"

StoneWallSkill* StoneWallSkill::create() { return eng::createWithInit<StoneWallSkill>(); }

StoneWallSkill::~StoneWallSkill() {
    if (_current) _current->release();
}

bool StoneWallSkill::init() {
    if (!Skill::init()) return false;
    setCastType(CAST_WALL);
    return true;
}

void StoneWallSkill::setLevel(int level) {
    level = std::clamp(level, 1, 3);
    Skill::setLevel(level);
    setCastType(CAST_WALL);
    // Levels 1 to 3 give ranges of 180, 330 and 480 and lifetimes of 3, 4 and 5 s.
    setRange(150.f * float(level) + 30.f);
    _lifetime = float(level + 2);
}

// A range of 180 holds six slots of 30 and gives 5 pieces; the higher levels give 10 and 15.
int StoneWallSkill::getPieceCount() const { return int(getRange() / PIECE_HEIGHT) - 1; }

void StoneWallSkill::cast(PointF target) {
    MainGameScene* scene = getScene();
    if (!scene) return;
    StoneWall* wall = StoneWall::create();
    if (!wall) return;
    const float range = getRange();
    wall->setAnchorPoint(PointF(0.5f, 0.5f));
    wall->setPosition(PointF(COLUMN_X, target.y));
    wall->setContentSize(eng::Size(COLUMN_WIDTH, range));

    // Each pending piece keeps its column alive until it has risen.
    wall->retain();
    // The deleter gives back the retain above once the last pending callback lets go of its copy.
    const std::shared_ptr<StoneWall> column(wall, [](StoneWall* w) { w->release(); });
    const int n = getPieceCount();
    for (int i = 0; i < n; ++i) {
        // At level 1 the pieces stand at -75, -45, -15, 15 and 45 from the target.
        const float y = target.y - range / 2.f + PIECE_HEIGHT / 2.f + PIECE_HEIGHT * float(i);
        // The top piece (i = 4 of 5) rises after 0.1 s and the lowest after 0.5 s.
        runAfter(float(std::abs(n - i)) * PIECE_RISE_INTERVAL, [this, y, column] { appear(y, column.get()); });
    }

    if (Vigilor* vigilor = scene->getVigilor(); vigilor && getAttribute()) vigilor->addLife(getAttribute()->value, false);

    // A new cast replaces the current piece; the older one counts down on
    // its own.
    if (_current) _current->release();
    _current = wall;
    _current->retain();
    addEffect(wall, target.y);
    // Has to follow addEffect, because the column looks for its wall through its parents.
    wall->appear(_lifetime);
}

void StoneWallSkill::appear(float y, StoneWall* wall) {
    // A column that has already gone takes no more pieces.
    if (eng::Armature* stone = createEffect("stonewall", PointF(0.5f, 0.2f), PointF(COLUMN_X, y));
        stone && wall->getParent()) {
        addEffect(stone, y);
        stone->getAnimation()->play("play");
        wall->addSpriteItem(stone);
    }
    for (Monster* m : getLiveMonsters()) {
        const float left = m->getWeakPart().getMinX();
        // A monster whose weak part starts at 210 is pushed 16, just up to the push line.
        if (left < PUSH_LINE_X && std::fabs(m->getPositionY() - y) <= PIECE_HEIGHT / 2.f) m->repel(PUSH_LINE_X - left);
    }
    playSound(SoundsConst::STONE_WALL);
}

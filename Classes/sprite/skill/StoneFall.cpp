/*
 * Drops boulders that hurt the monsters near the spot where they land. setLevel loads the stage's
 * shape, count and interval, cast picks the landing points, and each boulder then goes through
 * startFall and endFall on its own. Damage is dealt on landing, so what counts is where the
 * monsters stand at that moment.
 */
#include "sprite/skill/StoneFall.h"

#include <algorithm>

#include "common/Constants.h"
#include "common/FlashManager.h"
#include "common/SoundsConst.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Director.h"
#include "sprite/monster/Monster.h"

namespace {
float windowHeight() { return eng::Director::getInstance()->getWinSize().height; }

// The aiming shape and the boulders of each stage; a width below 0 is the
// whole lane from the wall line to the window's right edge.
struct Stage {
    int castType;
    float range;
    float width;
    int boulders;
    float interval;
};
constexpr Stage STAGES[] = {{Skill::CAST_CIRCLE, 300.f, 0.f, 1, 0.f},
                            {Skill::CAST_RECT, 500.f, 300.f, 8, 0.13f},
                            {Skill::CAST_RECT, 500.f, -1.f, 32, 0.06f}};
}  // namespace

StoneFall* StoneFall::create() { return eng::createWithInit<StoneFall>(); }

bool StoneFall::init() {
    if (!Skill::init()) return false;
    setCastType(CAST_CIRCLE);
    return true;
}

void StoneFall::setLevel(int level) {
    // Clamped before use, as STAGES has just three entries.
    level = std::clamp(level, 1, 3);
    Skill::setLevel(level);
    const Stage& stage = STAGES[level - 1];
    setCastType(stage.castType);
    setRange(stage.range);
    setWidth(stage.width < 0.f
                 ? eng::Director::getInstance()->getWinSize().width - float(Constants::MONSTER_HIT_WALL_X)
                 : stage.width);
    _boulders = stage.boulders;
    _interval = stage.interval;
}

PointF StoneFall::randomPoint() {
    // Spreads x over the width centred on the target, while y covers the lane whatever the
    // target's height. The bound is held to at least 1, so a width below 1 still gives a usable
    // range.
    const float x = _target.x - getWidth() / 2.f + float(nextSkillInt(std::max(int(getWidth()), 1)));
    const float y = (windowHeight() - float(LANE_HEIGHT)) / 2.f + float(nextSkillInt(LANE_HEIGHT));
    return PointF(x, y);
}

void StoneFall::cast(PointF target) {
    _target = target;
    if (getLevel() == 1) {
        startFall(target);
        return;
    }
    for (int i = 0; i < _boulders; ++i) {
        // Drawn at once, so the stream moves the same whenever they fall.
        const PointF p = randomPoint();
        if (i == 0) {
            startFall(p);
        } else {
            // With 8 boulders 0.13 apart the last one starts after 0.91 seconds; with 32 at 0.06
            // it starts after 1.86.
            runAfter(_interval * float(i), [this, p] { startFall(p); });
        }
    }
}

void StoneFall::startFall(PointF p) {
    p.x = std::max(p.x, MIN_X);
    p.y = std::min(p.y, windowHeight() / 2.f + float(LANE_HEIGHT) / 2.f);
    // Same x as the landing point, so the boulder falls straight down.
    const PointF start = p + PointF(0.f, FALL_HEIGHT);
    // Without its picture the boulder still falls and lands.
    eng::Node* stone = createEffect("stonefall_stone", PointF(0.5f, 0.5f), start);
    if (auto* armature = dynamic_cast<eng::Armature*>(stone)) {
        armature->getAnimation()->play("play", -1, 1);
    } else {
        stone = eng::Node::create();
        stone->setPosition(start);
    }
    stone->setRotation(-90.f);
    addEffect(stone, p.y);
    stone->runAction(eng::Sequence::create(eng::EaseSineIn::create(eng::MoveTo::create(FALL_TIME, p)),
                                           eng::CallFuncN::create([this](eng::Node* n) { endFall(n); })));
}

void StoneFall::endFall(eng::Node* stone) {
    // Place, parent and z order are all read from the stone, so it is removed only after the blast
    // has been set up.
    const PointF at = stone->getPosition();
    if (eng::Armature* boom = createEffect("stonefall_boom", PointF(0.5f, 0.3f), at); boom && stone->getParent()) {
        boom->setScale(2.f);
        stone->getParent()->addChild(boom, stone->getLocalZOrder());
        boom->getAnimation()->play("play");
        FlashManager::playCompleteAutoRemove(boom);
    }
    stone->removeFromParentAndCleanup(true);
    shake(5);
    playSound(SoundsConst::STONEFALL);
    for (Monster* m : getLiveMonsters()) {
        // A monster exactly at HIT_RADIUS is hit too, and one standing within reach of several
        // boulders is hit by each.
        if (m->getPosition().distance(at) <= HIT_RADIUS) m->beHitBySkill(getAttribute(), 0.f);
    }
}

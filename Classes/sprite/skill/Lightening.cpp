/*
 * Drops lightning in one of three patterns picked by the level. cast turns the pattern into points
 * and delays, strikeAfter queues the later ones on the skill node, strike shows the bolt, and
 * hitAround deals the hits a moment after. Each point travels in its lambda, so overlapping casts
 * don't mix. setLevel and cast each clamp the level themselves and must agree on what a level
 * means.
 */
#include "sprite/skill/Lightening.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/Constants.h"
#include "common/FlashManager.h"
#include "common/SoundsConst.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/scene/Director.h"
#include "sprite/monster/Monster.h"

namespace {
constexpr float WALL_X = float(Constants::MONSTER_HIT_WALL_X);
constexpr float CIRCLE = 300.f;
constexpr float RECT_HEIGHT = 500.f;
constexpr float COLUMN_WIDTH = 300.f;
constexpr float ROW_STEP = 100.f;
// The grid's first column stands this far right of the wall; the columns
// are COLUMN_STEP apart.
constexpr float FIRST_COLUMN = 50.f;
constexpr float COLUMN_STEP = 200.f;
constexpr float SCALE = 1.3f;
}  // namespace

Lightening* Lightening::create() {
    return eng::createWithInit<Lightening>();
}

float Lightening::topRow(float windowHeight) {
    // With a window 640 high, (640 + 500) / 2 - 50 = 520, so the seven rows run from 520 down to
    // -80. The truncation drops the half that an odd height would leave.
    return std::trunc((windowHeight + 500.f) / 2.f) - 50.f;
}

void Lightening::setLevel(int level) {
    Skill::setLevel(level);
    // The base keeps the level unclamped, so the clamp is needed here and again in cast: 0 acts as
    // 1, and 5 as 3.
    switch (std::clamp(level, 1, 3)) {
        case 1:
            setCastType(CAST_CIRCLE);
            setRange(CIRCLE);
            break;
        case 2:
            setCastType(CAST_RECT);
            setRange(RECT_HEIGHT);
            setWidth(COLUMN_WIDTH);
            break;
        default:
            setCastType(CAST_RECT);
            setRange(RECT_HEIGHT);
            setWidth(eng::Director::getInstance()->getWinSize().width - WALL_X);
            break;
    }
}

void Lightening::cast(PointF target) {
    const float top = topRow(eng::Director::getInstance()->getWinSize().height);
    switch (std::clamp(_level, 1, 3)) {
        case 1: strike(target); break;
        case 2:
            // Only the target's x matters. The top strike falls at once and the seventh after 1.2
            // s.
            for (int k = 0; k < STRIKES_PER_COLUMN; ++k)
                strikeAfter(PointF(target.x, top - ROW_STEP * float(k)), STEP_DELAY * float(k));
            break;
        // The target is ignored and the columns end 1250 right of the wall, whatever the window's
        // width. In column 0, row 3 falls at once, rows 2 and 4 after 0.2 s, rows 0 and 6 after
        // 0.6 s; the last strikes of column 6 fall at (3 + 6) * 0.2 = 1.8 s.
        default:
            // Each column starts in its middle and spreads up and down, one
            // column after the other.
            for (int i = 0; i < STRIKES_PER_COLUMN; ++i)
                for (int r = 0; r < STRIKES_PER_COLUMN; ++r)
                    strikeAfter(PointF(WALL_X + FIRST_COLUMN + COLUMN_STEP * float(i), top - ROW_STEP * float(r)),
                                STEP_DELAY * float(std::abs(STRIKES_PER_COLUMN / 2 - r) + i));
            break;
    }
}

void Lightening::strikeAfter(PointF at, float delay) {
    // A direct call strikes within cast itself; an action with no delay would wait for the next
    // step.
    if (delay <= 0.f) {
        strike(at);
        return;
    }
    runAfter(delay, [this, at] { strike(at); });
}

void Lightening::strike(PointF at) {
    if (eng::Armature* bolt = createEffect("lightening", PointF(0.5f, 0.22f), at)) {
        bolt->setScale(SCALE);
        addEffect(bolt, at.y);
        bolt->getAnimation()->play("play");
        FlashManager::playCompleteAutoRemove(bolt);
    }
    // Queued even when the picture is missing. The monsters are looked up when the delay ends, so
    // one that has walked out of reach by then is spared.
    runAfter(HIT_DELAY, [this, at] { hitAround(at); });
}

void Lightening::hitAround(PointF at) {
    for (Monster* monster : getLiveMonsters()) {
        const PointF d = monster->getPosition() - at;
        // Comparing squares saves the root. The 0 means no knock-back.
        if (d.x * d.x + d.y * d.y <= REACH * REACH) monster->beHitBySkill(_attribute, 0.f);
    }
    playSound(SoundsConst::LIGHTNING_1);
    shake(5);
}

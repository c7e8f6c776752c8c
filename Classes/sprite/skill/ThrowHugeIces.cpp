/*
 * Turns the level into a pattern of landing points and delays. Each pair passes through
 * launchSkillBullet to throwCube, which builds the bullet and puts it on the battlefield. All
 * cubes start from the same point, and the attribute is read when a cube is thrown, not when the
 * skill is cast.
 */
#include "sprite/skill/ThrowHugeIces.h"

#include <algorithm>

#include "common/Constants.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "sprite/bullet/IceCubeBullet.h"

ThrowHugeIces* ThrowHugeIces::create() {
    return eng::createWithInit<ThrowHugeIces>();
}

bool ThrowHugeIces::init() {
    if (!eng::Node::init()) return false;
    setCastType(CAST_CIRCLE);
    return true;
}

void ThrowHugeIces::setLevel(int level) {
    Skill::setLevel(std::clamp(level, 1, 3));
    // Reads the level back after clamping, so a level of 5 is handled as 3 and one of 0 as 1.
    switch (getLevel()) {
        case 1:
            setCastType(CAST_CIRCLE);
            setRange(300.f);
            break;
        case 2:
            setCastType(CAST_ROW);
            setRange(250.f);
            break;
        default:
            setCastType(CAST_RECT);
            setRange(500.f);
            // The rectangle is as wide as the field from the wall line to the right edge of the
            // window.
            setWidth(eng::Director::getInstance()->getWinSize().width - float(Constants::MONSTER_HIT_WALL_X));
            break;
    }
}

void ThrowHugeIces::cast(PointF target) {
    const float h = eng::Director::getInstance()->getWinSize().height;
    switch (getLevel()) {
        case 1: launchSkillBullet(target, 0.f); break;
        case 2:
            // The cubes land at x = 300, 450, 600, 750, 900 and 1050 and leave 0 to 0.5 s after
            // the cast.
            for (int i = 0; i < CUBES_PER_ROW; ++i)
                launchSkillBullet(PointF(FIRST_X + STEP_X * float(i), target.y), ROW_DELAY * float(i));
            break;
        // The delay depends on the column alone, so the three rows advance together: three cubes
        // at once, the last three after 1 s.
        default:
            // The whole field: where the finger was lifted does not matter.
            for (float y : {h / 2.f - FIELD_ROW_SPACING, h / 2.f, h / 2.f + FIELD_ROW_SPACING})
                for (int i = 0; i < CUBES_PER_ROW; ++i)
                    launchSkillBullet(PointF(FIRST_X + STEP_X * float(i), y), FIELD_DELAY * float(i));
            break;
    }
}

void ThrowHugeIces::launchSkillBullet(PointF point, float delay) {
    // The first cube leaves within the cast call itself, without waiting for a timer.
    if (delay <= 0.f) {
        throwCube(point);
        return;
    }
    runAfter(delay, [this, point] { throwCube(point); });
}

void ThrowHugeIces::throwCube(PointF point) {
    const float h = eng::Director::getInstance()->getWinSize().height;
    IceCubeBullet* cube =
        IceCubeBullet::create(getAttribute(), CUBE_RADIUS, PointF(START_X, h / 2.f), point, isVirtualScene());
    addEffect(cube, float(CUBE_Z), false);
}

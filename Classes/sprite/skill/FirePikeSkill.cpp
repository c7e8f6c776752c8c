/*
 * Turns the bow to the target once, then schedules as many launches as the level allows. Each
 * launch builds a pike from the bow's position and rotation at that moment, so the cast's target
 * serves only for the first aim.
 */
#include "sprite/skill/FirePikeSkill.h"

#include <algorithm>

#include "sprite/skill/FirePike.h"
#include "sprite/weapon/Bow.h"

FirePikeSkill* FirePikeSkill::create() {
    return eng::createWithInit<FirePikeSkill>();
}

bool FirePikeSkill::init() {
    if (!Skill::init()) return false;
    setCastType(CAST_ARROW);
    return true;
}

int FirePikeSkill::getPikeCount() const {
    // Levels 1, 2 and 3 give 1, 4 and 7; level 0 counts as 1.
    return 3 * std::clamp(getLevel(), 1, 3) - 2;
}

void FirePikeSkill::cast(PointF target) {
    Bow* bow = getBow();
    if (!bow) return;
    bow->aimAt(target, false);
    // The first launch has a delay of 0; at level 3 the seventh comes after 6 * 0.5 = 3 seconds.
    for (int i = 0; i < getPikeCount(); ++i) runAfter(i * PIKE_INTERVAL, [this] { launch(); });
}

void FirePikeSkill::launch() {
    // Read at each launch: the bow may have turned, or been changed.
    Bow* bow = getBow();
    // Without a bow only this pike is dropped; launches already scheduled still look for one.
    if (!bow) return;
    FirePike* pike = FirePike::create(bow->getPosition(), bow->getRotation(), getAttribute());
    if (!pike) return;
    addEffect(pike, PIKE_Z_ORDER, false);
    playSound("sound/skill_launch.mp3");
}

/*
 * Turns one cast into a timed series of falling arrows that share the damage around the aimed
 * point. setLevel must run before cast, since it fills in the arrow count and interval. cast
 * schedules the calls to fire, fire starts a falling animation, and the end of that animation
 * calls boom, which hits the monsters and shows the burn.
 */
#include "sprite/skill/FireArrowRain.h"

#include <algorithm>

#include "common/FlashManager.h"
#include "controllers/SkillAttribute.h"
#include "engine/armature/Armature.h"
#include "sprite/monster/Monster.h"

namespace {
struct Shower {
    float range;  // the circle's diameter
    int arrows;
    float interval;
};
constexpr Shower SHOWERS[] = {{300.f, 5, 0.15f}, {450.f, 15, 0.1f}, {600.f, 50, 0.07f}};
constexpr float KNOCK_BACK = 5.f;
constexpr int BOOM_SHAKE = 3;
}  // namespace

FireArrowRain* FireArrowRain::create() {
    return eng::createWithInit<FireArrowRain>();
}

bool FireArrowRain::init() {
    if (!Skill::init()) return false;
    setCastType(CAST_CIRCLE);
    return true;
}

void FireArrowRain::setLevel(int level) {
    Skill::setLevel(level);
    // Levels outside 1 to 3 take the nearest row, while the base class is given the level
    // unchanged.
    const Shower& s = SHOWERS[std::clamp(level, 1, 3) - 1];
    setRange(s.range);
    _arrowCount = s.arrows;
    _interval = s.interval;
}

void FireArrowRain::cast(PointF target) {
    _target = target;
    // The first arrow has a delay of 0; at level 2 the fifteenth comes after 14 * 0.1 = 1.4
    // seconds.
    for (int i = 0; i < _arrowCount; ++i) runAfter(i * _interval, [this, target] { fire(target); });
}

void FireArrowRain::fire(PointF target) {
    const PointF at = getPosInCircle(target, getLandingRadius(), isVirtualScene());
    eng::Armature* arrow = createEffect("arrow_falling", at);
    if (arrow) {
        arrow->getAnimation()->setMovementEventCallFunc(
            [this](eng::Armature* armature, eng::MovementEventType type, const std::string&) {
                // Only the end of the fall counts as a landing. boom has to run before the arrow
                // is removed, because it reads the arrow's position and z order for the burn.
                if (type != eng::MovementEventType::COMPLETE) return;
                boom(armature);
                armature->removeFromParentAndCleanup(true);
            });
        addEffect(arrow, at.y);
        arrow->getAnimation()->play("play");
    }
    playSound("sound/skill/firearrow_rain.mp3");
}

void FireArrowRain::boom(eng::Node* arrow) {
    // The whole rain deals the value once to a monster every arrow hits.
    SkillAttribute share = *getAttribute();
    // Changes the copy, so the skill's own attribute keeps the full value for the next arrow. A
    // value of 300 shared by 15 arrows is 20 a hit; the lower bound of 1 avoids dividing by zero.
    share.value = getAttribute()->value / std::max(_arrowCount, 1);
    // Measured from the aimed point, not from where this arrow fell. At level 2 the reach is 225
    // and the landing radius 187, so a monster can be hit by an arrow that lands across the
    // circle.
    const float reach = getRange() / 2.f;
    for (Monster* monster : getLiveMonsters())
        if (monster->getMonsterCenterPos().distance(_target) < reach) monster->beHitBySkill(&share, KNOCK_BACK);

    if (eng::Armature* burn = createEffect("arrow_burn", arrow->getPosition())) {
        FlashManager::playCompleteAutoRemove(burn);
        addEffect(burn, float(arrow->getLocalZOrder()), false);
        burn->getAnimation()->play("play");
    }
    shake(BOOM_SHAKE, true);
}

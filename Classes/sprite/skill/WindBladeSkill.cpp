/*
 * Works out a spread of angles and delays for the level and throws one WindBlade for each entry.
 * cast turns the bow first and then fixes the angles from its new rotation, while launch asks for
 * the bow again when each blade is due.
 */
#include "sprite/skill/WindBladeSkill.h"

#include <algorithm>

#include "sprite/skill/WindBlade.h"
#include "sprite/weapon/Bow.h"

namespace {
struct Spread {
    int castType;
    float fan;    // the aiming fan's angle, degrees
    float first;  // the first blade's offset from the bow
    float step;   // between blades
};
constexpr Spread SPREADS[] = {
    {Skill::CAST_ARROW, 0.f, 0.f, 0.f}, {Skill::CAST_FAN, 40.f, 12.f, 12.f}, {Skill::CAST_FAN, 50.f, 20.f, 10.f}};
}  // namespace

WindBladeSkill* WindBladeSkill::create() {
    return eng::createWithInit<WindBladeSkill>();
}

bool WindBladeSkill::init() {
    if (!Skill::init()) return false;
    setCastType(CAST_ARROW);
    return true;
}

void WindBladeSkill::setLevel(int level) {
    Skill::setLevel(level);
    // The base class keeps the level as given; only the table index is clamped here, and getBlades
    // does the same.
    const Spread& s = SPREADS[std::clamp(level, 1, 3) - 1];
    setCastType(s.castType);
    setRange(s.fan);
}

std::vector<WindBladeSkill::Blade> WindBladeSkill::getBlades() const {
    const int level = std::clamp(getLevel(), 1, 3);
    const Spread& s = SPREADS[level - 1];
    // The number of blades on each side of the centre: 0, 1 or 2 for levels 1 to 3.
    const int g = (2 * level - 1) / 2;
    std::vector<Blade> blades;
    float offset = s.first;
    // From the first side to the other; the centre at once, each side
    // alternately later, the outermost last.
    for (int i = -g; i <= g; ++i) {
        // At level 3 the offsets 20, 10, 0, -10, -20 get delays of 0.6, 0.2, 0, 0.4 and 0.8 s.
        const float delay = i > 0 ? 0.4f * float(i) : i == 0 ? 0.f : 0.4f * float(-i) - 0.2f;
        blades.push_back({offset, delay});
        offset -= s.step;
    }
    return blades;
}

void WindBladeSkill::cast(PointF target) {
    Bow* bow = getBow();
    if (!bow) return;
    bow->aimAt(target, false);
    const float rotation = bow->getRotation();
    for (const Blade& blade : getBlades()) {
        const float angle = rotation + blade.offset;
        runAfter(blade.delay, [this, angle] { launch(angle); });
    }
}

void WindBladeSkill::launch(float angle) {
    Bow* bow = getBow();
    if (!bow) return;
    // The position is the bow's at the moment of launch, although the angle dates from the cast.
    WindBlade* blade = WindBlade::create(bow->getPosition(), angle, getAttribute());
    if (blade) addEffect(blade, BLADE_Z_ORDER, false);
}

/*
 * Stands in for a skill by looking up its aiming shape in a table and counting its casts, without
 * any effect. init accepts listed ids alone, so the lookup in setLevel does not come back with -1.
 */
#include "sprite/skill/StandInSkill.h"

#include <algorithm>

namespace {
struct Shapes {
    int id;
    int byLevel[3];
};
constexpr int C = Skill::CAST_CIRCLE, F = Skill::CAST_FAN, R = Skill::CAST_RECT, A = Skill::CAST_ARROW,
              W = Skill::CAST_ROW, L = Skill::CAST_WALL;
constexpr Shapes SHAPES[] = {
    {111, {A, F, F}}, {112, {W, W, R}}, {113, {C, R, R}}, {121, {L, L, L}}, {122, {C, C, C}}, {123, {C, R, R}},
    {131, {C, C, C}}, {132, {R, R, R}}, {133, {C, W, R}}, {141, {A, A, A}}, {142, {C, C, C}}, {143, {R, R, R}},
};
}  // namespace

StandInSkill* StandInSkill::create(int skillId) { return eng::createWithInit<StandInSkill>(skillId); }

bool StandInSkill::init(int skillId) {
    if (castTypeOf(skillId, 1) < 0 || !eng::Node::init()) return false;
    _skillId = skillId;
    return true;
}

int StandInSkill::castTypeOf(int skillId, int level) {
    for (const Shapes& s : SHAPES)
        if (s.id == skillId) return s.byLevel[std::clamp(level, 1, 3) - 1];
    return -1;
}

void StandInSkill::setLevel(int level) {
    Skill::setLevel(level);
    setCastType(castTypeOf(_skillId, level));
}

void StandInSkill::cast(PointF target) {
    ++_castCount;
    _lastTarget = target;
}

#include "sprite/skill/Skill.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "utils/SystemRandom.h"

Skill::Skill() : _info(std::make_unique<EquipDoc>()) {}

Skill::~Skill() = default;

void Skill::cast(PointF) {}

void Skill::setInfo(const EquipDoc* info) {
    if (info) *_info = *info;
}

static bool inRegion(const PointF& p) {
    return p.x >= Skill::POS_MIN_X && p.y >= Skill::POS_MIN_Y && p.y <= Skill::POS_MAX_Y && p.x <= Skill::POS_MAX_X;
}

PointF Skill::getPosInCircle(PointF center, int radius) {
    PointF p = center;
    if (radius >= 1) {
        // The seedable stand-in of the C library's generator, so a replay lands
        // on the same points.
        for (int i = 0; i < POS_MAX_TRIES; ++i) {
            const double u = double(SystemRandom::lrand48()) * (1.0 / 2147483648.0);
            const float angle = float(2.0 * u * M_PI);
            const float d = float(SystemRandom::lrand48() % radius);
            p = center + PointF(std::cos(angle), std::sin(angle)) * d;
            if (inRegion(p)) return p;
        }
    }
    p.x = std::clamp(p.x, POS_MIN_X, POS_MAX_X);
    p.y = std::clamp(p.y, POS_MIN_Y, POS_MAX_Y);
    return p;
}

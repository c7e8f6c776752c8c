#pragma once
// Huge ices: ice cubes hurled from the left edge at mid-height onto the
// field, one at the target (level 1), six along the target's row (level 2)
// or eighteen over the whole field whatever the target (level 3), one after
// the other. The cubes are IceCubeBullets; their hits freeze.
#include "sprite/skill/Skill.h"

class ThrowHugeIces : public Skill {
public:
    static constexpr int CUBE_RADIUS = 200;
    static constexpr int CUBE_Z = 1024;
    static constexpr float START_X = 100.f;
    // The cubes of a row land at x = FIRST_X + i x STEP_X, i = 0..5.
    static constexpr float FIRST_X = 300.f;
    static constexpr float STEP_X = 150.f;
    static constexpr int CUBES_PER_ROW = 6;
    static constexpr float ROW_DELAY = 0.1f;
    static constexpr float FIELD_DELAY = 0.2f;
    static constexpr float FIELD_ROW_SPACING = 200.f;

    static ThrowHugeIces* create();

    bool init() override;
    void setLevel(int level) override;
    void cast(PointF target) override;

protected:
    ThrowHugeIces() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    // One cube onto `point` after `delay` seconds.
    void launchSkillBullet(PointF point, float delay);
    void throwCube(PointF point);
};

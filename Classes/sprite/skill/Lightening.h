#pragma once
// Lightning called down on the field: one strike at the target, a column of
// seven over the target's x, or a grid of seven by seven columns spreading
// out from each column's middle. The rows of the column and the grid depend
// only on the window height. A strike hits every monster within its reach
// a moment after it falls; the paralysis comes with the attribute.
#include "sprite/skill/Skill.h"

class Lightening : public Skill {
public:
    static constexpr int STRIKES_PER_COLUMN = 7;
    static constexpr float REACH = 150.f;
    // From a strike's fall to its hit.
    static constexpr float HIT_DELAY = 0.2f;
    // Between two strikes of a column, and between two columns.
    static constexpr float STEP_DELAY = 0.2f;

    static Lightening* create();

    void setLevel(int level) override;
    void cast(PointF target) override;

    // The top row of the column and of the grid; the rows go down from it
    // 100 apart.
    static float topRow(float windowHeight);

protected:
    Lightening() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

private:
    void strikeAfter(PointF at, float delay);
    void strike(PointF at);
    void hitAround(PointF at);
};

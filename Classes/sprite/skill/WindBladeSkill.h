#pragma once
// Wind blades: one, three or five blades (WindBlade) thrown from the bow in
// a spread. The centre blade leaves at once and the outer ones follow, at
// angles fixed when the skill is cast.
#include <vector>

#include "sprite/skill/Skill.h"

class WindBladeSkill : public Skill {
public:
    static constexpr int BLADE_Z_ORDER = 1024;

    // One blade of a cast: its angle from the bow's direction and its delay.
    struct Blade {
        float offset;  // degrees, added to the bow's rotation
        float delay;   // seconds
    };

    static WindBladeSkill* create();
    bool init() override;
    void setLevel(int level) override;
    void cast(PointF target) override;

    // The blades of the level (clamped to 1..3), in throwing order.
    std::vector<Blade> getBlades() const;

protected:
    WindBladeSkill() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    void launch(float angle);
};

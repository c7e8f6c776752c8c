#pragma once
// Fire pike: one, four or seven huge burning arrows (FirePike) thrown from
// the bow half a second apart. Each pike leaves in the direction the bow
// points at its own launch, so the player can turn the bow between them.
#include "sprite/skill/Skill.h"

class FirePikeSkill : public Skill {
public:
    static constexpr float PIKE_INTERVAL = 0.5f;
    static constexpr int PIKE_Z_ORDER = 1024;

    static FirePikeSkill* create();
    bool init() override;
    void cast(PointF target) override;

    // 1, 4 or 7 by level (clamped to 1..3).
    int getPikeCount() const;

protected:
    FirePikeSkill() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    void launch();
};

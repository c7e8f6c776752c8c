#pragma once
// What the factory makes for an active skill id until that skill's own kind
// exists: it takes the kind's aiming shape for each level and remembers its
// casts, and shows no effect.
#include "sprite/skill/Skill.h"

class StandInSkill : public Skill {
public:
    static StandInSkill* create(int skillId);

    using eng::Node::init;
    virtual bool init(int skillId);
    void setLevel(int level) override;
    void cast(PointF target) override;

    int getSkillId() const { return _skillId; }
    int getCastCount() const { return _castCount; }
    PointF getLastTarget() const { return _lastTarget; }

    // The aiming shape of a skill id at a level (1..3); -1 for an id that is
    // not an active skill.
    static int castTypeOf(int skillId, int level);

protected:
    StandInSkill() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    int _skillId = 0;
    int _castCount = 0;
    PointF _lastTarget;
};

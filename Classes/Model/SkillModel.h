#pragma once
// The lasting effect (burn, freeze, paralysis, stun) that some active skills
// leave on the monsters they hit, set on the skill's battle attribute before
// the battle starts.

struct SkillAttribute;

class SkillModel {
public:
    static constexpr int DEBUFF_BURN = 2;
    static constexpr int DEBUFF_FREEZE = 3;
    static constexpr int DEBUFF_PARALYSIS = 4;
    static constexpr int DEBUFF_STUN = 5;

    static SkillModel* getInstance();
    SkillModel(const SkillModel&) = delete;
    SkillModel& operator=(const SkillModel&) = delete;

    // Skills without a lasting effect are left as they are.
    void initDebuff(int skillId, SkillAttribute* attribute);

private:
    SkillModel() = default;
};

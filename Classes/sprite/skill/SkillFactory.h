#pragma once
// Turns a skill id into its skill actor, filled from the battle set-up:
// the battle's attribute record, the skill's document (the opponent's
// record for the virtual side) and its evolution stage as the level.
class Skill;

class SkillFactory {
public:
    // A new, initialised skill (autoreleased), or none for an id that is not
    // an active skill or whose attribute or document is missing.
    static Skill* createSkill(int skillId, bool isVirtual);
};

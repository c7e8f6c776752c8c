#pragma once
// Applies the passive skills an equipped piece carries before a battle: some
// raise the piece's own attribute record, others strengthen one kind of
// debuff of every skill of the battle. Skill values are in thousandths for
// the debuff bonuses and plain addends for the equipment bonuses.
#include <map>

struct EquipAttribute;
struct SkillAttribute;

class PassiveSkillModel {
public:
    static PassiveSkillModel* getInstance();
    PassiveSkillModel(const PassiveSkillModel&) = delete;
    PassiveSkillModel& operator=(const PassiveSkillModel&) = delete;

    // The skill attributes of the battle being set up, by skill id (the
    // battle keeps them; none until it hands them over).
    void setBattleSkills(const std::map<int, SkillAttribute*>* skills) { m_battleSkills = skills; }
    // The piece whose passive skills process() applies next.
    void setEquipAttribute(EquipAttribute* attribute) { m_equipAttribute = attribute; }
    // Applies one passive skill of the piece.
    void process(int skillId);

    // Bonuses of the current passive skill to the piece; process() does not
    // use them.
    void addDamage();
    void addSpeed();
    void addAgainstDamage(int kind);

private:
    PassiveSkillModel() = default;

    SkillAttribute* battleSkill(int skillId) const;
    // Scales the duration of every skill of the battle with that debuff.
    void lengthenDebuff(int debuffType);
    void strengthenBurn();

    const std::map<int, SkillAttribute*>* m_battleSkills = nullptr;
    SkillAttribute* m_current = nullptr;
    EquipAttribute* m_equipAttribute = nullptr;
};

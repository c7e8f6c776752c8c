#pragma once
// Applies the passive skills an equipped piece carries before a battle: some
// raise the piece's own attribute record, others strengthen one kind of
// debuff of every skill of the battle. Skill values are in thousandths for
// the debuff bonuses and plain addends for the equipment bonuses.

struct EquipAttribute;
struct SkillAttribute;

class PassiveSkillModel {
public:
    static PassiveSkillModel* getInstance();
    PassiveSkillModel(const PassiveSkillModel&) = delete;
    PassiveSkillModel& operator=(const PassiveSkillModel&) = delete;

    // The piece whose passive skills process() applies next.
    void setEquipAttribute(EquipAttribute* attribute) { _equipAttribute = attribute; }
    // Applies one passive skill of the piece to it or to the skills of the
    // battle being set up (BattleModel).
    void process(int skillId);

    // Bonuses of the current passive skill to the piece; process() does not
    // use them.
    void addDamage();
    void addSpeed();
    void addAgainstDamage(int kind);

private:
    PassiveSkillModel() = default;

    // Scales the duration of every skill of the battle with that debuff.
    void lengthenDebuff(int debuffType);
    void strengthenBurn();

    SkillAttribute* _current = nullptr;
    EquipAttribute* _equipAttribute = nullptr;
};

/*
 * Turns a passive skill id into a change of either the chosen piece's attributes or the debuffs of
 * the battle's skills. setEquipAttribute() has to come before process(), which looks up the
 * skill's values in BattleModel and stores them in _current. The three public bonus methods then
 * work with that same stored pair and do nothing when either half is missing.
 */
#include "Model/PassiveSkillModel.h"

#include "Model/BattleModel.h"
#include "Model/EquipAttribute.h"
#include "Model/SkillModel.h"
#include "controllers/SkillAttribute.h"
#include "engine/base/Log.h"
#include "utils/ClampedMath.h"

PassiveSkillModel* PassiveSkillModel::getInstance() {
    static PassiveSkillModel instance;
    return &instance;
}

// _current is replaced before the checks, so a failed lookup also stops the bonus methods from
// using the previous skill. Without a piece even the debuff skills are skipped.
void PassiveSkillModel::process(int skillId) {
    _current = BattleModel::getInstance()->getSkillAttr(skillId, false);
    if (!_equipAttribute) {
        eng::log("must setting bow attribute");
        return;
    }
    if (!_current) {
        eng::log("PassiveSkillModel: skill %d is not in the battle", skillId);
        return;
    }
    switch (skillId) {
        case 116: lengthenDebuff(SkillModel::DEBUFF_PARALYSIS); break;
        case 126: lengthenDebuff(SkillModel::DEBUFF_STUN); break;
        case 136: lengthenDebuff(SkillModel::DEBUFF_FREEZE); break;
        case 146: strengthenBurn(); break;
        case 141: _equipAttribute->damageRate = addClamped(_equipAttribute->damageRate, _current->value); break;
        case 241: _equipAttribute->speed_rate = addClamped(_equipAttribute->speed_rate, _current->value); break;
        case 341: _equipAttribute->pierce = addClamped(_equipAttribute->pierce, _current->value); break;
        case 441: _equipAttribute->poison = addClamped(_equipAttribute->poison, _current->value); break;
        default: break;
    }
}

// Changes the battle's skill records in place, so a second call lengthens the already lengthened
// duration: two calls at value 200 give a factor of 1.44.
void PassiveSkillModel::lengthenDebuff(int debuffType) {
    // The long long constant widens the sum, so a value near the int limit cannot overflow. A
    // value of 200 gives 1200, and a duration of 5 becomes 6.
    const float factor = static_cast<float>(_current->value + 1000LL);
    for (const auto& [id, skill] : BattleModel::getInstance()->getSkills()) {
        if (skill && skill->hasDebuff && skill->debuffType == debuffType) {
            skill->duration = skill->duration * factor / 1000.0f;
        }
    }
}

void PassiveSkillModel::strengthenBurn() {
    for (const auto& [id, skill] : BattleModel::getInstance()->getSkills()) {
        if (!skill || !skill->hasDebuff || skill->debuffType != SkillModel::DEBUFF_BURN) continue;
        // Multiplies before dividing, in 64 bits, to keep the thousandths: damage 15 with value
        // 250 is 18750 / 1000, truncated to 18.
        skill->damage = clampToInt(static_cast<long long>(skill->damage) * (_current->value + 1000LL) / 1000);
    }
}

void PassiveSkillModel::addDamage() {
    if (_equipAttribute && _current) _equipAttribute->atk = addClamped(_equipAttribute->atk, _current->value);
}

void PassiveSkillModel::addSpeed() {
    if (_equipAttribute && _current) _equipAttribute->agility = addClamped(_equipAttribute->agility, _current->value);
}

// The attack bonus adds up over calls, while the favoured kind is replaced by the latest one.
void PassiveSkillModel::addAgainstDamage(int kind) {
    if (!_equipAttribute || !_current) return;
    _equipAttribute->kindAtk = addClamped(_equipAttribute->kindAtk, _current->value);
    _equipAttribute->favouredKind = kind;
}

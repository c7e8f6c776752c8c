/*
 * Fills the debuff fields of a skill's battle attribute: initDebuff looks up the player's
 * evolution stage, picks the effect by skill id and lets setHold or setBurn write it. Burn damage
 * is computed from the attribute's value at that moment, so the value must be final before the
 * call; a later change does not reach the burn.
 */
#include "Model/SkillModel.h"

#include <cmath>

#include "controllers/SkillAttribute.h"
#include "controllers/UserDataManager.h"
#include "engine/base/Log.h"

namespace {

// Stun, freeze and paralysis last longer with each evolution stage.
void setHold(SkillAttribute* attribute, int type, int evolution, int baseSeconds) {
    attribute->hasDebuff = true;
    attribute->debuffType = type;
    // Skill 123 at stage 2 holds for 2 + 2 = 4 seconds.
    attribute->duration = static_cast<float>(evolution + baseSeconds);
    attribute->damageFreq = 1.0f;
}

// The tick constants are single-precision values widened to double, so that
// every build computes the same burn.
void setBurn(SkillAttribute* attribute, float seconds, float tick, double share) {
    attribute->hasDebuff = true;
    attribute->debuffType = SkillModel::DEBUFF_BURN;
    attribute->duration = seconds;
    attribute->damageFreq = tick;
    // Damage of one tick, with the fraction dropped: value 1000, share 0.05 and tick 0.3 give 15,
    // while value 110 gives 1.65 and so 1.
    attribute->damage = static_cast<int>(std::trunc(attribute->value * share * static_cast<double>(tick)));
}

}  // namespace

SkillModel* SkillModel::getInstance() {
    static SkillModel instance;
    return &instance;
}

void SkillModel::initDebuff(int skillId, SkillAttribute* attribute) {
    if (!attribute) return;
    int evolution = 0;
    if (const EquipDoc* doc = UserDataManager::getInstance()->getSkillDoc(skillId)) {
        evolution = doc->evo_lv;
    } else {
        eng::log("SkillModel: no document of skill %d; evolution stage 0", skillId);
    }
    switch (skillId) {
        case 113: setHold(attribute, DEBUFF_PARALYSIS, evolution, 3); break;
        case 122: setHold(attribute, DEBUFF_STUN, evolution, 1); break;
        case 123: setHold(attribute, DEBUFF_STUN, evolution, 2); break;
        case 131: setHold(attribute, DEBUFF_FREEZE, evolution, 1); break;
        case 133: setHold(attribute, DEBUFF_FREEZE, evolution, 2); break;
        // Burns have fixed numbers; the evolution stage lengthens only the holds above.
        case 142: setBurn(attribute, 3.0f, 0.3f, 0.05); break;
        case 143: setBurn(attribute, 4.0f, 0.4f, 0.2); break;
        default: break;
    }
}

#include "Model/PassiveSkillModel.h"

#include <climits>

#include "Model/EquipAttribute.h"
#include "Model/SkillModel.h"
#include "controllers/SkillAttribute.h"
#include "engine/base/Log.h"

namespace {

int addClamped(int value, int delta) {
    const long long sum = static_cast<long long>(value) + delta;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

}  // namespace

PassiveSkillModel* PassiveSkillModel::getInstance() {
    static PassiveSkillModel instance;
    return &instance;
}

SkillAttribute* PassiveSkillModel::battleSkill(int skillId) const {
    if (!m_battleSkills) return nullptr;
    auto it = m_battleSkills->find(skillId);
    return it == m_battleSkills->end() ? nullptr : it->second;
}

void PassiveSkillModel::process(int skillId) {
    m_current = battleSkill(skillId);
    if (!m_equipAttribute) {
        eng::log("must setting bow attribute");
        return;
    }
    if (!m_current) {
        eng::log("PassiveSkillModel: skill %d is not in the battle", skillId);
        return;
    }
    switch (skillId) {
        case 116: lengthenDebuff(SkillModel::DEBUFF_PARALYSIS); break;
        case 126: lengthenDebuff(SkillModel::DEBUFF_STUN); break;
        case 136: lengthenDebuff(SkillModel::DEBUFF_FREEZE); break;
        case 146: strengthenBurn(); break;
        case 141: m_equipAttribute->damageRate = addClamped(m_equipAttribute->damageRate, m_current->value); break;
        case 241: m_equipAttribute->speed_rate = addClamped(m_equipAttribute->speed_rate, m_current->value); break;
        case 341: m_equipAttribute->pierce = addClamped(m_equipAttribute->pierce, m_current->value); break;
        case 441: m_equipAttribute->poison = addClamped(m_equipAttribute->poison, m_current->value); break;
        default: break;
    }
}

void PassiveSkillModel::lengthenDebuff(int debuffType) {
    if (!m_battleSkills) return;
    const float factor = static_cast<float>(m_current->value + 1000LL);
    for (const auto& [id, skill] : *m_battleSkills) {
        if (skill && skill->hasDebuff && skill->debuffType == debuffType) {
            skill->duration = skill->duration * factor / 1000.0f;
        }
    }
}

void PassiveSkillModel::strengthenBurn() {
    if (!m_battleSkills) return;
    for (const auto& [id, skill] : *m_battleSkills) {
        if (!skill || !skill->hasDebuff || skill->debuffType != SkillModel::DEBUFF_BURN) continue;
        const long long damage = static_cast<long long>(skill->damage) * (m_current->value + 1000LL) / 1000;
        skill->damage = damage > INT_MAX ? INT_MAX : damage < INT_MIN ? INT_MIN : static_cast<int>(damage);
    }
}

void PassiveSkillModel::addDamage() {
    if (m_equipAttribute && m_current) m_equipAttribute->atk = addClamped(m_equipAttribute->atk, m_current->value);
}

void PassiveSkillModel::addSpeed() {
    if (m_equipAttribute && m_current) {
        m_equipAttribute->agility = addClamped(m_equipAttribute->agility, m_current->value);
    }
}

void PassiveSkillModel::addAgainstDamage(int kind) {
    if (!m_equipAttribute || !m_current) return;
    m_equipAttribute->kindAtk = addClamped(m_equipAttribute->kindAtk, m_current->value);
    m_equipAttribute->favouredKind = kind;
}

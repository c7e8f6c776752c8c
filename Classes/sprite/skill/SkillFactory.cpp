#include "sprite/skill/SkillFactory.h"

#include "Model/BattleModel.h"
#include "Model/BattleRecordModel.h"
#include "controllers/UserDataManager.h"
#include "sprite/skill/StandInSkill.h"

Skill* SkillFactory::createSkill(int skillId, bool isVirtual) {
    // Every active skill is a stand-in until its kind is built.
    if (StandInSkill::castTypeOf(skillId, 1) < 0) return nullptr;
    SkillAttribute* attribute = BattleModel::getInstance()->getSkillAttr(skillId, isVirtual);
    const EquipDoc* doc = nullptr;
    if (isVirtual) {
        if (BattleRecordModel* record = BattleModel::getInstance()->getBattleVirtualModel())
            doc = record->getSkillDoc(skillId);
    } else {
        doc = UserDataManager::getInstance()->getSkillDoc(skillId);
    }
    // A skill without its numbers or its document cannot be cast; the
    // button that asked gets none.
    if (!attribute || !doc) return nullptr;
    Skill* skill = StandInSkill::create(skillId);
    if (!skill) return nullptr;
    skill->setAttribute(attribute);
    skill->setInfo(doc);
    skill->setLevel(doc->evo_lv);
    return skill;
}

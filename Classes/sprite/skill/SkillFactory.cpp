/*
 * Builds a skill from its id, ready to cast. The id is checked first, then the attribute and the
 * document of the asked side are fetched, and only when both exist is the actor made and filled. A
 * new kind needs a case in makeKind and, if its id lies outside the accepted groups, a wider test
 * in isActiveSkill.
 */
#include "sprite/skill/SkillFactory.h"

#include "Model/BattleModel.h"
#include "Model/BattleRecordModel.h"
#include "controllers/UserDataManager.h"
#include "sprite/skill/AcidRain.h"
#include "sprite/skill/FireArrowRain.h"
#include "sprite/skill/FirePikeSkill.h"
#include "sprite/skill/IceBombArrow.h"
#include "sprite/skill/Lightening.h"
#include "sprite/skill/SeaOfFire.h"
#include "sprite/skill/StoneFall.h"
#include "sprite/skill/StonePicks.h"
#include "sprite/skill/StoneWallSkill.h"
#include "sprite/skill/ThrowHugeIces.h"
#include "sprite/skill/TornadoSkill.h"
#include "sprite/skill/WindBladeSkill.h"

namespace {

// The kind of each active skill id; nullptr for any other id.
Skill* makeKind(int skillId) {
    // Covers the same twelve ids that isActiveSkill lets through; the two have to be kept in step.
    switch (skillId) {
        case 111: return WindBladeSkill::create();
        case 112: return TornadoSkill::create();
        case 113: return Lightening::create();
        case 121: return StoneWallSkill::create();
        case 122: return StonePicks::create();
        case 123: return StoneFall::create();
        case 131: return IceBombArrow::create();
        case 132: return AcidRain::create();
        case 133: return ThrowHugeIces::create();
        case 141: return FirePikeSkill::create();
        case 142: return FireArrowRain::create();
        case 143: return SeaOfFire::create();
        default: return nullptr;
    }
}

bool isActiveSkill(int skillId) {
    // Splits the id into its tens and its last digit: 132 gives 13 and 2 and passes, while 110,
    // 134 and 151 fail.
    const int group = skillId / 10, kind = skillId % 10;
    return group >= 11 && group <= 14 && kind >= 1 && kind <= 3;
}

}  // namespace

Skill* SkillFactory::createSkill(int skillId, bool isVirtual) {
    // Tested before any lookup, so an unknown id doesn't reach the models.
    if (!isActiveSkill(skillId)) return nullptr;
    SkillAttribute* attribute = BattleModel::getInstance()->getSkillAttr(skillId, isVirtual);
    const EquipDoc* doc = nullptr;
    if (isVirtual) {
        // Without an opponent's record the document stays null and the check below turns the
        // request down.
        if (BattleRecordModel* record = BattleModel::getInstance()->getBattleVirtualModel())
            doc = record->getSkillDoc(skillId);
    } else {
        doc = UserDataManager::getInstance()->getSkillDoc(skillId);
    }
    // A skill without its numbers or its document cannot be cast; the
    // button that asked gets none.
    if (!attribute || !doc) return nullptr;
    Skill* skill = makeKind(skillId);
    if (!skill) return nullptr;
    // The skill keeps this pointer as it is, whereas the document is copied into it.
    skill->setAttribute(attribute);
    skill->setInfo(doc);
    // Overrides work out their range, width or aiming shape in this call, so it has to come before
    // the first cast.
    skill->setLevel(doc->evo_lv);
    return skill;
}

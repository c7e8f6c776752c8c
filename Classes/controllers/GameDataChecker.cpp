/*
 * Brings evolution levels, form ids and levels in a save document back within the tables' limits,
 * changing it in place and leaving the save to the caller. check expects plain values, while
 * checkLoaded wraps it in two doXor calls for a masked document; with the wrong one, scrambled
 * numbers would be compared and overwritten.
 */
#include "controllers/GameDataChecker.h"

#include "Model/GameDocument.h"
#include "controllers/EquipController.h"
#include "controllers/SkillController.h"

// An id without a table row has position 0 and ends at the lowest limit, 1, as the wall does.
int GameDataChecker::getMaxEvoLevel(int equipId) {
    const int position = EquipController::getInstance()->getPosId(equipId);
    if (position == 1) return MAX_EVO_BOW;
    if ((position == 2 || position == 3) && equipId != WALL_ID) return MAX_EVO_TURRET_RESEARCH;
    return MAX_EVO_OTHER;
}

void GameDataChecker::check(GameDocument* document) {
    checkPlayerInfo(document);
    checkEquip(document);
    checkMaterial(document);
    checkSkill(document);
    checkQuest(document);
    checkAchv(document);
    checkGiftPack(document);
}

void GameDataChecker::checkLoaded(GameDocument* document) {
    document->doXor();
    check(document);
    document->doXor();
}

void GameDataChecker::checkPlayerInfo(GameDocument*) {}

void GameDataChecker::checkEquip(GameDocument* document) {
    EquipController* rules = EquipController::getInstance();
    for (auto& [id, doc] : document->getEquips()) {
        if (!doc) continue;
        const int highest = getMaxEvoLevel(id);
        if (doc->evo_lv <= 0) doc->evo_lv = 1;
        if (doc->evo_lv > highest) doc->evo_lv = highest;
        // Built after the clamp, and before the level cap that looks it up: turret 21 with
        // evolution level 7 becomes 3, its form 213, and its level is then held to that form's
        // highest.
        doc->evo_id = id * 10 + doc->evo_lv;
        // A form the tables lack has no highest level: the level stays rather
        // than dropping to 0, which would lock the equipment.
        const int maxLevel = rules->getMaxLevel(doc->evo_id);
        if (maxLevel > 0 && doc->level > maxLevel) doc->level = maxLevel;
    }
}

void GameDataChecker::checkMaterial(GameDocument*) {}

void GameDataChecker::checkSkill(GameDocument* document) {
    SkillController* rules = SkillController::getInstance();
    for (auto& [id, doc] : document->getSkills()) {
        if (!doc) continue;
        // Unlike equipment, a skill's form is taken as stored.
        const int maxLevel = rules->getMaxLevel(doc->evo_id);
        if (maxLevel > 0 && doc->level > maxLevel) doc->level = maxLevel;
    }
}

void GameDataChecker::checkQuest(GameDocument*) {}
void GameDataChecker::checkAchv(GameDocument*) {}
void GameDataChecker::checkGiftPack(GameDocument*) {}

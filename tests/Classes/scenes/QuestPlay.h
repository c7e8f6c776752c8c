#pragma once
// Progress on the daily quest of a type, the way battles and menus make it
// (QuestModel's rules), for the quest screen's tests.
#include "Model/QuestModel.h"

namespace quest_test {

inline void play(int type, int amount) {
    QuestModel* quests = QuestModel::getInstance();
    switch (type) {
        case QuestModel::TYPE_KILL_MONSTER:
        case QuestModel::TYPE_CAST_SPELL:
        case QuestModel::TYPE_CRYSTAL_MANA:
            quests->startQuest();
            for (int i = 0; i < amount; ++i) {
                if (type == QuestModel::TYPE_KILL_MONSTER) quests->addKillMonster(1001);
                if (type == QuestModel::TYPE_CAST_SPELL) quests->addCastSpell(1);
                if (type == QuestModel::TYPE_CRYSTAL_MANA) quests->addSpendCrystalRecoverMana();
            }
            quests->concludeQuest();
            break;
        case QuestModel::TYPE_WIN_BATTLE:
            for (int i = 0; i < amount; ++i) quests->addCompleteBattleStage();
            break;
        case QuestModel::TYPE_WIN_NORMAL_STAGE:
            for (int i = 0; i < amount; ++i) quests->addCompleteNormalStage();
            break;
        case QuestModel::TYPE_UPGRADE_WEAPON:
            quests->addUpgradeWeapon(1, amount);
            break;
    }
}

}  // namespace quest_test

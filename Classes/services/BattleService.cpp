#include "services/BattleService.h"

#include "common/CallJournal.h"
#include "engine/base/FileUtils.h"

BattleService* BattleService::getInstance() {
    static BattleService instance;
    return &instance;
}

std::string BattleService::getUploadPath() const {
    return eng::FileUtils::getInstance()->getWritablePath() + "battle.json";
}

std::string BattleService::getDownloadPath() const {
    return eng::FileUtils::getInstance()->getWritablePath() + "battle_tmp";
}

void BattleService::uploadBattle() { CallJournal::getInstance()->record("BattleService::uploadBattle"); }

#pragma once
// An opponent's record for a versus battle of the shipped game, put where
// the battle reads a downloaded one: the record a new player's versus set-up
// starts, under the given name, with the given wall changes and battle
// length. The player's own save document is left as it was.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Model/BattleModel.h"
#include "Model/BattleRecordModel.h"
#include "services/BattleService.h"

namespace battle_stage {

constexpr int VERSUS_STAGE = 101;

// False when the record could not be written or placed.
inline bool placeOpponentRecord(const std::string& name, const std::vector<std::pair<int, int>>& wallChanges,
                                int battleSeconds) {
    BattleModel* battle = BattleModel::getInstance();
    battle->initBattleInfo(VERSUS_STAGE, 1, 1);
    battle->init();
    BattleRecordModel* record = battle->getBattleRecordModel();
    if (!record) return false;
    record->setName(name);
    for (const auto& [time, change] : wallChanges) record->recordWallHittedRecord(time, change);
    record->setBattleTime(battleSeconds);
    if (!battle->save()) return false;
    std::error_code ec;
    std::filesystem::copy_file(BattleService::getInstance()->getUploadPath(),
                               BattleService::getInstance()->getDownloadPath(),
                               std::filesystem::copy_options::overwrite_existing, ec);
    battle->clear();
    return !ec;
}

}  // namespace battle_stage

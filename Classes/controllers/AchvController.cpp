#include "controllers/AchvController.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "Model/GameDocument.h"
#include "common/Constants.h"
#include "config/AchvConfig.h"
#include "controllers/UserDataManager.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "utils/GameUtil.h"

namespace {

int addClamped(int value, int delta) {
    const long long sum = static_cast<long long>(value) + delta;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

const AchvConfigItem* rowOf(int id) { return AchvConfig::getConfig()->getItemByConfigId(id); }

std::vector<int> listOf(const std::string& cell) { return arrayToInt(split(cell, '|')); }

}  // namespace

AchvController* AchvController::getInstance() {
    static AchvController instance;
    return &instance;
}

int AchvController::getMaxLv(int id) const {
    const AchvConfigItem* row = rowOf(id);
    return row ? row->getMaxLv() : 0;
}

int AchvController::getAmount(int id, int level) const {
    const AchvConfigItem* row = rowOf(id);
    if (!row) return -1;
    const std::vector<int> amounts = listOf(row->getAmount());
    // A row may list fewer amounts than levels (or have no levels): the last
    // listed amount stands for the rest.
    // 64-bit: a damaged highest level of INT_MIN must not wrap.
    const long long index = std::min<long long>(std::max(level, 0), row->getMaxLv() - 1LL);
    return amounts[static_cast<size_t>(std::clamp<long long>(index, 0, static_cast<long long>(amounts.size()) - 1))];
}

int AchvController::getRewardValue(int id, int level) const {
    const AchvConfigItem* row = rowOf(id);
    if (!row || level <= 0 || level > row->getMaxLv()) return -1;
    const std::vector<int> rewards = listOf(row->getReward());
    if (level > static_cast<int>(rewards.size())) {
        eng::log("AchvController: achievement %d lists no reward for level %d", id, level);
        return -1;
    }
    return rewards[static_cast<size_t>(level - 1)];
}

void AchvController::record(int id, int amount) { addExp(id, amount); }

void AchvController::startBattle() { _battleProgress.clear(); }

void AchvController::recordBattleData(int id, int amount) {
    int& progress = _battleProgress[id];
    progress = addClamped(progress, amount);
}

void AchvController::endBattle() {
    // Taken first, so that what addExp sets off cannot change the map being walked.
    const std::map<int, int> progress = std::move(_battleProgress);
    _battleProgress.clear();
    for (const auto& [id, amount] : progress) addExp(id, amount);
    // Progress that gained no level is not saved by addExp; the battle's
    // share would be lost if the run ended before the next save.
    if (!progress.empty()) GameDocument::getInstance()->save(false);
}

void AchvController::addExp(int id, int amount) {
    GameDocument* doc = GameDocument::getInstance();
    auto& achvs = doc->getAchvs();
    auto it = achvs.find(id);
    if (it == achvs.end()) return;
    const AchvConfigItem* row = rowOf(id);
    if (!row) {
        eng::log("AchvController: achievement %d has no row; progress %d not credited", id, amount);
        return;
    }
    EquipDoc* achv = it->second;
    const int maxLv = row->getMaxLv();
    // The level comes from the save file: a negative one would take the
    // levelling loop through every int.
    if (achv->evo_lv < 0) achv->evo_lv = 0;

    if (id == STAGE_REACHED) {
        achv->exp = amount;
    } else if (achv->evo_lv != maxLv) {
        achv->exp = addClamped(achv->exp, amount);
    }

    // Levels go no further than the row lists amounts for.
    const int lastLevel = std::min(maxLv, static_cast<int>(listOf(row->getAmount()).size()));
    bool gained = false;
    int need = getAmount(id, achv->evo_lv);
    while (achv->exp >= need) {
        if (achv->evo_lv >= lastLevel) {
            achv->exp = need;
            break;
        }
        achv->evo_lv += 1;
        gained = true;
        need = getAmount(id, achv->evo_lv);
    }

    if (gained) {
        eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Constants::EVENT_HONOR_ACHIEVE, id);
        doc->save(false);
    }
    UserDataManager::getInstance()->updateHonor();
}

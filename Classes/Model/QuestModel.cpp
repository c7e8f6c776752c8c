/*
 * Draws the player's daily quests, feeds them progress and pays their rewards, working on the
 * quest map of the save document. During a battle only the counters here move; concludeQuest adds
 * them to the quests, while stage wins and upgrades go to the quests at once, and each of these
 * paths ends in checkQuestFinished. startQuest has to run before a battle's counting, because
 * concludeQuest leaves the counters standing. Once the waiting time is over, refresh replaces the
 * whole set. Only refresh and takeReward save the document.
 */
#include "Model/QuestModel.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "Model/GameDocument.h"
#include "battle/RandomManager.h"
#include "common/Constants.h"
#include "config/QuestConfig.h"
#include "config/QuestRewardConfig.h"
#include "controllers/UserDataManager.h"
#include "engine/base/Log.h"
#include "net/RequestController.h"
#include "utils/GameUtil.h"

namespace {

GameDocument* doc() { return GameDocument::getInstance(); }

// Sums in 64 bits and clamps, so INT_MAX plus 1 stays INT_MAX; a plain int sum would overflow,
// which is undefined.
int addClamped(int value, int delta) {
    const long long sum = static_cast<long long>(value) + delta;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// Integer division drops the last two digits: ids 300 to 399 are all type 3, so a type can have
// many rows.
int typeOf(const QuestConfigItem* row) { return row->getConfigId() / 100; }

// The entry at `index` of a '|' list cell, or its last entry when the cell
// is shorter (a cell always has at least one entry).
int entryOf(const std::vector<int>& list, int index) {
    return list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

// The rows whose type the player does not hold yet.
std::vector<const QuestConfigItem*> rowsOfNewTypes(const std::map<int, QuestDoc*>& held) {
    std::vector<const QuestConfigItem*> rows;
    for (const QuestConfigItem* row : QuestConfig::getConfig()->getItems()) {
        if (!held.count(typeOf(row))) rows.push_back(row);
    }
    return rows;
}

// Draws a row of a type the player does not hold: table rows by index from
// the game stream, drawn again while the type is held. `candidates` (not
// empty) are the rows that qualify, so the redraws are bounded: after many
// misses the pick is made among them directly.
const QuestConfigItem* drawRow(const std::map<int, QuestDoc*>& held,
                               const std::vector<const QuestConfigItem*>& candidates) {
    const QuestConfig* table = QuestConfig::getConfig();
    const int rows = table->getCount();
    // 64 draws per row: a table of 30 rows allows 1920. With even odds and a single qualifying
    // row, missing it every time has a chance of about e^-64, so the fallback below is a guard
    // against a hang.
    const int maxDraws = 64 * rows;
    for (int draw = 0; draw < maxDraws; ++draw) {
        const QuestConfigItem* row = table->getItem(RandomManager::getGameNextInt(rows));
        if (row && !held.count(typeOf(row))) return row;
    }
    eng::log("QuestModel: no new quest type in %d draws; picking among the %d that qualify", maxDraws,
             static_cast<int>(candidates.size()));
    return candidates[static_cast<size_t>(RandomManager::getGameNextInt(static_cast<int>(candidates.size())))];
}

}  // namespace

QuestModel* QuestModel::getInstance() {
    static QuestModel instance;
    return &instance;
}

void QuestModel::startQuest() {
    _kills = 0;
    _casts = 0;
    _crystalRefills = 0;
}

// The monster id is not used: a call counts one kill, whatever was killed.
void QuestModel::addKillMonster(int) { _kills = addClamped(_kills, 1); }

void QuestModel::addCastSpell(int) { _casts = addClamped(_casts, 1); }

void QuestModel::addSpendCrystalRecoverMana() { _crystalRefills = addClamped(_crystalRefills, 1); }

void QuestModel::concludeQuest() {
    addProgress(TYPE_KILL_MONSTER, _kills);
    addProgress(TYPE_CAST_SPELL, _casts);
    addProgress(TYPE_CRYSTAL_MANA, _crystalRefills);
    checkQuestFinished();
}

void QuestModel::addCompleteNormalStage() {
    addProgress(TYPE_WIN_NORMAL_STAGE, 1);
    checkQuestFinished();
}

void QuestModel::addCompleteBattleStage() {
    addProgress(TYPE_WIN_BATTLE, 1);
    checkQuestFinished();
}

// Levels gained in one call count in full, so a jump of 5 levels adds 5; the element is not used.
void QuestModel::addUpgradeWeapon(int, int levels) {
    addProgress(TYPE_UPGRADE_WEAPON, levels);
    checkQuestFinished();
}

void QuestModel::addProgress(int type, int amount) {
    auto& quests = doc()->getDailyQuests();
    auto it = quests.find(type);
    // Callers report events without knowing which quests were drawn, so a type the player does not
    // hold is simply passed over.
    if (it == quests.end()) return;
    it->second->progress = addClamped(it->second->progress, amount);
}

void QuestModel::checkQuestFinished() {
    auto& quests = doc()->getDailyQuests();
    for (auto& [type, quest] : quests) {
        // Skipping finished quests means the document's flag is raised only when a quest newly
        // reaches its target; if it is cleared afterwards, later checks do not raise it again for
        // the same quest.
        if (!quest->finished && quest->progress >= quest->target) {
            quest->finished = true;
            doc()->setQuestFinish(true);
        }
    }
    // Finished quests still receive amounts through addProgress, and this trims them each time:
    // progress 12 with target 10 becomes 10.
    for (auto& [type, quest] : quests) quest->progress = std::min(quest->progress, quest->target);
}

int QuestModel::getQuestRefreshLeftDuration() const {
    const long long updated = doc()->getDailyQuestUpdateTime();
    const long long now = RequestController::getInstance()->getServerTime();
    if (now - updated >= Constants::DAILY_QUEST_RECOVER_TIME) return 0;
    // 100 seconds after the stamp, the result is the period minus 100. A server time earlier than
    // the stamp gives more than a full period, and the cap keeps the narrowing to int in range.
    return static_cast<int>(
        std::min<long long>(Constants::DAILY_QUEST_RECOVER_TIME + updated - now, INT_MAX));
}

void QuestModel::checkQuestRefresh() {
    if (getQuestRefreshLeftDuration() == 0) refresh();
}

void QuestModel::refresh() {
    auto& quests = doc()->getDailyQuests();
    // The map holds owning raw pointers, so the quests are deleted before it is emptied. A
    // QuestDoc pointer kept from before a refresh dangles afterwards.
    for (auto& [type, quest] : quests) delete quest;
    quests.clear();

    // Stage 120 gives tier 2 and stage 49 tier 0; the max keeps a negative stage id from producing
    // a negative index.
    const int tier = std::max(doc()->getStageId() / STAGES_PER_TIER, 0);
    for (int n = 0; n < QUEST_COUNT; ++n) {
        // Worked out anew in each round, because the quest placed in the round before rules out
        // all rows of its type.
        const std::vector<const QuestConfigItem*> candidates = rowsOfNewTypes(quests);
        if (candidates.empty()) {
            // A table with fewer quest types than quests: the player gets fewer.
            eng::log("QuestModel: the quest table has only %d quest type(s)", n);
            break;
        }
        const QuestConfigItem* row = drawRow(quests, candidates);
        const std::vector<int> rewards = arrayToInt(split(row->getReward(), '|'));
        const std::vector<int> targets = arrayToInt(split(row->getNum(), '|'));
        // Players past the last tier keep the last reward: tier 4 with three rewards gives index
        // 2. The reward list sets the index; if the target list is shorter, entryOf uses its last
        // entry, and the mismatch is only logged.
        const int index = std::min(tier, static_cast<int>(rewards.size()) - 1);
        if (targets.size() != rewards.size()) {
            eng::log("QuestModel: quest %d has %d targets for %d rewards", row->getConfigId(),
                     static_cast<int>(targets.size()), static_cast<int>(rewards.size()));
        }
        auto* quest = new QuestDoc();
        quest->id = row->getConfigId();
        quest->progress = 0;
        quest->target = entryOf(targets, index);
        quest->reward = entryOf(rewards, index);
        quest->finished = false;
        quest->taked = false;
        // drawRow returns only types not yet held, so this never overwrites an entry, which would
        // leak its quest.
        quests[typeOf(row)] = quest;
    }

    const int now = RequestController::getInstance()->getServerTime();
    // Stamping midnight instead of the present moment ties the next draw to the day, not to when
    // the player came: at 15:30:00 the stamp lies 55800 seconds back.
    doc()->setDailyQuestUpdateTime(now - getRefreshTimeDiff(now));
    doc()->setQuestFinish(false);
    doc()->setQuestRefresh(false);
    doc()->save(false);
}

int* QuestModel::getRewards(int rewardId) const {
    const QuestRewardConfigItem* row = QuestRewardConfig::getConfig()->getItemByConfigId(rewardId);
    if (!row) return nullptr;
    return new int[6]{row->getItem1(), row->getItem2(), row->getItem3(),
                      row->getNum1(),  row->getNum2(),  row->getNum3()};
}

bool QuestModel::takeReward(int type) {
    auto& quests = doc()->getDailyQuests();
    auto it = quests.find(type);
    if (it == quests.end()) return false;
    QuestDoc* quest = it->second;
    int* rewards = getRewards(quest->reward);
    if (!rewards) {
        eng::log("QuestModel: quest %d names reward %d, which has no row; nothing is paid", quest->id,
                 quest->reward);
        return false;
    }
    UserDataManager* data = UserDataManager::getInstance();
    for (int i = 0; i < 3; ++i) {
        // The id and count of one slot lie three apart: slot 1 is rewards[1] and rewards[4].
        const int item = rewards[i];
        const int count = rewards[i + 3];
        // Item 1003 is paid as a material under its own id, 10 as coins and 20 as crystals;
        // another id below 999, such as 0, pays nothing.
        if (item >= REWARD_ITEM_MATERIAL_MIN) {
            data->updateMaterial(item, count, REWARD_REASON);
        } else if (item == REWARD_ITEM_COIN) {
            data->updateCoin(count, REWARD_REASON);
        } else if (item == REWARD_ITEM_CRYSTAL) {
            data->updateCrystal(count, REWARD_REASON);
        }
    }
    delete[] rewards;
    quest->taked = true;
    doc()->save(false);
    return true;
}

int QuestModel::getRefreshTimeDiff(long long t) const {
    const std::time_t time = static_cast<std::time_t>(t);
    std::tm local{};
    // Without a local time the result is 0, so refresh stamps the present time itself instead of
    // midnight.
    if (!localtime_r(&time, &local)) {
        eng::log("QuestModel: time %lld has no local form", t);
        return 0;
    }
    // 13:05:09 gives 46800 + 300 + 9 = 47109.
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

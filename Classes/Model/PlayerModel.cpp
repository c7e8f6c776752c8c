/*
 * Applies the progression rules to values held in the save document; the class itself keeps just
 * the extra coins and the experience rate. Stamina is computed from server time when asked for,
 * not by a running timer, so updateThew() must run before a count is relied on. addExp() chains
 * the level reward, the new level and a stamina refill. The versus methods turn a battle time into
 * a capacity change and derive cups from capacity and level.
 */
#include "Model/PlayerModel.h"

#include <algorithm>
#include <climits>

#include "Model/BattleModel.h"
#include "Model/GameDocument.h"
#include "common/Constants.h"
#include "config/BattleConfig.h"
#include "config/BattleInfoConfig.h"
#include "config/PlayerLevelConfig.h"
#include "controllers/UserDataManager.h"
#include "engine/base/Log.h"
#include "net/RequestController.h"

namespace {

GameDocument* doc() { return GameDocument::getInstance(); }
PlayerThewSaver* thews() { return doc()->getPlayerSaver()->getThewSaver(); }
long serverTime() { return RequestController::getInstance()->getServerTime(); }

// d / divisor, 0 (logged) for a divisor of 0 from a damaged table.
long long divide(long long d, int divisor, const char* what) {
    if (divisor == 0) {
        eng::log("PlayerModel: versus row with %s 0", what);
        return 0;
    }
    // Integer division drops the fraction towards zero: -7 / 2 gives -3.
    return d / divisor;
}

int clampToInt(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

PlayerModel* PlayerModel::getInstance() {
    static PlayerModel instance;
    return &instance;
}

int PlayerModel::getThewRecoverTime(int kind) {
    return kind != 0 ? Constants::THEW_BATTLE_RECOVER_TIME : Constants::THEW_NORMAL_RECOVER_TIME;
}

// Does not refill anything itself. With a period of 600, a clock at 1000 and server time 1450 it
// answers 150; a point that is due but not yet added by updateThew() answers 0.
int PlayerModel::getThewRefreshLeftDuration(int kind) const {
    if (thews()->getCount(kind) >= thews()->getMaxCount(kind)) return 0;
    const long left = getThewRecoverTime(kind) + thews()->getUpdateTime(kind) - serverTime();
    return static_cast<int>(std::max(0L, left));
}

void PlayerModel::updateThew(int kind) {
    PlayerThewSaver* saver = thews();
    const int count = saver->getCount(kind);
    const int max = saver->getMaxCount(kind);
    // A full pool leaves its clock standing; costThew() restarts it at the next spend.
    if (count >= max) return;
    const long period = getThewRecoverTime(kind);
    const long elapsed = serverTime() - saver->getUpdateTime(kind);
    if (elapsed < period) return;
    // Count and clock move together and are saved once: a document saved
    // between the two would refill the same time again at the next start.
    // The room is taken in 64 bits: a count far below the maximum (from the
    // save file) would overflow as an int difference.
    const long added = std::min<long>(elapsed / period, static_cast<long>(max) - count);
    saver->setCount(kind, static_cast<int>(count + added));
    // Advances the clock by whole periods instead of setting it to now, so the remainder counts
    // towards the next point. With a period of 600 and 1500 seconds elapsed, 2 points are added,
    // the clock moves 1200 and 300 seconds carry over.
    saver->setUpdateTime(kind, saver->getUpdateTime(kind) + added * period);
    doc()->save(false);
    UserDataManager::getInstance()->updateThews();
}

// With 4 of 5 points, adding 3 gives 1 and answers 1. A count above the maximum has no room and
// stays as it is, and a negative amount counts as 0. The refill clock is not touched.
int PlayerModel::addThew(int kind, int count) {
    PlayerThewSaver* saver = thews();
    const int current = saver->getCount(kind);
    const int max = saver->getMaxCount(kind);
    const long long room = std::max(0LL, static_cast<long long>(max) - current);
    const int added = static_cast<int>(std::min(room, static_cast<long long>(std::max(0, count))));
    saver->setCount(kind, current + added);
    doc()->save(false);
    UserDataManager::getInstance()->updateThews();
    return added;
}

bool PlayerModel::costThew(int kind, int count, bool checkOnly) {
    if (count < 0) {
        eng::log("PlayerModel: cannot spend %d stamina", count);
        return false;
    }
    // Points that are due are added first, so a player is not turned away for stamina already
    // earned.
    updateThew(kind);
    PlayerThewSaver* saver = thews();
    if (saver->getCount(kind) < count) return false;
    // The clock stood still while the pool was full. Without this restart, the time spent full
    // would count as refill time right after spending. max() keeps the clock from going back when
    // the stored time is ahead of the server's. This runs for checkOnly too.
    if (saver->getCount(kind) >= saver->getMaxCount(kind)) {
        saver->setUpdateTime(kind, std::max(saver->getUpdateTime(kind), serverTime()));
    }
    if (checkOnly) return true;
    saver->setCount(kind, saver->getCount(kind) - count);
    doc()->save(false);
    return true;
}

void PlayerModel::fullThew(int kind) {
    thews()->setCount(kind, thews()->getMaxCount(kind));
    doc()->save(false);
    UserDataManager::getInstance()->updateThews();
}

// 11 and 12 must be tested before the material branch, since they are above 1 as well. They raise
// the maximum and leave the current count alone.
void PlayerModel::takeReward(int type, int count) {
    UserDataManager* data = UserDataManager::getInstance();
    if (type == 0) {
        data->updateCoin(count, 5);
    } else if (type == 1) {
        data->updateCrystal(count, 5);
    } else if (type == 11 || type == 12) {
        const int kind = type == 11 ? 0 : 1;
        thews()->setMaxCount(kind, thews()->getMaxCount(kind) + count);
    } else if (type > 1) {
        data->updateMaterial(type, count, 5);
    }
}

int PlayerModel::getFullExp(int level) const {
    const PlayerLevelConfigItem* row = PlayerLevelConfig::getConfig()->getItemByConfigId(level);
    return row ? row->getExp() : -1;
}

// `count` is left untouched when there is no row, so callers should initialise it.
int PlayerModel::getLevelupReward(int level, int& count) const {
    const PlayerLevelConfigItem* row = PlayerLevelConfig::getConfig()->getItemByConfigId(level);
    if (!row) return -1;
    count = row->getRewardNum();
    return row->getRewardType();
}

// Suppose level 1 needs 100, level 2 needs 150 and level 3 needs 200, and a player at level 1 with
// 30 gains 250. Level 1 takes 70, level 2 takes 150, and the last 30 become the experience at
// level 3.
bool PlayerModel::addExp(int exp) {
    if (exp < 0) {
        eng::log("PlayerModel: negative experience %d refused", exp);
        return false;
    }
    GameDocument* document = doc();
    PlayerLevelConfig* levels = PlayerLevelConfig::getConfig();
    long long n = exp;
    bool gained = false;
    while (true) {
        const int level = document->getLevel();
        const long long need = static_cast<long long>(getFullExp(level)) - document->getExp();
        // Levelling also stops where the next level has no row; experience then piles up on the
        // last level.
        if (n < need || !levels->getItemByConfigId(level + 1)) break;
        int count = 0;
        const int type = getLevelupReward(level, count);
        // The reward is that of the level being left, and it comes before fullThew(0) so that a
        // raised stamina maximum is filled as well.
        takeReward(type, count);
        document->setLevel(level + 1);
        document->setExp(0);
        fullThew(0);
        n -= need;
        gained = true;
    }
    // Summed in 64 bits and capped, because experience on the last level can grow past the int
    // range.
    document->setExp(static_cast<int>(std::min<long long>(document->getExp() + n, 2147483647LL)));
    return gained;
}

// Raises the difficulty rate after a clear win and leaves it alone otherwise. On a normal stage
// with 80 percent lift and one crystal use, x is 80 - 20 - 30 = 30 and the product 15; with both
// rates at 10 the new rate is (10 + 10 + 15) / 2 = 17.
void PlayerModel::adjustDifficult(bool win, bool boss, int liftPercent, int crystalUses) {
    if (!win) return;
    const int kind = boss ? 1 : 0;
    const int r0 = doc()->getDifficultRate(kind, 0);
    const int r1 = doc()->getDifficultRate(kind, 1);
    const int step = boss ? 20 : 30;
    const float factor = boss ? 5.0f : 0.5f;
    const int x = liftPercent - 20 - crystalUses * step;
    if (x <= 0) return;
    const float product = static_cast<float>(x) * factor;
    const int rate = (r0 + r1 + static_cast<int>(product)) / 2;
    // Both slots get the same rate, so the next call starts from equal values and adds half its
    // product.
    doc()->setDifficultRate(kind, 0, rate);
    doc()->setDifficultRate(kind, 1, rate);
}

int PlayerModel::adjustBattleLevel(bool win, int time, bool forfeited) {
    const int map = BattleModel::getInstance()->getMapId(false);
    // 64-bit: the capacity comes from the save file and may sit at the int
    // limit; it is held to the int range when stored.
    long long c = doc()->getBattleCapacity(map);
    const int level = doc()->getBattleLv(map);
    BattleInfoConfig* infos = BattleInfoConfig::getConfig();
    const BattleInfoConfigItem* row = infos->getItemByConfigId(level);
    if (!row) {
        eng::log("PlayerModel: no versus row for level %d of map %d", level, map);
        return 0;
    }
    const long long base = row->getBaseTime();
    // Capacity counts from the level's base time at least, so a stored value below it is lifted
    // before the change is computed.
    c = std::max(c, base);
    long long d = 0;
    if (!forfeited) {
        if (win) {
            // With time 100, capacity 40 and a parameter of 10 the change is 6, then held between
            // the win limits. The minimum is applied last, so it decides if the two limits
            // conflict.
            d = divide(time - c, row->getWinFixParam(), "win_fix_param");
            d = std::min<long long>(d, row->getWinMaxCup());
            d = std::max<long long>(d, row->getWinMinCup());
        } else {
            d = divide(time - c, row->getLoseFixParam(), "lose_fix_param");
            // Loss limits are stored as positive numbers and negated here. With limits 2 and 8, a
            // quotient of -12 becomes -8, and a quotient of 3 becomes -2.
            d = std::min(d, -static_cast<long long>(row->getLoseMinCup()));
            d = std::max(d, -static_cast<long long>(row->getLoseMaxCup()));
        }
    } else {
        // A forfeited battle has no meaningful time to compare, so the smallest win or loss
        // applies.
        d = win ? row->getWinMinCup() : -static_cast<long long>(row->getLoseMinCup());
    }
    // A loss stops at the level's base, and the returned change is the shortened one: base 100,
    // capacity 105 and -8 give -5.
    if (d < 0 && c + d < base) d = base - c;
    c += d;

    const BattleConfigItem* battle =
        BattleConfig::getConfig()->getItemByConfigId(BattleModel::getInstance()->getStageId(false));
    const BattleInfoConfigItem* next = infos->getItemByConfigId(level + 1);
    // The threshold comes from the current stage, the new base from the next level. The surplus
    // carries over: threshold 200, capacity 207 and next base 210 give 217. One battle raises the
    // level by one at most, and the returned change leaves this jump out.
    if (battle && next && c >= battle->getLvUpTime()) {
        doc()->setBattleLv(map, level + 1);
        c = next->getBaseTime() + (c - battle->getLvUpTime());
    }
    doc()->setBattleCapacity(map, clampToInt(c));
    return clampToInt(d);
}

// Cups are the level's base cups plus the capacity above its base time: base time 100, base cups
// 50 and capacity 120 give 70. A capacity below the base counts as the base.
int PlayerModel::getBattleCup(int level, int capacity) const {
    const BattleInfoConfigItem* row = BattleInfoConfig::getConfig()->getItemByConfigId(level);
    if (!row) return -1;
    return clampToInt(static_cast<long long>(std::max(capacity, row->getBaseTime())) + row->getBaseCup() -
                      row->getBaseTime());
}

int PlayerModel::getBattleCup() const {
    long long total = 0;
    for (int map = 1; map <= GameDocument::MAP_COUNT; ++map) {
        total += getBattleCup(doc()->getBattleLv(map), doc()->getBattleCapacity(map));
    }
    return clampToInt(total);
}

int PlayerModel::getBattleBaseTime(int level) const {
    const BattleInfoConfigItem* row = BattleInfoConfig::getConfig()->getItemByConfigId(level);
    return row ? row->getBaseTime() : -1;
}

// Relies on rows coming in ascending order of base cups, as it stops at the first one above
// `cups`. With base cups 0, 50 and 120, 60 cups answer the second row's id; 0 means even the first
// row is out of reach.
int PlayerModel::getBattleLvByCup(int cups) const {
    int level = 0;
    for (const BattleInfoConfigItem* row : BattleInfoConfig::getConfig()->getItems()) {
        if (row->getBaseCup() > cups) break;
        level = row->getConfigId();
    }
    return level;
}

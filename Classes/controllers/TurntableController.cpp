/*
 * Keeps the wheel's prizes in three parallel vectors and turns one random number into one prize
 * that can be paid once. init has to run before initData, which finds no threshold in an empty set
 * and leaves the wheel as it is. getResult puts the drawn prize aside, and takeReward pays it
 * through UserDataManager. A second draw before takeReward replaces the unpaid prize.
 */
#include "controllers/TurntableController.h"

#include <algorithm>

#include "Model/GameDocument.h"
#include "battle/RandomManager.h"
#include "config/SpinnerConfig.h"
#include "controllers/UserDataManager.h"
#include "engine/base/Log.h"

TurntableController* TurntableController::getInstance() {
    static TurntableController instance;
    return &instance;
}

void TurntableController::init() {
    _stages.clear();
    for (const SpinnerConfigItem* row : SpinnerConfig::getConfig()->getItems()) _stages.insert(row->getStage());
    // A threshold the table no longer has would leave the wheel without
    // prizes for good: start again from the player's stage.
    if (_currentStage != -1 && !_stages.count(_currentStage)) {
        _currentStage = -1;
        _items.clear();
        _nums.clear();
        _rates.clear();
    }
}

void TurntableController::initData() {
    const int stage = GameDocument::getInstance()->getStageId();
    int reached = -1;
    // The set runs in ascending order, so the last threshold passed is the highest one reached:
    // with thresholds 1, 10 and 30, stage 12 gives 10.
    for (int threshold : _stages) {
        if (threshold > stage) break;
        reached = threshold;
    }
    if (reached == _currentStage) return;
    // When the stage has dropped, max keeps the higher threshold, and the same set is read from
    // the table again.
    _currentStage = std::max(reached, _currentStage);
    _items.clear();
    _nums.clear();
    _rates.clear();
    for (const SpinnerConfigItem* row : SpinnerConfig::getConfig()->getItems()) {
        if (row->getStage() != _currentStage) continue;
        _items.push_back(row->getItemType());
        _nums.push_back(row->getItemNum());
        _rates.push_back(row->getRate());
    }
}

int TurntableController::getResult() {
    // Drawn before the empty check, so the game stream moves on by one number even without prizes.
    const int drawn = RandomManager::getGameNextInt(100);
    if (_items.empty()) {
        eng::log("TurntableController: no prizes on the wheel; nothing drawn");
        _lastIndex = -1;
        _lastItem = 0;
        _lastNum = 0;
        _unpaid = false;
        return 0;
    }
    int index = 0;
    long long sum = 0;
    bool found = false;
    for (size_t i = 0; i < _rates.size(); ++i) {
        sum += _rates[i];
        // Strict, because draws start at 0: with rates 50, 30 and 20, slot 0 takes 0 to 49, and a
        // draw of 79 stops at the sum 80, slot 1.
        if (sum > drawn) {
            index = static_cast<int>(i);
            found = true;
            break;
        }
    }
    if (!found) {
        // The wheel stops on the first slot, so that is the prize.
        eng::log("TurntableController: rates total %lld, below the drawn %d; the first prize is drawn", sum, drawn);
    }
    _lastIndex = index;
    _lastItem = _items[static_cast<size_t>(index)];
    _lastNum = _nums[static_cast<size_t>(index)];
    _unpaid = true;
    return index;
}

bool TurntableController::takeReward() {
    if (!_unpaid) {
        eng::log("TurntableController: no drawn prize waits to be paid");
        return false;
    }
    // Cleared before paying, so a call made during the payout finds nothing left to pay.
    _unpaid = false;
    UserDataManager* data = UserDataManager::getInstance();
    if (_lastItem == ITEM_COIN) {
        data->updateCoin(_lastNum, REWARD_REASON);
    } else if (_lastItem == ITEM_CRYSTAL) {
        data->updateCrystal(_lastNum, REWARD_REASON);
    } else {
        data->updateMaterial(_lastItem, _lastNum, REWARD_REASON);
        // Material changes are not saved by the facade.
        GameDocument::getInstance()->save(false);
    }
    return true;
}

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
    m_stages.clear();
    for (const SpinnerConfigItem* row : SpinnerConfig::getConfig()->getItems()) m_stages.insert(row->getStage());
    // A threshold the table no longer has would leave the wheel without
    // prizes for good: start again from the player's stage.
    if (m_currentStage != -1 && !m_stages.count(m_currentStage)) {
        m_currentStage = -1;
        m_items.clear();
        m_nums.clear();
        m_rates.clear();
    }
}

void TurntableController::initData() {
    const int stage = GameDocument::getInstance()->getStageId();
    int reached = -1;
    for (int threshold : m_stages) {
        if (threshold > stage) break;
        reached = threshold;
    }
    if (reached == m_currentStage) return;
    m_currentStage = std::max(reached, m_currentStage);
    m_items.clear();
    m_nums.clear();
    m_rates.clear();
    for (const SpinnerConfigItem* row : SpinnerConfig::getConfig()->getItems()) {
        if (row->getStage() != m_currentStage) continue;
        m_items.push_back(row->getItemType());
        m_nums.push_back(row->getItemNum());
        m_rates.push_back(row->getRate());
    }
}

int TurntableController::getResult() {
    const int drawn = RandomManager::getGameNextInt(100);
    if (m_items.empty()) {
        eng::log("TurntableController: no prizes on the wheel; nothing drawn");
        m_lastIndex = -1;
        m_lastItem = 0;
        m_lastNum = 0;
        m_unpaid = false;
        return 0;
    }
    int index = 0;
    long long sum = 0;
    bool found = false;
    for (size_t i = 0; i < m_rates.size(); ++i) {
        sum += m_rates[i];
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
    m_lastIndex = index;
    m_lastItem = m_items[static_cast<size_t>(index)];
    m_lastNum = m_nums[static_cast<size_t>(index)];
    m_unpaid = true;
    return index;
}

bool TurntableController::takeReward() {
    if (!m_unpaid) {
        eng::log("TurntableController: no drawn prize waits to be paid");
        return false;
    }
    m_unpaid = false;
    UserDataManager* data = UserDataManager::getInstance();
    if (m_lastItem == ITEM_COIN) {
        data->updateCoin(m_lastNum, REWARD_REASON);
    } else if (m_lastItem == ITEM_CRYSTAL) {
        data->updateCrystal(m_lastNum, REWARD_REASON);
    } else {
        data->updateMaterial(m_lastItem, m_lastNum, REWARD_REASON);
        // Material changes are not saved by the facade.
        GameDocument::getInstance()->save(false);
    }
    return true;
}

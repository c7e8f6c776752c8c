/*
 * Forwards game events to the Stats client, adding what the callers don't supply: the client key,
 * the player's stage and level, and the first-use flag. init hands over the address and the key.
 */
#include "services/StatisticsService.h"

#include <climits>
#include <cmath>

#include "Model/GameDocument.h"
#include "net/ServerConstants.h"
#include "stats/Stats.h"
#include "utils/Preferences.h"

void StatisticsService::init() {
    std::string key = Preferences::sharedPreferences()->getStringForKey(SETTING_CLIENT_KEY, DEFAULT_CLIENT_KEY);
    // The default above covers a missing setting; this line covers one stored as an empty text.
    if (key.empty()) key = DEFAULT_CLIENT_KEY;
    Stats::getInstance()->init(ServerConstants::STATISTICS_URL(), key, false);
}

void StatisticsService::login() { Stats::getInstance()->login(); }

void StatisticsService::onPause() { Stats::getInstance()->onPause(); }

void StatisticsService::onResume() { Stats::getInstance()->onResume(); }

void StatisticsService::stage(int stageId, int passed, int playTime, int firstPlay) {
    Stats::getInstance()->stage(stageId, passed, firstPlay, passed, playTime);
}

void StatisticsService::pay(const std::string& orderId, const std::string& productId, int price, int time, int) {
    GameDocument* doc = GameDocument::getInstance();
    Stats::getInstance()->pay(orderId, productId, price, time, 0, 0, doc->getStageId(), doc->getLevel());
}

void StatisticsService::itemUse(const std::string& item, int amount) {
    Preferences* settings = Preferences::sharedPreferences();
    const int count = settings->getIntForKey(item, 0);
    // The flag depends on the count before this use: from 0, an amount of 3 reports 1 and stores
    // 3, and the next use reports 0.
    Stats::getInstance()->use(item, amount, count == 0 ? 1 : 0);
    settings->setIntForKey(item, count + amount);
}

int StatisticsService::priceInCents(double storePrice) {
    if (!std::isfinite(storePrice)) return 0;
    const double cents = std::round(storePrice * 100.0);
    // The limits are tested before the cast, since converting an out-of-range double to int is
    // undefined.
    if (cents >= double(INT_MAX)) return INT_MAX;
    if (cents <= double(INT_MIN)) return INT_MIN;
    return int(cents);
}

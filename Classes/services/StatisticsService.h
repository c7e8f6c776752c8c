#pragma once
// The game's front to the statistics client: the launch sequence, pause and
// resume, the battle rules, the stamina popup and the purchase flow report
// through it. It holds no state of its own.
#include <string>

class StatisticsService {
public:
    StatisticsService() = delete;

    // Settings key of the statistics client key that signs every batch; the
    // built-in value stands when the setting is empty.
    static constexpr const char* SETTING_CLIENT_KEY = "statistics_client_key";
    static constexpr const char* DEFAULT_CLIENT_KEY = "qf7Lx2VmR9tWc4Hn8Z";

    // Starts the client against ServerConstants::STATISTICS_URL().
    static void init();
    static void login();
    static void onPause();
    static void onResume();
    // A normal stage: first pass is the same as passed.
    static void stage(int stageId, int passed, int playTime, int firstPlay);
    // A credited real-money purchase; `price` in cents (see priceInCents).
    // The player's stage and level come from the save document.
    static void pay(const std::string& orderId, const std::string& productId, int price, int time, int unused);
    // First use is 1 until the item's count in the settings store is above 0;
    // the count is kept under the item's own key.
    static void itemUse(const std::string& item, int amount);

    // A store price in cents, rounded (19.99 is 1999, not 1998); 0 for a
    // price that is not a number, held to the int range.
    static int priceInCents(double storePrice);
};

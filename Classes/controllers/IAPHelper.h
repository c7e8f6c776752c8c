#pragma once
// The store side of real-money purchases, shared by the shop and the gift
// packs: one purchase at a time, each started under its own order number
// (carried in the payload the store hands back), and each delivered order
// recorded in the save document in the same save as what it credits, so a
// success reported twice, or again after a restart, credits once. Also the
// free crystals the Java side reports. GL thread only.
#include <string>

class IAPHelper {
public:
    static constexpr const char* SETTINGS_FREE_CRYSTAL = "free_crystal";
    // The statuses of the store's report (nativePurchaseResult).
    static constexpr const char* RESULT_SUCCESS = "success";
    static constexpr const char* RESULT_FAILURE = "failure";
    static constexpr const char* RESULT_CANCEL = "cancel";

    // Starts a store purchase: false (nothing asked of the store) while
    // another purchase runs or for an empty product id. The payload is a
    // JSON object with "order" and, when withExtra, "extra".
    static bool startPurchase(const std::string& productId, bool withExtra, int extra);
    static bool isPurchasing();

    // The store's report on a purchase. A success delivers it (deliver); a
    // failure or a cancel only ends the running purchase.
    static void onPurchaseResult(const std::string& status, const std::string& productId, const std::string& payload);
    // Credits a completed purchase once, as one save: false when its order
    // is unknown or already delivered, or the product id is not one we sell.
    static bool deliver(const std::string& productId, const std::string& payload);

    // total: the running count (decimal text) of free crystals the Java side
    // has granted; what is above the count already credited is credited.
    static void verifyFreeCrystal(const std::string& total);

    // Test support only: no purchase running.
    static void resetForTests();
};

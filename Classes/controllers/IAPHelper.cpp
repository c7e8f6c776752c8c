/*
 * Runs a store purchase from request to credit. startPurchase reserves an order number and sends
 * it out in the payload; onPurchaseResult ends the wait and, on success, deliver splits the
 * product id, checks the order and hands the key to GiftpackController or ShopController. The
 * purchasing flag lives only in memory, while order numbers and delivered orders live in the
 * document.
 */
#include "controllers/IAPHelper.h"

#include <cctype>
#include <charconv>

#include "Model/GameDocument.h"
#include "controllers/GiftpackController.h"
#include "controllers/ShopController.h"
#include "controllers/UserDataManager.h"
#include "engine/base/Log.h"
#include "net/JSONHelper.h"
#include "utils/AndroidAppJniUtil.h"
#include "utils/JSONNode.h"
#include "utils/JSONWriter.h"
#include "utils/Preferences.h"

namespace {
bool purchasing = false;

constexpr const char* GIFTPACK_PREFIX = "giftpack_";

bool isShopKey(const std::string& key) {
    return key == ShopController::KEY_COIN || key == ShopController::KEY_EXTRA_COIN ||
           key == ShopController::KEY_CRYSTAL || key == ShopController::KEY_EXTRA_CRYSTAL ||
           key == ShopController::KEY_BOWSPRITE;
}
bool isGiftpackKey(const std::string& key) {
    return key == GiftpackController::KEY_BOW || key == GiftpackController::KEY_MATERIAL ||
           key == GiftpackController::KEY_CRYSTAL;
}
}  // namespace

bool IAPHelper::startPurchase(const std::string& productId, bool withExtra, int extra) {
    if (productId.empty() || purchasing) return false;
    GameDocument* doc = GameDocument::getInstance();
    const int order = doc->getNextOrder();
    // Kept before the store is asked, so that an order the store reports
    // after a restart never shares its number with a later one.
    doc->setNextOrder(order + 1);
    doc->save(false);
    std::string payload;
    JSONWriter out(payload);
    out.beginObject();
    if (withExtra) out.member("extra", extra);
    out.member("order", order);
    out.endObject();
    // Raised before the call, so that a result reported from within it would still find the flag
    // to clear.
    purchasing = true;
    if (!AndroidAppJniUtil::purchaseItem(productId, payload)) {
        // No store to answer: the purchase never began.
        purchasing = false;
        return false;
    }
    return true;
}

bool IAPHelper::isPurchasing() {
    return purchasing;
}

void IAPHelper::onPurchaseResult(const std::string& status, const std::string& productId, const std::string& payload) {
    // Any status ends the wait. Clearing comes before delivery, so listeners to the success event
    // already see no purchase running.
    purchasing = false;
    if (status == RESULT_SUCCESS) {
        deliver(productId, payload);
    } else if (status != RESULT_FAILURE && status != RESULT_CANCEL) {
        eng::log("IAPHelper: unknown purchase status '%s' for '%s'", status.c_str(), productId.c_str());
    }
}

bool IAPHelper::deliver(const std::string& productId, const std::string& payload) {
    if (productId.size() < 3) return false;
    // The last two characters are cut off: coin12 gives the key coin with digits 1 and 2. In
    // giftpack_bow they are o and w, which are no digits, so both numbers become 0.
    const std::string key = productId.substr(0, productId.size() - 2);
    const char c1 = productId[productId.size() - 2];
    const char c2 = productId[productId.size() - 1];
    // isdigit needs an unsigned char value; a negative char would be undefined behaviour.
    const bool digits = std::isdigit(static_cast<unsigned char>(c1)) && std::isdigit(static_cast<unsigned char>(c2));
    const int d1 = digits ? c1 - '0' : 0;
    const int d2 = digits ? c2 - '0' : 0;
    const bool giftpack = key.rfind(GIFTPACK_PREFIX, 0) == 0;
    // The shop's amounts come from the digits; the gift packs' do not
    // ("giftpack_bow" arrives as "giftpack_b").
    if (giftpack ? !isGiftpackKey(key) : (!isShopKey(key) || !digits)) {
        eng::log("IAPHelper: product id '%s' is not ours", productId.c_str());
        return false;
    }
    JSONNode node;
    // Stays 0 when the payload is empty or does not parse, and 0 is refused below.
    int order = 0;
    if (!payload.empty() && JSONNode::parse(payload, node) && node.type() == JSON_NODE)
        order = JSONHelper::optInt(node, "order", 0);
    GameDocument* doc = GameDocument::getInstance();
    // The presence of the key is what marks an order as done; the stored value is not looked at.
    auto& delivered = doc->getDeliveredOrders();
    // An order above the next number is still credited: the save that kept
    // the number may have failed before the store took the money.
    if (order <= 0 || delivered.count(order)) {
        eng::log("IAPHelper: order %d of '%s' not delivered (unknown or done)", order, productId.c_str());
        return false;
    }
    {
        // The order's record and everything it credits reach the disk together.
        GameDocument::SaveBatch batch;
        delivered[order] = true;
        // With 5 as the next number, a report of order 8 moves it to 9. Otherwise 8 would be
        // handed out again and that later purchase refused as already delivered.
        if (order >= doc->getNextOrder()) doc->setNextOrder(order + 1);
        if (giftpack) {
            GiftpackController::getInstance()->verifyPurchase(key, d1, d2);
        } else {
            ShopController::getInstance()->verifyItem(key, d1, d2, payload);
        }
        doc->save(false);
    }
    return true;
}

void IAPHelper::verifyFreeCrystal(const std::string& total) {
    int value = 0;
    const char* begin = total.data();
    const char* end = begin + total.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole text must be a number that fits an int: empty text, 12a, a leading plus or blank,
    // and an overflow are all refused.
    if (ec != std::errc() || ptr != end) {
        eng::log("IAPHelper: free crystal total '%s' is not a number", total.c_str());
        return;
    }
    Preferences* settings = Preferences::sharedPreferences();
    const int stored = settings->getIntForKey(SETTINGS_FREE_CRYSTAL, 0);
    if (value <= stored) return;
    // With 30 stored, a total of 50 credits 20; the same or a lower total has already returned
    // above.
    UserDataManager::getInstance()->updateCrystal(value - stored, 0);
    settings->setIntForKey(SETTINGS_FREE_CRYSTAL, value);
}

void IAPHelper::resetForTests() {
    purchasing = false;
}

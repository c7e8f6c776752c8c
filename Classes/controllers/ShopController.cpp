/*
 * Builds the shop's goods from its table and credits what the store sold. _items owns the ShopItem
 * objects; the tab lists and the material list only borrow the pointers. init must run first,
 * since it fills these and calls update for the stage-based amounts. A sale goes out through
 * getPurchaseItemId and IAPHelper, and comes back to verifyItem as a key and two digits.
 */
#include "controllers/ShopController.h"

#include <ctime>
#include <vector>

#include "Model/GameDocument.h"
#include "battle/RandomManager.h"
#include "common/Constants.h"
#include "config/ShopItemConfig.h"
#include "controllers/GameController.h"
#include "controllers/IAPHelper.h"
#include "controllers/UserDataManager.h"
#include "engine/scene/Director.h"
#include "engine/event/EventDispatcher.h"
#include "net/JSONHelper.h"
#include "net/RequestController.h"
#include "services/CommonServerService.h"
#include "utils/JSONNode.h"
#include "utils/LocalTime.h"

namespace {
// Rows are the tier, columns the pack number less one: tier 1, pack 3 gives 105000.
constexpr int COINS[3][3] = {{5000, 15000, 35000}, {15000, 45000, 105000}, {30000, 90000, 210000}};
constexpr int CRYSTALS[3] = {20, 60, 200};
constexpr int MATERIAL_TAB = 3;
constexpr int NAMED_BY_NUMBER_TAB = 1;

// The amount with the discount's extra percent, in single precision.
int withExtra(int amount, int extra) {
    const float a = static_cast<float>(amount);
    // An extra of 20 makes 15000 into 18000. The fraction is dropped: 20 with an extra of 33 is
    // 26.6 and gives 26.
    return static_cast<int>(a + a * static_cast<float>(extra) / 100.f);
}
}  // namespace

ShopController* ShopController::getInstance() {
    static ShopController instance;
    return &instance;
}

ShopController::~ShopController() {
    clear();
}

void ShopController::clear() {
    // Only _items may delete, as the other containers hold the same pointers; all are emptied
    // together so that none keeps a dangling one. Pointers that callers took from getShopItem die
    // here too.
    for (auto& [id, item] : _items) delete item;
    _items.clear();
    _itemsByTab.clear();
    _materialItems.clear();
}

void ShopController::init() {
    clear();
    for (ShopItemConfigItem* row : ShopItemConfig::getConfig()->getItems()) {
        if (!row) continue;
        auto* item = new ShopItem();
        item->id = row->getConfigId();
        item->itemType = row->getItemType();
        item->tab = row->getTab();
        item->name = row->getNameEn();
        item->description = row->getDesEn();
        item->number = row->getNumber();
        item->priceType = row->getPriceType();
        item->price = row->getPrice();
        auto [at, added] = _items.emplace(item->id, item);
        if (!added) {
            // A repeated id: the first row stands, as for every table lookup.
            delete item;
            continue;
        }
        _itemsByTab[item->tab].push_back(item);
    }
    update();
    // The saved selection is rebuilt by id; an id the table does not hold is skipped.
    for (const auto& [id, kept] : GameDocument::getInstance()->getShopItems()) {
        if (ShopItem* item = getShopItem(id)) _materialItems.push_back(item);
    }
}

void ShopController::update() {
    const int stage = GameDocument::getInstance()->getStageId();
    // Stages 100 and 200 still belong to the lower tier: 100 gives 0, 101 and 200 give 1, 201
    // gives 2.
    _tier = stage <= 100 ? 0 : (stage <= 200 ? 1 : 2);
    for (auto& [id, item] : _items) {
        ShopItemConfigItem* row = ShopItemConfig::getConfig()->getItemByConfigId(id);
        if (!row) continue;
        item->number = _tier == 0 ? row->getNumber() : (_tier == 1 ? row->getNumber100() : row->getNumber200());
        if (item->tab == NAMED_BY_NUMBER_TAB) item->name = std::to_string(item->number);
    }
    checkWeekend();
}

void ShopController::refresh() {
    auto& kept = GameDocument::getInstance()->getShopItems();
    kept.clear();
    auto tab = _itemsByTab.find(MATERIAL_TAB);
    if (tab == _itemsByTab.end()) return;
    _materialItems.clear();
    std::vector<ShopItem*> goods(tab->second.begin(), tab->second.end());
    // Takes two different goods from each run of four. With end at 7, picks 1 and 3 are goods 6
    // and 4. A last run of fewer than four is left out, and starting at 3 keeps the unsigned index
    // from wrapping.
    for (size_t end = 3; end < goods.size(); end += 4) {
        const int a = RandomManager::getGameNextInt(4);
        int b = RandomManager::getGameNextInt(4);
        while (b == a) b = RandomManager::getGameNextInt(4);
        for (int pick : {a, b}) {
            ShopItem* item = goods[end - static_cast<size_t>(pick)];
            // An amount of 0 is passed over without a new draw, so a run may give fewer than two.
            if (item->number == 0) continue;
            _materialItems.push_back(item);
            kept[item->id] = true;
        }
    }
}

int ShopController::getItemRefreshLeftDuration() const {
    const int u = GameDocument::getInstance()->getShopItemUpdateTime();
    const int s = RequestController::getInstance()->getServerTime();
    if (s - u < Constants::SHOP_ITEM_RECOVER_TIME) return Constants::SHOP_ITEM_RECOVER_TIME + u - s;
    return 0;
}

void ShopController::checkRefresh() {
    // A due refresh does not move the document's update time, so later calls draw again until that
    // time is set.
    if (getItemRefreshLeftDuration() == 0) refresh();
}

bool ShopController::isWeekendAt(long long time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    if (!localtime_r(&t, &local)) return false;
    // tm_wday counts from Sunday as 0, so 5 is Friday and 1 is Monday.
    switch (local.tm_wday) {
        case 5: return local.tm_hour >= 18;
        case 6:
        case 0: return true;
        case 1: return local.tm_hour <= 1;
        default: return false;
    }
}

void ShopController::checkWeekend() {
    _weekend = isWeekendAt(LocalTime::getInstance()->getCurrentTime());
}

ShopItem* ShopController::getShopItem(int id) const {
    auto it = _items.find(id);
    return it == _items.end() ? nullptr : it->second;
}

std::list<ShopItem*> ShopController::getShopItemsByTab(int tab) const {
    auto it = _itemsByTab.find(tab);
    return it == _itemsByTab.end() ? std::list<ShopItem*>() : it->second;
}

std::string ShopController::getPurchaseItemId(int id) const {
    const bool discount = CommonServerService::getInstance()->isInDiscount();
    const int rest = id % 100;
    if (id == 101 || id == 103 || id == 105) {
        // Ids 101, 103 and 105 become packs 1, 2 and 3: at tier 1, 103 is coin12. The tier in the
        // id fixes the amount at purchase, even if the player moves up before delivery.
        return std::string(discount ? KEY_EXTRA_COIN : KEY_COIN) + std::to_string(_tier) + std::to_string(rest / 2 + 1);
    }
    if (id == 102 || id == 104 || id == 106) {
        // Crystal amounts have no tier, so a 0 fills the first digit: 104 is crystal02.
        return std::string(discount ? KEY_EXTRA_CRYSTAL : KEY_CRYSTAL) + "0" + std::to_string(rest / 2);
    }
    if (id >= 201 && id <= 204) return std::string(KEY_BOWSPRITE) + "0" + std::to_string(rest);
    return std::string();
}

bool ShopController::purchaseItem(int id) {
    const std::string product = getPurchaseItemId(id);
    if (product.empty()) return false;
    CommonServerService* server = CommonServerService::getInstance();
    // The percentage travels in the payload, so the bonus holds even when the discount has ended
    // by delivery.
    const bool discount = server->isInDiscount();
    return IAPHelper::startPurchase(product, discount, server->getDiscountExtra());
}

int ShopController::coinAmount(int tier, int k) {
    // Digits out of range give 0 rather than read past the table.
    if (tier < 0 || tier > 2 || k < 1 || k > 3) return 0;
    return COINS[tier][k - 1];
}

int ShopController::crystalAmount(int k) {
    return k < 1 || k > 3 ? 0 : CRYSTALS[k - 1];
}

void ShopController::verifyItem(const std::string& key, int tier, int k, const std::string& payload) {
    int extra = 0;
    JSONNode node;
    if (!payload.empty() && JSONNode::parse(payload, node) && node.type() == JSON_NODE)
        extra = JSONHelper::optInt(node, "extra", 0);
    UserDataManager* user = UserDataManager::getInstance();
    if (key == KEY_COIN || key == KEY_EXTRA_COIN) {
        int amount = coinAmount(tier, k);
        if (key == KEY_EXTRA_COIN) amount = withExtra(amount, extra);
        user->updateCoin(amount, 6);
    } else if (key == KEY_CRYSTAL || key == KEY_EXTRA_CRYSTAL) {
        int amount = crystalAmount(k);
        if (key == KEY_EXTRA_CRYSTAL) amount = withExtra(amount, extra);
        user->updateCrystal(amount, 6);
    } else if (key == KEY_BOWSPRITE) {
        // Packs 1 to 4 unlock souls 11 to 14.
        user->unlockSoul(k + 10);
    }
    GameController::getInstance()->uploadDocument();
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Constants::EVENT_PURCHASE_SUCCESS);
}

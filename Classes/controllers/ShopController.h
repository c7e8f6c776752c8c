#pragma once
// The shop's goods (from the "shop_item" table, grouped by tab, amounts by
// the player's progress), the refreshed material goods, the weekend flag,
// and the store purchases of coin, crystal and bow-soul packs with their
// delivery.
#include <list>
#include <map>
#include <string>

struct ShopItem {
    int id = 0;
    int itemType = 0;
    int tab = 0;
    std::string name;
    std::string description;
    int number = 0;
    int priceType = 0;
    std::string price;
};

class ShopController {
public:
    static constexpr const char* KEY_COIN = "coin";
    static constexpr const char* KEY_CRYSTAL = "crystal";
    static constexpr const char* KEY_EXTRA_COIN = "extra_coin";
    static constexpr const char* KEY_EXTRA_CRYSTAL = "extra_crystal";
    static constexpr const char* KEY_BOWSPRITE = "bow_sprite";

    static ShopController* getInstance();
    ShopController(const ShopController&) = delete;
    ShopController& operator=(const ShopController&) = delete;

    // Builds the goods from the table (again: earlier goods are dropped).
    void init();
    // Tier and amounts by the document's stage, then the weekend flag.
    void update();
    // A new selection of material goods (the document is not saved).
    void refresh();
    int getItemRefreshLeftDuration() const;
    void checkRefresh();

    void checkWeekend();
    bool isWeekend() const { return _weekend; }
    bool isWeekendPopup() const { return _weekendPopup; }
    void setWeekendPopup(bool shown) { _weekendPopup = shown; }
    // Friday 18:00 to Monday 01:59 (local time of the given clock reading).
    static bool isWeekendAt(long long time);

    ShopItem* getShopItem(int id) const;
    std::list<ShopItem*> getShopItemsByTab(int tab) const;
    const std::list<ShopItem*>& getShopMaterialItems() const { return _materialItems; }
    int getTier() const { return _tier; }

    // The store's product id of a good; empty for goods the store does not sell.
    std::string getPurchaseItemId(int id) const;
    // Starts the store purchase of a good; false when the good is not sold
    // through the store or another purchase is still running.
    bool purchaseItem(int id);
    // Credits a completed purchase (key and the two digits of its product
    // id, the payload the purchase was started with). The caller makes it
    // one save (IAPHelper).
    void verifyItem(const std::string& key, int tier, int k, const std::string& payload);

    static int coinAmount(int tier, int k);
    static int crystalAmount(int k);

private:
    ShopController() = default;
    ~ShopController();
    void clear();

    std::map<int, ShopItem*> _items;
    std::map<int, std::list<ShopItem*>> _itemsByTab;
    std::list<ShopItem*> _materialItems;
    int _tier = 0;
    bool _weekend = false;
    bool _weekendPopup = false;
};

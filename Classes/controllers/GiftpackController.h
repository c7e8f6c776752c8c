#pragma once
// The timed gift-pack offers: the bow pack on its own daily cycle, and the
// crystal and material packs taking turns in one cycle whose pauses grow
// while the player does not buy; their contents and prices by stage from
// the "gift_pack_new" table, their store purchase and delivery.
#include <map>
#include <string>

class GiftPackNewConfigItem;

class GiftpackController {
public:
    static constexpr const char* PURCHASE_BOW = "giftpack_bow";
    static constexpr const char* PURCHASE_MATERIAL = "giftpack_material";
    static constexpr const char* PURCHASE_CRYSTAL = "giftpack_crystal";
    static constexpr const char* KEY_BOW = "giftpack_b";
    static constexpr const char* KEY_MATERIAL = "giftpack_material";
    static constexpr const char* KEY_CRYSTAL = "giftpack_crystal";
    // Pack kinds.
    static constexpr int PACK_BOW = 1;
    static constexpr int PACK_CRYSTAL = 2;
    static constexpr int PACK_MATERIAL = 3;

    static GiftpackController* getInstance();
    GiftpackController(const GiftpackController&) = delete;
    GiftpackController& operator=(const GiftpackController&) = delete;

    // May start a new offer (and save).
    bool isPackAvailable(int kind);
    int getPackDisappearTime() const;
    int getBowpackDisappearTime() const;
    // type 1 crystal pack, 2 material pack (the table's types).
    GiftPackNewConfigItem* getConfigItem(int type) const;
    int getCoin() const;
    int getCrystal() const;
    std::string getPrice(int kind) const;
    // A new map (the caller deletes it), none without a row.
    std::map<int, int>* getMaterialItems() const;
    std::string getPurchaseItemId(const std::string& purchaseKey) const;
    // Starts the store purchase; false when the key is not a pack's or a
    // purchase is still running.
    bool purchase(const std::string& purchaseKey);
    // Credits a completed purchase; the digits are not used. The caller
    // makes it one save (IAPHelper).
    void verifyPurchase(const std::string& key, int first, int second);

    bool isBowpackPopup() const { return _bowpackPopup; }
    void setBowpackPopup(bool shown) { _bowpackPopup = shown; }
    bool isOtherpackPopup() const { return _otherpackPopup; }
    void setOtherpackPopup(bool shown) { _otherpackPopup = shown; }

private:
    GiftpackController() = default;
    void purchaseBookkeeping();

    bool _bowpackPopup = false;
    bool _otherpackPopup = false;
};

#pragma once
// The rows of the shop's goods grid: RechargeGoodsItem for the coin and
// crystal packs, WeaponGoodsItem for the bow-soul packs. Each shows one
// ShopItem (picture, amount, description, price), a buy button that starts
// the store purchase through ShopController, and the ad-free badge; the
// recharge row also shows the running discount's bonus. Both follow
// "event_purchase_success".
#include "engine/ui/TableView.h"

struct ShopItem;
class LabelEx;
namespace eng {
class EventListenerCustom;
class MenuItemSprite;
class Scale9Sprite;
class Sprite;
}  // namespace eng

// What both rows share: the build, the picture and the purchase.
class GoodsItem : public eng::TableViewCell {
public:
    static constexpr float HEIGHT = 158.f;
    // The picture's box, the bow souls' ids and their animation set.
    static constexpr float ICON_SIZE = 140.f;
    static constexpr int FIRST_SOUL_GOODS = 201, LAST_SOUL_GOODS = 204;

    using eng::TableViewCell::init;
    virtual bool init(float width);
    virtual bool initBackground();
    virtual bool initLabels();
    virtual bool initItems();
    virtual bool initButtons();
    virtual void layout();

    virtual void loadData(const ShopItem* item) = 0;
    // A 140 x 140 node with the goods' picture centred: the looping bow
    // soul for ids 201 to 204, else the goods icon.
    eng::Node* getIconSprite(int id);
    void onBuyCallback();
    void onDetailCallback() {}
    virtual void onPurchaseSuccess();

    const ShopItem* getItem() const { return _item; }
    eng::Node* getIcon() const { return _icon; }
    eng::Node* getIconHolder() const { return _iconHolder; }
    eng::Scale9Sprite* getFlag() const { return _flag; }
    eng::Sprite* getDiscountCorner() const { return _discountCorner; }
    LabelEx* getAmountLabel() const { return _amountLabel; }
    LabelEx* getDescriptionLabel() const { return _descriptionLabel; }
    LabelEx* getPriceLabel() const { return _priceLabel; }
    LabelEx* getCornerLabel() const { return _cornerLabel; }
    eng::Sprite* getCurrencyIcon() const { return _currencyIcon; }
    eng::Sprite* getAdFreeBadge() const { return _adFree; }
    eng::MenuItemSprite* getBuyButton() const { return _buyButton; }

protected:
    GoodsItem() = default;
    ~GoodsItem() override;

    // Keeps the item, puts its picture in the holder and fills the amount,
    // description, price and currency icon.
    void showItem(const ShopItem* item);
    void updateAdFree();
    void listenToPurchases();
    // Shrinks a label that would pass the flag's free room (long names,
    // large amounts) so it never runs under the badge or out of the row.
    void fitToFlag(eng::Node* first, eng::Node* second);

    float _width = 0.f;
    eng::Scale9Sprite* _background = nullptr;
    eng::Scale9Sprite* _flag = nullptr;
    eng::Sprite* _discountCorner = nullptr;
    eng::Node* _icon = nullptr;
    LabelEx* _cornerLabel = nullptr;
    LabelEx* _amountLabel = nullptr;
    LabelEx* _descriptionLabel = nullptr;
    LabelEx* _priceLabel = nullptr;
    eng::Sprite* _currencyIcon = nullptr;
    eng::Sprite* _adFree = nullptr;
    eng::MenuItemSprite* _buyButton = nullptr;
    LabelEx* _buyLabel = nullptr;
    eng::Node* _iconHolder = nullptr;
    eng::Scale9Sprite* _iconFrame = nullptr;
    const ShopItem* _item = nullptr;
    eng::EventListenerCustom* _listener = nullptr;
    bool _soulsLoaded = false;
};

class RechargeGoodsItem : public GoodsItem {
public:
    static RechargeGoodsItem* create(float width);
    bool initLabels() override;
    bool initItems() override;
    bool initButtons() override;
    void layout() override;
    void loadData(const ShopItem* item) override;

    LabelEx* getBonusLabel() const { return _bonusLabel; }

protected:
    RechargeGoodsItem() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    LabelEx* _bonusLabel = nullptr;
};

class WeaponGoodsItem : public GoodsItem {
public:
    static WeaponGoodsItem* create(float width);
    bool init(float width) override;
    bool initBackground() override;
    bool initLabels() override;
    void layout() override;
    void loadData(const ShopItem* item) override;
    void onPurchaseSuccess() override;

    eng::Sprite* getEquippedMark() const { return _equippedMark; }

protected:
    WeaponGoodsItem() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::Sprite* _equippedMark = nullptr;
};

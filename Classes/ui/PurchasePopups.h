#pragma once
// Windows that make up for what is missing. MaterialBuyPopup buys the
// missing pieces of one material with crystals; VariousMaterialBuyPopup
// buys every missing material of an action at once, or opens the shop when
// the crystals do not suffice; CoinNotEnoughPopup says that coins or
// crystals are short and offers the shop. A purchase is one save of the
// document; both material popups then announce "dataupdate_material".
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "ui/PopupWnd.h"

namespace eng {
class MenuItem;
}
class LabelEx;
class MaterialItem;
class MaterialNeedItem;
class PriceNode;

class MaterialBuyPopup : public PopupWnd {
public:
    static MaterialBuyPopup* create(int id, int have, int need);
    bool init() override;
    void layout() override;
    virtual bool initBackground();
    virtual bool initLabels();
    virtual bool initButtons();
    virtual bool initItems();
    void onBuyCallback();
    void onClose();

    int getTotalPrice() const { return _totalPrice; }
    int getMissing() const { return _missing; }
    PriceNode* getPriceNode() const { return _priceNode; }
    eng::MenuItem* getBuyButton() const { return _buyBtn; }

protected:
    MaterialBuyPopup(int id, int have, int need);
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    PriceNode* _priceNode = nullptr;
    eng::MenuItem* _buyBtn = nullptr;
    int _id = 0;
    int _have = 0;
    int _need = 0;
    int _totalPrice = 0;
    int _missing = 0;
    LabelEx* _label = nullptr;
    MaterialItem* _item = nullptr;
};

class VariousMaterialBuyPopup : public PopupWnd {
public:
    // ids[i] is needed needs[i] times.
    static VariousMaterialBuyPopup* create(int* ids, int* needs, int count);
    bool init() override;
    void layout() override;
    virtual bool initBackground();
    virtual bool initLabels();
    virtual bool initButtons();
    virtual bool initItems();
    void onBuyCallback();
    void onClose();

    int getTotalPrice() const { return _totalPrice; }
    const std::vector<std::pair<int, int>>& getMissing() const { return _missing; }
    const std::vector<MaterialItem*>& getItems() const { return _items; }
    PriceNode* getPriceNode() const { return _priceNode; }
    eng::MenuItem* getBuyButton() const { return _buyBtn; }

protected:
    VariousMaterialBuyPopup(int* ids, int* needs, int count);
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    PriceNode* _priceNode = nullptr;
    eng::MenuItem* _buyBtn = nullptr;
    std::vector<std::pair<int, int>> _requested;
    std::vector<std::pair<int, int>> _missing;
    std::vector<MaterialItem*> _items;
    int _totalPrice = 0;
    LabelEx* _label = nullptr;
};

class CoinNotEnoughPopup : public PopupWnd {
public:
    // kind 0 coins, any other crystals.
    static CoinNotEnoughPopup* create(int kind);
    bool init() override;
    void layout() override;
    void onCloseCallback() override;
    virtual bool initBackground();
    virtual bool initLabels();
    virtual bool initButtons();
    virtual bool initItems();
    void onShopCallback();

    LabelEx* getMessage() const { return _message; }
    MaterialNeedItem* getNeedItem() const { return _needItem; }
    eng::MenuItem* getShopButton() const { return _shopBtn; }

protected:
    explicit CoinNotEnoughPopup(int kind) : _kind(kind) {}
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    int _kind = 0;
    LabelEx* _message = nullptr;
    MaterialNeedItem* _needItem = nullptr;
    eng::MenuItem* _shopBtn = nullptr;
};

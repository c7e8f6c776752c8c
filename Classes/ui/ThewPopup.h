#pragma once
// The refill offer of one stamina kind: the kind's icon and the offer's text
// in an inner panel, a buy button with the price of 10 crystals. With
// enough crystals the kind is refilled to its maximum; with too few the shop
// opens instead.
#include "ui/PopupWnd.h"

namespace eng {
class MenuItem;
class Scale9Sprite;
class Sprite;
}  // namespace eng
class LabelEx;
class PriceNode;

class ThewPopup : public PopupWnd {
public:
    static constexpr int PRICE = 10;
    static constexpr float WIDTH = 408.f, HEIGHT = 274.f;

    static ThewPopup* create(int kind);
    using PopupWnd::init;
    virtual bool init(int kind);
    virtual bool initBackground();
    virtual bool initButtons();
    virtual bool initLabels();
    virtual bool initItems();
    void layout() override;

    void loadData();
    void onPriceCallback();

    int getKind() const { return _kind; }
    bool isEnough() const { return _enough; }
    PriceNode* getPriceNode() const { return _price; }
    eng::MenuItem* getBuyButton() const { return _buyBtn; }

protected:
    ThewPopup() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    int _kind = 0;
    eng::Scale9Sprite* _panel = nullptr;
    eng::Sprite* _picture = nullptr;
    eng::Sprite* _icon = nullptr;
    LabelEx* _text = nullptr;
    eng::MenuItem* _buyBtn = nullptr;
    PriceNode* _price = nullptr;
    bool _enough = false;
};

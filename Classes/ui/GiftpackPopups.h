#pragma once
// The offer popups: the bow, crystal and material gift packs and the
// discount poster. Each is one picture with a close square in it; a tap
// anywhere else on the picture buys (the packs: a real-money purchase
// through GiftpackController::purchase; the poster: the shop's recharge
// page), a tap on the close square or outside the picture closes. The gift
// packs count down the time left of their offer.
#include <string>

#include "engine/base/Geometry.h"
#include "ui/PopupNode.h"

namespace eng {
class Sprite;
}
class LabelEx;

// The shape the four share.
class OfferPopup : public PopupNode {
public:
    enum TouchState { NONE = -1, BUY = 0, CLOSE = 1 };

    virtual void onCloseCallback();
    virtual void onBuyCallback();
    virtual void onClose();
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;

    // BUY or CLOSE for a point in the popup's space.
    int classify(const eng::Vec2& point) const;
    eng::Sprite* getBackground() const { return _background; }
    const eng::Rect& getCloseRect() const { return _closeRect; }
    // The close square's centre in world space.
    eng::Vec2 getCloseCentre() const;

protected:
    OfferPopup() = default;
    // The background picture, the popup's size and the close square.
    bool initBackground(const std::string& picture, const eng::Rect& closeRect);
    // The countdown label of the gift packs.
    LabelEx* createCountdown(int fontSize);

    eng::Sprite* _background = nullptr;
    eng::Rect _closeRect;
    int _touchState = NONE;
};

class GiftpackBowPopup : public OfferPopup {
public:
    static constexpr int ITEMS = 5;
    static GiftpackBowPopup* create();
    bool init() override;
    void onBuyCallback() override;
    void update(float dt) override;
    eng::Node* getItemNode(int i) const { return _items[i]; }
    LabelEx* getCountdown() const { return _countdown; }

protected:
    GiftpackBowPopup() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    eng::Node* createItemNode(int i);

    eng::Node* _items[ITEMS] = {};
    LabelEx* _countdown = nullptr;
};

class GiftpackCrystalPopup : public OfferPopup {
public:
    static GiftpackCrystalPopup* create();
    bool init() override;
    void onBuyCallback() override;
    void update(float dt) override;
    eng::Sprite* getAdFreeBadge() const { return _adFree; }
    LabelEx* getPriceLabel() const { return _price; }
    LabelEx* getCoinLabel() const { return _coinLabel; }
    LabelEx* getCrystalLabel() const { return _crystalLabel; }
    LabelEx* getCountdown() const { return _countdown; }

protected:
    GiftpackCrystalPopup() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    eng::Node* createItemNode(bool coin, int count, LabelEx*& label);

    eng::Sprite* _adFree = nullptr;
    LabelEx* _price = nullptr;
    LabelEx* _coinLabel = nullptr;
    LabelEx* _crystalLabel = nullptr;
    LabelEx* _countdown = nullptr;
};

class GiftpackMaterialPopup : public OfferPopup {
public:
    static constexpr int MATERIALS = 4;
    static GiftpackMaterialPopup* create();
    bool init() override;
    void onBuyCallback() override;
    void update(float dt) override;
    eng::Sprite* getAdFreeBadge() const { return _adFree; }
    eng::Sprite* getIcon(int i) const { return _icons[i]; }
    LabelEx* getCountLabel(int i) const { return _counts[i]; }
    LabelEx* getPriceLabel() const { return _price; }
    LabelEx* getCountdown() const { return _countdown; }

protected:
    GiftpackMaterialPopup() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::Sprite* _adFree = nullptr;
    eng::Sprite* _icons[MATERIALS] = {};
    LabelEx* _counts[MATERIALS] = {};
    LabelEx* _price = nullptr;
    LabelEx* _countdown = nullptr;
};

// The discount poster the server named; no popup without one.
class ShopWeekendPopup : public OfferPopup {
public:
    static ShopWeekendPopup* create();
    bool init() override;
    void onBuyCallback() override;
    void onClose() override;

protected:
    ShopWeekendPopup() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
};

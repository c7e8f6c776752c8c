#pragma once
// The common frame of the upgrade popups: a dialog with one action button at
// the bottom, a price on it and a hidden evolve caption, and a fixed order in
// which a subclass builds its content. UpgradeAttributeNode is an attribute
// row of those popups: a bar of the current value against the maximum over a
// blinking green preview of the next, the value and a green gain.
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "ui/PopupDialog.h"

namespace eng {
class EventCustom;
class EventListenerCustom;
class MenuItemSprite;
class ProgressTimer;
class Scale9Sprite;
class Sprite;
}  // namespace eng
class LabelEx;
class PriceNode;

// The data of "event_weapon_upgrade": 0 when the upgrade went through, else
// the message to show.
struct WeaponUpgradeResponse {
    int code = 0;
    std::string message;
};

class UpgradePopup : public PopupDialog {
public:
    bool init() override;
    void layout() override;
    virtual bool initBackground();
    virtual bool initButtons();
    virtual bool initLabels();
    virtual bool initItems();
    virtual void onUpgradeCallback() = 0;
    // "event_weapon_upgrade", once listenToWeaponUpgrades was called: code 0
    // goes on with onStartUpgradeAction, any other shows the message.
    void onUpgradeResponse(eng::EventCustom* event);

    eng::MenuItemSprite* getActionButton() const { return _actionBtn; }
    PriceNode* getPriceNode() const { return _priceNode; }
    LabelEx* getEvolveLabel() const { return _evolveLabel; }

protected:
    UpgradePopup() = default;
    ~UpgradePopup() override;
    // Each "event_weapon_upgrade" reaches onUpgradeResponse until the popup goes.
    void listenToWeaponUpgrades();
    // What an upgrade the game accepted does here.
    virtual void onStartUpgradeAction() {}

    eng::MenuItemSprite* _actionBtn = nullptr;
    PriceNode* _priceNode = nullptr;
    LabelEx* _evolveLabel = nullptr;
    eng::EventListenerCustom* _upgradeListener = nullptr;
};

class UpgradeAttributeNode : public eng::Node {
public:
    static constexpr int TAG_ICON = 100;
    static constexpr int TAG_NAME = 101;

    static UpgradeAttributeNode* create(const std::string& name, const std::string& icon, const std::string& bar);
    using eng::Node::init;
    virtual bool init(const std::string& name, const std::string& icon, const std::string& bar);
    virtual void layout();
    // Current and next values out of the maximum.
    void updateData(int current, int max, int next);

    LabelEx* getValueLabel() const { return _valueLabel; }
    LabelEx* getPlusLabel() const { return _plusLabel; }
    eng::ProgressTimer* getCurrentBar() const { return _currentBar; }
    eng::ProgressTimer* getPreviewBar() const { return _previewBar; }
    eng::Scale9Sprite* getBarBackground() const { return _barBg; }

protected:
    UpgradeAttributeNode() = default;
    ~UpgradeAttributeNode() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    // Builds the members; `plusFont` is the gain label's font style.
    bool build(const std::string& name, const std::string& icon, const std::string& bar, int plusFont);
    // The value label's right edge where the gain's is, when the gain is hidden.
    void putValueAtPlus();

    eng::Scale9Sprite* _barBg = nullptr;
    eng::ProgressTimer* _currentBar = nullptr;
    eng::ProgressTimer* _previewBar = nullptr;
    LabelEx* _valueLabel = nullptr;
    LabelEx* _plusLabel = nullptr;
    LabelEx* _nameLabel = nullptr;
    eng::Sprite* _icon = nullptr;
};

// A bar's percentage of value out of max; an empty maximum gives an empty bar
// (or a full one when there is a value), never a division by zero.
double upgradePercent(double value, double max);
// "+" and the number, as the gain labels show it.
std::string upgradeGainText(int gain);

/*
 * Builds two displays of coins and crystals from small icon-and-number nodes. Each bar creates its
 * two items, fills them from GameDocument through loadData(), and then registers for
 * DATAUPDATE_ASSET, so later changes travel the same path: event, loadData(), setValue(), label.
 * The event object is ignored and both totals are read afresh. The listener's lambda captures the
 * bar itself, so the destructor has to take it off the dispatcher. The plus buttons slide to the
 * shop scene, with an origin argument that differs between the two bars.
 */
#include "ui/AssetBar.h"

#include <string>

#include "Base/LabelEx.h"
#include "Model/GameDocument.h"
#include "common/Constants.h"
#include "engine/base/Log.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/TexturesConst.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
// Two items of 160 and the gap of 24 set in AssetBar::layout() take 344 of the bar's 362.
constexpr float ITEM_WIDTH = 160.f, ITEM_HEIGHT = 42.f;
constexpr float BAR_WIDTH = 362.f, BAR_HEIGHT = 42.f;
constexpr float BAR2_WIDTH = 320.f, BAR2_HEIGHT = 35.f;
constexpr float COIN_ITEM2_WIDTH = 176.f, CRYSTAL_ITEM2_WIDTH = 144.f;
// Source size and caps of the two plates.
constexpr int PLATE_WIDTH = 44, PLATE_HEIGHT = 42, PLATE_CAP = 20;
// The caps keep the corners undistorted and leave a stretchable middle of 128 - 2 * 32 = 64 by 35
// - 2 * 16 = 3.
constexpr int PLATE2_WIDTH = 128, PLATE2_HEIGHT = 35, PLATE2_CAP_X = 32, PLATE2_CAP_Y = 16;
constexpr float ICON_SCALE = 1.2f;
constexpr float ADD_TOUCH_SCALE = 2.f;
constexpr int SHOP_TAB = 0, SHOP_FROM_ARCHERY = 3, SHOP_FROM_HOME = 1;

// The menu gets the origin and the size of its bar, so that a button laid out against its parent
// lands on the bar's own edge.
void placeMenu(eng::Menu* menu, const eng::Size& size) {
    menu->setPosition(0.f, 0.f);
    menu->setContentSize(size);
}
}  // namespace

const char* getTypeIcon(AssetType type) {
    switch (type) {
        case AssetType::COIN: return TexturesConst::ASSET_COIN_ICON;
        case AssetType::CRYSTAL: return TexturesConst::ASSET_CRYSTAL_ICON;
    }
    // Reached by a value cast from outside the enum. Both item classes test for the empty string
    // and log it instead of asking for a sprite.
    return "";
}

// ---- AssetItem

AssetItem* AssetItem::create(AssetType type) { return eng::createWithInit<AssetItem>(type); }

// The sprite was requested with this node as owner, so the same pointer must be used to give the
// resources back.
AssetItem::~AssetItem() { ResourceManager::getInstance()->releaseResources(this); }

// A missing icon or label does not fail the item: layout() and setValue() check both pointers, and
// the rest is still shown.
bool AssetItem::init(AssetType type) {
    if (!eng::Node::init()) return false;
    _type = type;
    const std::string icon = getTypeIcon(type);
    if (icon.empty()) {
        eng::log("AssetItem: no icon for asset type %d", int(type));
    } else {
        _icon = ResourceManager::getInstance()->createSprite(this, icon, false);
        if (_icon) {
            _icon->setScale(ICON_SCALE);
            addChild(_icon);
        }
    }
    // Placeholder text; AssetBar::loadData() replaces it before its init() returns.
    _label = LabelManager::createLabel("88888", 0, 26, eng::Color3B::WHITE, false);
    if (_label) {
        _label->setAlignment(eng::TextHAlignment::RIGHT);
        addChild(_label);
    }
    // The size has to be set before layout(), which places the children against this node's
    // bounds.
    setContentSize(eng::Size(ITEM_WIDTH, ITEM_HEIGHT));
    layout();
    return true;
}

// The icon goes first because the label hangs on its right side. Without an icon the label takes
// the left edge with the same offsets.
void AssetItem::layout() {
    if (_icon) LayoutUtil::layoutParentLeft(_icon, 5.f);
    if (_label) {
        if (_icon)
            LayoutUtil::layoutRight(_label, _icon, 5.f, -3.f);
        else
            LayoutUtil::layoutParentLeft(_label, 5.f, -3.f);
    }
}

// A new amount can change the label's width, for example from 999 to 1000, so the item is laid out
// again after each change.
void AssetItem::setValue(int value) {
    if (_label) _label->setString(std::to_string(value));
    layout();
}

// ---- AssetBar

AssetBar* AssetBar::create() { return eng::createWithInit<AssetBar>(); }

// The listener is still null when init() gave up early, hence the check.
AssetBar::~AssetBar() {
    if (_listener) getEventDispatcher()->removeEventListener(_listener);
    ResourceManager::getInstance()->releaseResources(this);
}

// The plate and the plus button may be missing, but both items are required: layout() and
// loadData() use them without a null check.
bool AssetBar::init() {
    if (!eng::Node::init()) return false;
    const eng::Size size(BAR_WIDTH, BAR_HEIGHT);
    _plate = VigilorUtil::createScale9Sprite(TexturesConst::ASSET_COIN_BG, PLATE_WIDTH, PLATE_HEIGHT, PLATE_CAP,
                                             PLATE_CAP, PLATE_CAP, PLATE_CAP);
    if (_plate) {
        _plate->setPreferredSize(size);
        addChild(_plate);
    }
    _coinItem = AssetItem::create(AssetType::COIN);
    _crystalItem = AssetItem::create(AssetType::CRYSTAL);
    if (!_coinItem || !_crystalItem) return false;
    addChild(_coinItem);
    addChild(_crystalItem);
    auto* menu = eng::Menu::create();
    _addBtn = VigilorUtil::createHighlightButton(TexturesConst::ASSET_ADD_ICON, this,
                                                 [this](eng::Ref*) { onAddCallback(); });
    if (_addBtn) menu->addChild(_addBtn);
    placeMenu(menu, size);
    addChild(menu);
    setContentSize(size);
    loadData();
    layout();
    // Registered last, when both items exist, so the handler can call loadData() at once. It needs
    // no layout() of the bar, because the items keep their fixed size whatever number they show.
    _listener = getEventDispatcher()->addCustomEventListener(Constants::DATAUPDATE_ASSET,
                                                             [this](eng::EventCustom*) { loadData(); });
    return true;
}

// The crystal item is placed relative to the coin item, so the coin item must be positioned before
// it.
void AssetBar::layout() {
    if (_plate) LayoutUtil::layoutParentCenter(_plate);
    LayoutUtil::layoutParentLeft(_coinItem);
    LayoutUtil::layoutRight(_crystalItem, _coinItem, 24.f);
    if (_addBtn) LayoutUtil::layoutParentRight(_addBtn, -5.f);
}

void AssetBar::loadData() {
    _coinItem->setValue(GameDocument::getInstance()->getCoin());
    _crystalItem->setValue(GameDocument::getInstance()->getCrystal());
}

// Hides the button and also keeps the flag, because onAddCallback() is public and can be called
// without the button.
void AssetBar::setAddEnabled(bool enabled) {
    _addEnabled = enabled;
    if (_addBtn) _addBtn->setVisible(enabled);
}

void AssetBar::onAddCallback() {
    if (!_addEnabled) return;
    SceneManager::getInstance()->slideToShopScene(SHOP_TAB, SHOP_FROM_ARCHERY, SceneManager::TRANSITION_SLIDE_IN_R);
}

// ---- AssetItem2

AssetItem2* AssetItem2::create(AssetType type, const eng::Size& size) {
    return eng::createWithInit<AssetItem2>(type, size);
}

AssetItem2::~AssetItem2() { ResourceManager::getInstance()->releaseResources(this); }

// Unlike AssetItem, the size comes from the caller, and the plate, the menu and the node all take
// it. Null children are tolerated here too.
bool AssetItem2::init(AssetType type, const eng::Size& size) {
    if (!eng::Node::init()) return false;
    _type = type;
    _plate = VigilorUtil::createScale9Sprite(TexturesConst::MAIN_BG_COIN, PLATE2_WIDTH, PLATE2_HEIGHT, PLATE2_CAP_X,
                                             PLATE2_CAP_Y, PLATE2_CAP_X, PLATE2_CAP_Y);
    if (_plate) {
        _plate->setPreferredSize(size);
        addChild(_plate);
    }
    const std::string icon = getTypeIcon(type);
    if (icon.empty()) {
        eng::log("AssetItem2: no icon for asset type %d", int(type));
    } else {
        _icon = ResourceManager::getInstance()->createSprite(this, icon, false);
        if (_icon) addChild(_icon);
    }
    _label = LabelManager::createLabel("0", 0, 18, eng::Color3B::WHITE, false);
    if (_label) {
        _label->setAlignment(eng::TextHAlignment::CENTER);
        addChild(_label);
    }
    auto* menu = eng::Menu::create();
    _addBtn = VigilorUtil::createHighlightButton(TexturesConst::ASSET_ADD_ICON, this,
                                                 [this](eng::Ref*) { onAddCallback(); });
    if (_addBtn) {
        // Widens the button's response to touches without changing the scale it is drawn at.
        _addBtn->setTouchScale(ADD_TOUCH_SCALE);
        menu->addChild(_addBtn);
    }
    placeMenu(menu, size);
    addChild(menu);
    setContentSize(size);
    layout();
    return true;
}

// The label is centred on the plate rather than attached to the icon, so a longer number leaves
// the icon and the plus where they are.
void AssetItem2::layout() {
    if (_plate) LayoutUtil::layoutParentCenter(_plate);
    if (_icon) LayoutUtil::layoutParentLeft(_icon, 3.f);
    if (_label) LayoutUtil::layoutParentCenter(_label, -3.f, -3.f);
    if (_addBtn) LayoutUtil::layoutParentRight(_addBtn);
}

// The label is centred again after the text changes, since its width may have changed with it.
void AssetItem2::setValue(int value) {
    if (_label) _label->setString(std::to_string(value));
    layout();
}

// There is no enabled flag here as in AssetBar; a call goes straight to the shop, with the home
// origin.
void AssetItem2::onAddCallback() {
    SceneManager::getInstance()->slideToShopScene(SHOP_TAB, SHOP_FROM_HOME, SceneManager::TRANSITION_SLIDE_IN_R);
}

// ---- AssetBar2

AssetBar2* AssetBar2::create() { return eng::createWithInit<AssetBar2>(); }

AssetBar2::~AssetBar2() {
    if (_listener) getEventDispatcher()->removeEventListener(_listener);
    ResourceManager::getInstance()->releaseResources(this);
}

// Same order as in AssetBar::init(): items, first data, layout, and the listener once nothing can
// fail any more.
bool AssetBar2::init() {
    if (!eng::Node::init()) return false;
    _coinItem = AssetItem2::create(AssetType::COIN, eng::Size(COIN_ITEM2_WIDTH, BAR2_HEIGHT));
    _crystalItem = AssetItem2::create(AssetType::CRYSTAL, eng::Size(CRYSTAL_ITEM2_WIDTH, BAR2_HEIGHT));
    if (!_coinItem || !_crystalItem) return false;
    addChild(_coinItem);
    addChild(_crystalItem);
    setContentSize(eng::Size(BAR2_WIDTH, BAR2_HEIGHT));
    loadData();
    layout();
    _listener = getEventDispatcher()->addCustomEventListener(Constants::DATAUPDATE_ASSET,
                                                             [this](eng::EventCustom*) { loadData(); });
    return true;
}

// The crystal item follows the right edge of the coin item, so these two lines cannot be swapped.
void AssetBar2::layout() {
    LayoutUtil::layoutParentLeft(_coinItem);
    LayoutUtil::layoutRight(_crystalItem, _coinItem, 10.f);
}

void AssetBar2::loadData() {
    _coinItem->setValue(GameDocument::getInstance()->getCoin());
    _crystalItem->setValue(GameDocument::getInstance()->getCrystal());
}

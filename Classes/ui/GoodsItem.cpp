/*
 * Builds and fills the rows of the shop grid. The base init() runs virtual build steps in a fixed
 * order (background, buttons, labels, items) and then lays out, so a subclass adds its parts by
 * overriding a step and calling the base one. Data arrives later through loadData(), which hands
 * the item to showItem(), sets what is visible, shrinks the texts to the flag and lays out again.
 * A tap on the button sends the item's id to ShopController; the success event comes back through
 * the listener and refreshes the row. Because rows are refilled with other items, each load must
 * set again whatever an earlier one changed.
 */
#include "ui/GoodsItem.h"

#include <cstdlib>
#include <string>

#include "Base/LabelEx.h"
#include "Model/EquipDoc.h"
#include "common/AdManager.h"
#include "common/Constants.h"
#include "common/FlashManager.h"
#include "common/FlashsConst.h"
#include "common/GameResources.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "controllers/ShopController.h"
#include "controllers/UserDataManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "services/CommonServerService.h"
#include "utils/LayoutUtil.h"
#include "utils/StringConverter.h"
#include "utils/VigilorUtil.h"

namespace {
constexpr float FLAG_HEIGHT = 72.f, FRAME_SIZE = 150.f, HOLDER_SCALE = 0.95f;
constexpr int PRICE_COINS = 0, PRICE_CRYSTALS = 1;
// Item types of the bow-soul goods: the soul of equipment (type - 10).
constexpr int FIRST_SOUL_TYPE = 21, LAST_SOUL_TYPE = 24;
const eng::Color3B PRICE_BLUE(58, 205, 237);
const eng::Color3B BONUS_RED(205, 0, 0);

void shadow(LabelEx* label) {
    if (label) label->enableShadow(eng::Color4B(0, 0, 0, 255), eng::Size(2.f, -2.f));
}

// Width as drawn, scale included. A null or hidden node counts as 0, so it takes no room in
// fitToFlag().
float widthOf(eng::Node* node) { return node && node->isVisible() ? node->getBoundingBox().size.width : 0.f; }
}  // namespace

// ---- GoodsItem

GoodsItem::~GoodsItem() {
    // The listener's lambda holds this, so it has to go before the row does. The flash set is
    // released just when getIconSprite() has loaded it.
    if (_listener) getEventDispatcher()->removeEventListener(_listener);
    if (_soulsLoaded) FlashManager::releaseFlash(this, FlashsConst::BOW_SOUL);
    ResourceManager::getInstance()->releaseResources(this);
}

// The order matters: initButtons() puts the ad-free badge into the flag and the subclasses'
// initLabels() fill the flag and the discount corner, all of which initBackground() creates. A
// step that returns false ends the build. layout() comes last, when the parts exist.
bool GoodsItem::init(float width) {
    if (!eng::TableViewCell::init()) return false;
    _width = width;
    setContentSize(eng::Size(width, HEIGHT));
    ResourceManager* resources = ResourceManager::getInstance();
    // Both currency pictures are loaded up front because showItem() switches the icon between them
    // by name as the row changes items.
    resources->loadTexture(this, TexturesConst::ASSET_COIN_ICON, false);
    resources->loadTexture(this, TexturesConst::ASSET_CRYSTAL_ICON, false);
    if (!initBackground() || !initButtons() || !initLabels() || !initItems()) return false;
    layout();
    return true;
}

bool GoodsItem::initBackground() {
    ResourceManager* resources = ResourceManager::getInstance();
    resources->loadTexture(this, TexturesConst::COMMON_PANEL_BG_DEEP, false);
    _background = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_PANEL_BG_DEEP, 128, 128, 32, 32, 32, 32);
    if (!_background) return false;
    _background->setPreferredSize(getContentSize());
    addChild(_background);

    resources->loadTexture(this, TexturesConst::SHOP_FLAG_BG, false);
    _flag = VigilorUtil::createScale9Sprite(TexturesConst::SHOP_FLAG_BG, 308, 72, 32, 36, 32, 35);
    if (!_flag) return false;
    _flag->setPreferredSize(eng::Size(_width - 150.f, FLAG_HEIGHT));
    _background->addChild(_flag, 1);

    // The holder gets the frame's size so that the picture and the corner can be laid out against
    // it. Inside it the picture sits at z 1 and the frame and corner at z 2, so both are drawn
    // over the picture.
    _iconHolder = eng::Node::create();
    _iconHolder->setScale(HOLDER_SCALE);
    resources->loadTexture(this, TexturesConst::COMMON_FRAME, false);
    _iconFrame = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_FRAME, 70, 70, 20, 20, 20, 20);
    if (_iconFrame) {
        _iconFrame->setPreferredSize(eng::Size(FRAME_SIZE, FRAME_SIZE));
        _iconHolder->setContentSize(_iconFrame->getContentSize());
        _iconHolder->addChild(_iconFrame, 2);
        LayoutUtil::layoutParentCenter(_iconFrame);
    } else {
        // Without a frame the holder still needs a size, or its centre and edges would collapse
        // into one point.
        _iconHolder->setContentSize(eng::Size(FRAME_SIZE, FRAME_SIZE));
    }
    _discountCorner = resources->createSprite(this, TexturesConst::SHOP_ITEM_DISCOUNT_BG, false);
    if (_discountCorner) _iconHolder->addChild(_discountCorner, 2);
    _background->addChild(_iconHolder, 2);
    return true;
}

// The menu sits at the origin with the row's own size, so laying the button out against its parent
// puts it in the row's right bottom corner. Needs _flag, the parent of the badge.
bool GoodsItem::initButtons() {
    auto* menu = eng::Menu::create();
    menu->setPosition(0.f, 0.f);
    menu->setContentSize(getContentSize());
    addChild(menu, 3);
    _buyButton = VigilorUtil::createHighlightButton(TexturesConst::COMMON_BUTTON_BLUE, this,
                                                    [this](eng::Ref*) { onBuyCallback(); });
    if (!_buyButton) return false;
    menu->addChild(_buyButton);
    _buyLabel = LabelManager::createLabel(TextDefine::SHOP_BUY, 0, 22, eng::Color3B::WHITE, false);
    if (_buyLabel) _buyButton->addChild(_buyLabel, 1);
    _adFree = ResourceManager::getInstance()->createSprite(this, TexturesConst::AD_FREE, false);
    if (_adFree) _flag->addChild(_adFree, 1);
    updateAdFree();
    return true;
}

// The price and its currency icon are children of the row itself, not of the flag, so fitToFlag()
// takes no account of them. The subclasses create their own labels first and then call this.
bool GoodsItem::initLabels() {
    _priceLabel = LabelManager::createLabel("", 0, 28, PRICE_BLUE, false);
    if (_priceLabel) addChild(_priceLabel, 2);
    _currencyIcon = ResourceManager::getInstance()->createSprite(this, TexturesConst::ASSET_COIN_ICON, false);
    if (_currencyIcon) addChild(_currencyIcon, 2);
    return true;
}

bool GoodsItem::initItems() { return true; }

// Each part is placed against one placed before it: the flag against the holder, the corner label
// against the corner, the currency icon against the price. Parts a row lacks are skipped. It is
// run again after each load, since the texts' sizes change with the item.
void GoodsItem::layout() {
    if (_background) LayoutUtil::layoutParentCenter(_background);
    if (_iconHolder) LayoutUtil::layoutParentLeft(_iconHolder, 10.f, 0.f);
    if (_flag && _iconHolder) LayoutUtil::layout(_flag, 0.f, 1.f, _iconHolder, 1.f, 1.f, false, -10.f, 0.f);
    if (_discountCorner) LayoutUtil::layoutParentTop(_discountCorner, 0.f, 10.f);
    if (_cornerLabel && _discountCorner)
        LayoutUtil::layout(_cornerLabel, 0.5f, 1.f, _discountCorner, 0.5f, 0.85f, true);
    if (_priceLabel) LayoutUtil::layout(_priceLabel, 0.5f, 0.5f, this, 0.5f, 0.2f, true);
    if (_currencyIcon && _priceLabel) LayoutUtil::layoutLeft(_currencyIcon, _priceLabel, -3.f, 5.f);
    if (_amountLabel) LayoutUtil::layoutParentLeft(_amountLabel, 30.f, 3.f);
    if (_descriptionLabel) LayoutUtil::layoutParentLeftBottom(_descriptionLabel, 30.f, 4.f);
    if (_buyButton) LayoutUtil::layoutParentRightBottom(_buyButton, -6.f, 6.f);
    if (_adFree) LayoutUtil::layoutParentRightBottom(_adFree, -4.f, 4.f);
}

// Gives both nodes one common scale when together they are wider than the free room. Example: a
// flag 350 wide leaves 350 - 40 = 310; a visible badge 60 wide takes 64 more, leaving 246; labels
// of 200 and 100 need 300, so both get 246 / 300 = 0.82.
void GoodsItem::fitToFlag(eng::Node* first, eng::Node* second) {
    if (!_flag || !first) return;
    // Back to full size first, or a row used before would be measured with the scale of its last
    // item and stay small.
    first->setScale(1.f);
    if (second) second->setScale(1.f);
    // 30 is the left inset layout() gives the flag's labels, 10 the gap kept at the right.
    float room = _flag->getContentSize().width - 30.f - 10.f;
    if (_adFree && _adFree->isVisible()) room -= _adFree->getContentSize().width + 4.f;
    const float wide = widthOf(first) + widthOf(second);
    if (wide <= room || wide <= 0.f) return;
    const float scale = room / wide;
    first->setScale(scale);
    if (second) second->setScale(scale);
}

// Returns a box even when no picture could be made, so callers can add and centre the result
// without a null test. A failure is logged and leaves the box empty.
eng::Node* GoodsItem::getIconSprite(int id) {
    eng::Node* box = eng::Node::create();
    box->setContentSize(eng::Size(ICON_SIZE, ICON_SIZE));
    eng::Node* picture = nullptr;
    if (id >= FIRST_SOUL_GOODS && id <= LAST_SOUL_GOODS) {
        // Loaded on the first soul this row shows, and once per row; the flag also tells the
        // destructor to release it.
        if (!_soulsLoaded) {
            FlashManager::loadFlash(this, FlashsConst::BOW_SOUL);
            _soulsLoaded = true;
        }
        // Ids 201 to 204 map to the armatures 1 to 4: 203 gives "bow_soul_3".
        const std::string name = "bow_soul_" + std::to_string(id - 200);
        eng::Armature* soul = nullptr;
        for (const char* known : {"bow_soul_1", "bow_soul_2", "bow_soul_3", "bow_soul_4"})
            if (name == known) soul = eng::Armature::create(known);
        if (soul) {
            soul->getAnimation()->play("play", 0, 1);
            picture = soul;
        } else {
            eng::log("GoodsItem: no armature %s", name.c_str());
        }
    } else {
        picture = ResourceManager::getInstance()->createSprite(this, GameResources::getGoodsIcon(id), false);
        if (!picture) eng::log("GoodsItem: no picture for goods %d", id);
    }
    if (picture) {
        box->addChild(picture);
        LayoutUtil::layoutParentCenter(picture);
    }
    return box;
}

// The row keeps the pointer, not a copy, and reads it again on a tap and, in the weapon row, after
// a purchase; the item must stay alive that long. With null the old picture is removed and the
// texts stay as they were.
void GoodsItem::showItem(const ShopItem* item) {
    _item = item;
    // The picture is built anew for each item, so the old one has to leave the holder or the two
    // would be drawn on top of each other.
    if (_icon) _icon->removeFromParent();
    _icon = nullptr;
    if (!item) return;
    _icon = getIconSprite(item->id);
    if (_iconHolder) {
        _iconHolder->addChild(_icon, 1);
        LayoutUtil::layoutParentCenter(_icon);
    }
    if (_amountLabel) _amountLabel->setString(item->name);
    if (_descriptionLabel) _descriptionLabel->setString(item->description);
    if (_priceLabel) _priceLabel->setString(item->price);
    if (_currencyIcon) {
        // Price types other than 0 and 1 hide the icon and leave the price text alone.
        const bool coins = item->priceType == PRICE_COINS, crystals = item->priceType == PRICE_CRYSTALS;
        if (coins) _currencyIcon->setTexture(TexturesConst::ASSET_COIN_ICON);
        if (crystals) _currencyIcon->setTexture(TexturesConst::ASSET_CRYSTAL_ICON);
        _currencyIcon->setVisible(coins || crystals);
    }
}

// The badge shows as long as the player is not ad-free. Since a visible badge narrows the room in
// fitToFlag(), this has to run before the labels are fitted.
void GoodsItem::updateAdFree() {
    if (_adFree) _adFree->setVisible(!AdManager::getInstance()->isAdFree());
}

// The guard keeps it at one listener per row, the one the destructor removes; a second would run
// onPurchaseSuccess() twice per event.
void GoodsItem::listenToPurchases() {
    if (_listener) return;
    _listener = getEventDispatcher()->addCustomEventListener(Constants::EVENT_PURCHASE_SUCCESS,
                                                             [this](eng::EventCustom*) { onPurchaseSuccess(); });
}

// Starts the purchase and changes nothing in the row; that waits for the success event. The sound
// plays even when the row has no item yet.
void GoodsItem::onBuyCallback() {
    if (_item) ShopController::getInstance()->purchaseItem(_item->id);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_BUY);
}

void GoodsItem::onPurchaseSuccess() { updateAdFree(); }

// ---- RechargeGoodsItem

RechargeGoodsItem* RechargeGoodsItem::create(float width) { return eng::createWithInit<RechargeGoodsItem>(width); }

bool RechargeGoodsItem::initButtons() {
    if (!GoodsItem::initButtons()) return false;
    if (_buyLabel) LayoutUtil::layoutParentCenter(_buyLabel, 0.f, -3.f);
    return true;
}

// The texts set here are placeholders that loadData() overwrites. Amount, description and bonus go
// into the flag because layout() and fitToFlag() work with the flag's width.
bool RechargeGoodsItem::initLabels() {
    _cornerLabel = LabelManager::createLabel("50% extra", 4, 24, eng::Color3B::WHITE, false);
    if (_cornerLabel && _discountCorner) _discountCorner->addChild(_cornerLabel, 1);
    _bonusLabel = LabelManager::createLabel("500", 0, 24, BONUS_RED, false);
    _amountLabel = LabelManager::createLabel("500", 0, 36, eng::Color3B::WHITE, false);
    _descriptionLabel = LabelManager::createLabel(TextDefine::SHOP_COINS, 0, 18, eng::Color3B::WHITE, false);
    for (LabelEx* label : {_amountLabel, _descriptionLabel, _bonusLabel}) {
        shadow(label);
        if (label && _flag) _flag->addChild(label, 1);
    }
    return GoodsItem::initLabels();
}

bool RechargeGoodsItem::initItems() {
    listenToPurchases();
    return true;
}

// The bonus hangs on the amount's right edge, so the base must have placed the amount first.
void RechargeGoodsItem::layout() {
    GoodsItem::layout();
    if (_bonusLabel && _amountLabel) LayoutUtil::layoutRight(_bonusLabel, _amountLabel, 0.f, 3.f);
}

// The bonus is worked out from the item's name: "500" with 50 percent extra gives 500 x 50 / 100,
// shown as "+250". strtol reads the leading digits, so a name that starts with none counts as 0.
// The int cast drops fractions: 25 at 50 percent gives "+12".
void RechargeGoodsItem::loadData(const ShopItem* item) {
    showItem(item);
    if (!item) return;
    CommonServerService* server = CommonServerService::getInstance();
    const bool discount = server->isInDiscount();
    const int extra = server->getDiscountExtra();
    if (_discountCorner) _discountCorner->setVisible(discount);
    if (_bonusLabel) {
        _bonusLabel->setVisible(discount);
        const float amount = float(std::strtol(item->name.c_str(), nullptr, 10));
        std::string bonus = "+";
        bonus += std::to_string(int(amount * float(extra) / 100.f));
        _bonusLabel->setString(bonus);
    }
    if (_cornerLabel) _cornerLabel->setString(StringConverter::toString(float(extra)) + "% extra");
    // Comes after the bonus has been shown or hidden, as a hidden one takes no width, and before
    // layout(), which needs the final scale to put the bonus beside the amount.
    fitToFlag(_amountLabel, _bonusLabel);
    fitToFlag(_descriptionLabel, nullptr);
    layout();
}

// ---- WeaponGoodsItem

WeaponGoodsItem* WeaponGoodsItem::create(float width) { return eng::createWithInit<WeaponGoodsItem>(width); }

bool WeaponGoodsItem::init(float width) {
    if (!GoodsItem::init(width)) return false;
    listenToPurchases();
    return true;
}

// The mark starts hidden, and loadData() decides about it. At z 3 it lies over the flag and the
// picture holder.
bool WeaponGoodsItem::initBackground() {
    if (!GoodsItem::initBackground()) return false;
    _equippedMark = ResourceManager::getInstance()->createSprite(this, TexturesConst::SHOP_EQUIP_EQUIPPED, false);
    if (_equippedMark) {
        _equippedMark->setRotation(-10.f);
        _equippedMark->setVisible(false);
        _background->addChild(_equippedMark, 3);
    }
    return true;
}

bool WeaponGoodsItem::initLabels() {
    // The gift page never shows its off label; it is kept for the corner's
    // layout like the recharge row's.
    _cornerLabel = LabelManager::createLabel("50% OFF", 4, 24, eng::Color3B::WHITE, false);
    if (_cornerLabel && _discountCorner) _discountCorner->addChild(_cornerLabel, 1);
    _amountLabel = LabelManager::createLabel("500", 0, 32, eng::Color3B::WHITE, false);
    _descriptionLabel = LabelManager::createLabel(TextDefine::SHOP_COINS, 0, 18, eng::Color3B::GRAY, false);
    for (LabelEx* label : {_amountLabel, _descriptionLabel}) {
        shadow(label);
        if (label && _flag) _flag->addChild(label, 1);
    }
    return GoodsItem::initLabels();
}

void WeaponGoodsItem::layout() {
    GoodsItem::layout();
    if (_buyLabel) LayoutUtil::layoutParentCenter(_buyLabel, 0.f, -3.f);
    if (_equippedMark) LayoutUtil::layoutParentRightBottom(_equippedMark);
}

// Types 21 to 24 look up the equipment of type 11 to 14, so 22 asks for 12. A soul other than 0
// there means owned; a missing record, or an item of another type, leaves the goods on sale.
void WeaponGoodsItem::loadData(const ShopItem* item) {
    showItem(item);
    if (!item) return;
    if (_discountCorner) _discountCorner->setVisible(false);
    bool owned = false;
    if (item->itemType >= FIRST_SOUL_TYPE && item->itemType <= LAST_SOUL_TYPE) {
        const EquipDoc* equip = UserDataManager::getInstance()->getEquipDoc(item->itemType - 10);
        owned = equip && equip->soul != 0;
    }
    // The button and the mark take turns in the same corner. Both are set on each load, so a row
    // that showed owned goods gets its button back for the next item.
    if (_buyButton) _buyButton->setVisible(!owned);
    if (_equippedMark) _equippedMark->setVisible(owned);
    fitToFlag(_amountLabel, nullptr);
    fitToFlag(_descriptionLabel, nullptr);
    layout();
}

// The badge is updated first, so that the reload fits the texts to the new room; the reload then
// swaps the button for the mark if the soul is now owned. Before the first loadData() the item is
// null and the reload ends early.
void WeaponGoodsItem::onPurchaseSuccess() {
    GoodsItem::onPurchaseSuccess();
    loadData(_item);
}

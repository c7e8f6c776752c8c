/*
 * Builds three popups: two sell missing materials for crystals, and one reports a shortage and
 * leads to the shop. Each create() hands its data to the constructor, and made() then runs init(),
 * which sets the window size, builds the parts and ends with layout(). Amounts and total are fixed
 * while the popup is being built; the buy callbacks ask again whether the player can pay and then
 * charge that same total. The callbacks of a popup share the _isRemoved flag, so once a tap has
 * closed it, further taps do nothing.
 */
#include "ui/PurchasePopups.h"

#include <string>

#include "Base/LabelEx.h"
#include "Model/GameDocument.h"
#include "Model/MaterialModel.h"
#include "common/Constants.h"
#include "common/LabelManager.h"
#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "controllers/UserDataManager.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/CommonFrame.h"
#include "ui/MaterialNeedItem.h"
#include "ui/PriceNode.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
// The currency argument of hasCoin(), which checks crystals here rather than coins.
constexpr int CRYSTALS = 1;
constexpr int SHOP_TAB = 0, SHOP_FROM_ARCHERY = 3;
constexpr int TEXT_FONT = 4;
const eng::Color3B AFFORDABLE(255, 255, 255);
const eng::Color3B UNAFFORDABLE(255, 0, 0);
// Item ids that let CoinNotEnoughPopup show a currency through the same MaterialNeedItem that
// shows materials.
constexpr int COIN_ID = 10, CRYSTAL_ID = 20;
constexpr float ITEM_GAP = 15.f;

// Second half of the two-step construction: the constructor has stored the data, and init() takes
// no arguments. On success the popup is autoreleased, so the caller must add or retain it to keep
// it; on failure it is deleted here and the caller gets nullptr.
template <class Popup>
Popup* made(Popup* popup) {
    if (popup->init()) {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

// A popup without a frame still gets its size, because the layout calls place the parts relative
// to the popup.
void sizeWindow(eng::Node* popup, eng::Scale9Sprite* frame, float w, float h) {
    popup->setContentSize(eng::Size(w, h));
    if (frame) frame->setPreferredSize(eng::Size(w, h));
}

// The blue buy button with the total in crystals, white when the player can
// pay it and red when not.
eng::MenuItem* buyButton(eng::Node* owner, eng::Menu* menu, int total, PriceNode*& priceNode,
                         const eng::MenuItem::Callback& callback) {
    // The price node goes back through the reference parameter, since the popup's layout() has to
    // centre it on the button. If either part is missing the result is nullptr, which makes the
    // popup's init() fail. The colour is chosen once, here, and does not follow the balance while
    // the window is open.
    eng::MenuItem* button = VigilorUtil::createHighlightButton(TexturesConst::COMMON_BUTTON_BLUE, owner, callback);
    priceNode = PriceNode::create(float(total), PRICE_TYPE_CRYSTAL, false, false);
    if (!button || !priceNode) return nullptr;
    priceNode->setColor(UserDataManager::getInstance()->hasCoin(total, CRYSTALS) ? AFFORDABLE : UNAFFORDABLE);
    button->addChild(priceNode);
    menu->addChild(button);
    return button;
}

void announceMaterials() {
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Constants::DATAUPDATE_MATERIAL);
}
}  // namespace

// ---- MaterialBuyPopup

MaterialBuyPopup::MaterialBuyPopup(int id, int have, int need)
    // Never a negative count or price, whatever the caller passes.
    : _id(id), _have(have), _need(need), _missing(need > have ? need - have : 0) {
    // Done in the body because _missing is declared after _totalPrice and so is initialised later.
    // With 3 in hand, 5 needed and a price of 4, _missing is 2 and the total 8.
    _totalPrice = MaterialModel::getInstance()->getPrice(id) * _missing;
}

MaterialBuyPopup* MaterialBuyPopup::create(int id, int have, int need) {
    return made(new MaterialBuyPopup(id, have, need));
}

bool MaterialBuyPopup::init() {
    if (!PopupWnd::init()) return false;
    // The steps stop at the first failure, so layout() can use the button, price, label and item
    // without checking them.
    if (!initBackground() || !initButtons() || !initLabels() || !initItems()) return false;
    layout();
    return true;
}

bool MaterialBuyPopup::initBackground() {
    sizeWindow(this, _frame, 360.f, 236.f);
    return true;
}

bool MaterialBuyPopup::initButtons() {
    _buyBtn = buyButton(this, _menu, _totalPrice, _priceNode, [this](eng::Ref*) { onBuyCallback(); });
    return _buyBtn != nullptr;
}

bool MaterialBuyPopup::initLabels() {
    _label = LabelManager::createLabel(TextDefine::CRYSTAL_GET_MATERIAL, TEXT_FONT, 20, eng::Color3B::BLACK, false);
    if (!_label) return false;
    _label->setMaxLineWidth(284.f);
    _label->setAlignment(eng::TextHAlignment::CENTER);
    addChild(_label);
    return true;
}

bool MaterialBuyPopup::initItems() {
    _item = MaterialItem::create();
    if (!_item) return false;
    _item->loadData(_id, _missing);
    addChild(_item);
    return true;
}

void MaterialBuyPopup::layout() {
    PopupWnd::layout();
    LayoutUtil::layoutParentCenter(_priceNode);
    LayoutUtil::layoutParentBottom(_buyBtn, 0.f, 20.f);
    LayoutUtil::layoutParentTop(_label, 0.f, -105.f);
    LayoutUtil::layoutParentTop(_item, 0.f, -20.f);
}

void MaterialBuyPopup::onBuyCallback() {
    // onClose() at the end of this method sets the flag, so a second tap cannot buy again.
    if (isRemoved()) return;
    UserDataManager* user = UserDataManager::getInstance();
    // Four outcomes, all ending in the click sound and onClose(): nothing missing, no price,
    // enough crystals, or too few. Just the third changes the player's data; too few crystals
    // closes the window without opening the shop.
    if (_missing > 0 && _totalPrice <= 0) {
        // Not on sale (no price in the tables): nothing is given away.
        eng::log("MaterialBuyPopup: material %d has no price", _id);
    } else if (_missing > 0 && user->hasCoin(_totalPrice, CRYSTALS)) {
        {
            // The material and the crystals in one save.
            GameDocument::SaveBatch batch;
            user->updateMaterial(_id, _missing, 0);
            user->updateCrystal(-_totalPrice, 0);
        }
        // Sent after the inner block has ended the batch, so that listeners read the new counts
        // once the whole purchase is recorded.
        announceMaterials();
    }
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_CLICK, false);
    onClose();
}

void MaterialBuyPopup::onClose() {
    // Set before the popup is handed over for removal, so that a callback arriving meanwhile sees
    // it as closed.
    _isRemoved = true;
    SceneManager::getInstance()->removePopup(this);
}

// ---- VariousMaterialBuyPopup

VariousMaterialBuyPopup::VariousMaterialBuyPopup(int* ids, int* needs, int count) {
    // Copies the pairs, so the caller's arrays need not outlive this call. A null array or a count
    // of 0 or less leaves the list empty.
    for (int i = 0; ids && needs && i < count; ++i) _requested.emplace_back(ids[i], needs[i]);
}

VariousMaterialBuyPopup* VariousMaterialBuyPopup::create(int* ids, int* needs, int count) {
    return made(new VariousMaterialBuyPopup(ids, needs, count));
}

bool VariousMaterialBuyPopup::init() {
    if (!PopupWnd::init()) return false;
    UserDataManager* user = UserDataManager::getInstance();
    // Reduces the request to what has to be bought, and must run before initButtons() and
    // initItems(), which show the total and the list. An id of 0 is skipped, as is a material the
    // player has enough of. Needing 5 with 2 in stock at a price of 4 adds the pair (id, 3) and 12
    // to the total.
    for (const auto& [id, need] : _requested) {
        if (id == 0) continue;
        const int missing = need - user->getMaterialCount(id);
        if (missing <= 0) continue;
        if (MaterialModel::getInstance()->getPrice(id) <= 0) {
            // Not on sale (no price in the tables): it is not given away.
            eng::log("VariousMaterialBuyPopup: material %d has no price", id);
            continue;
        }
        _missing.emplace_back(id, missing);
        _totalPrice += missing * MaterialModel::getInstance()->getPrice(id);
    }
    // Not an error: the window still opens, with a total of 0 and no items.
    if (_missing.empty()) eng::log("VariousMaterialBuyPopup: nothing is short");
    if (!initBackground() || !initButtons() || !initLabels() || !initItems()) return false;
    layout();
    return true;
}

bool VariousMaterialBuyPopup::initBackground() {
    sizeWindow(this, _frame, 460.f, 236.f);
    return true;
}

bool VariousMaterialBuyPopup::initButtons() {
    _buyBtn = buyButton(this, _menu, _totalPrice, _priceNode, [this](eng::Ref*) { onBuyCallback(); });
    return _buyBtn != nullptr;
}

bool VariousMaterialBuyPopup::initLabels() {
    _label = LabelManager::createLabel(TextDefine::CRYSTAL_GET_MATERIAL, TEXT_FONT, 20, eng::Color3B::BLACK, false);
    if (!_label) return false;
    _label->setMaxLineWidth(384.f);
    _label->setAlignment(eng::TextHAlignment::CENTER);
    addChild(_label);
    return true;
}

bool VariousMaterialBuyPopup::initItems() {
    for (const auto& [id, missing] : _missing) {
        MaterialItem* item = MaterialItem::create();
        if (!item) return false;
        item->loadData(id, missing);
        addChild(item);
        _items.push_back(item);
    }
    return true;
}

void VariousMaterialBuyPopup::layout() {
    PopupWnd::layout();
    LayoutUtil::layoutParentCenter(_priceNode);
    LayoutUtil::layoutParentBottom(_buyBtn, 0.f, 25.f);
    LayoutUtil::layoutParentTop(_label, 0.f, -110.f);
    // front() must not be called on an empty vector, and _items is empty when nothing is short.
    if (_items.empty()) return;
    const float n = float(_items.size());
    const float w = float(int(_items.front()->getContentSize().width));
    // Shifts the first item left so that the whole row is centred, taking every item to be as wide
    // as the first. Three items 80 wide give -(1.5 - 0.5) * 95 = -95, which puts the second in the
    // centre; two give -47.5; a single one gives 0.
    LayoutUtil::layoutParentTop(_items.front(), -(n * 0.5f - 0.5f) * (w + ITEM_GAP), -25.f);
    // Each item hangs on the one before it, so they have to be placed from left to right.
    for (size_t i = 1; i < _items.size(); ++i) LayoutUtil::layoutRight(_items[i], _items[i - 1], ITEM_GAP);
}

void VariousMaterialBuyPopup::onBuyCallback() {
    if (isRemoved()) return;
    UserDataManager* user = UserDataManager::getInstance();
    // The balance may have changed since the button was coloured, so it is asked for again. Too
    // few crystals slides to the shop, and this popup closes in both cases.
    if (user->hasCoin(_totalPrice, CRYSTALS)) {
        {
            // Every material and the crystals in one save.
            GameDocument::SaveBatch batch;
            // Uses the amounts worked out in init() and shown in the window, not a fresh look at
            // the stock, so that goods and price match.
            for (const auto& [id, missing] : _missing) user->updateMaterial(id, missing, 0);
            user->updateCrystal(-_totalPrice, 0);
        }
        announceMaterials();
    } else {
        SceneManager::getInstance()->slideToShopScene(SHOP_TAB, SHOP_FROM_ARCHERY, SceneManager::TRANSITION_SLIDE_IN_R);
    }
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_CLICK, false);
    onClose();
}

void VariousMaterialBuyPopup::onClose() {
    _isRemoved = true;
    SceneManager::getInstance()->removePopup(this);
}

// ---- CoinNotEnoughPopup

CoinNotEnoughPopup* CoinNotEnoughPopup::create(int kind) { return made(new CoinNotEnoughPopup(kind)); }

bool CoinNotEnoughPopup::init() {
    if (!PopupWnd::init()) return false;
    if (!initBackground() || !initLabels() || !initButtons() || !initItems()) return false;
    layout();
    return true;
}

bool CoinNotEnoughPopup::initBackground() {
    sizeWindow(this, _frame, 360.f, 236.f);
    return true;
}

bool CoinNotEnoughPopup::initLabels() {
    // Splits on the same rule as initItems(), 0 for coins and anything else for crystals, so text
    // and icon name the same currency.
    _message = LabelManager::createLabel(_kind == 0 ? TextDefine::EQUIP_NO_ENOUGH_COIN
                                                    : TextDefine::EQUIP_NO_ENOUGH_CRYSTAL,
                                         TEXT_FONT, 22, eng::Color3B::BLACK, false);
    if (!_message) return false;
    _message->setMaxLineWidth(284.f);
    _message->setAlignment(eng::TextHAlignment::CENTER);
    addChild(_message);
    return true;
}

bool CoinNotEnoughPopup::initButtons() {
    _shopBtn = VigilorUtil::createHighlightButton(TexturesConst::COMMON_BUTTON_BLUE, this,
                                                  [this](eng::Ref*) { onShopCallback(); });
    LabelEx* label = LabelManager::createLabel(TextDefine::SHOP_TITLE, 0, 28, eng::Color3B::WHITE, false);
    if (!_shopBtn || !label) return false;
    _shopBtn->addChild(label);
    // The label must already be a child of the button here, because it is centred within its
    // parent.
    LayoutUtil::layoutParentCenter(label, 0.f, -7.f);
    _menu->addChild(_shopBtn);
    return true;
}

bool CoinNotEnoughPopup::initItems() {
    _needItem = MaterialNeedItem::create();
    if (!_needItem) return false;
    _needItem->setPure(true);
    _needItem->setReplenishEnable(false);
    _needItem->loadData(_kind != 0 ? CRYSTAL_ID : COIN_ID, 1);
    addChild(_needItem);
    return true;
}

void CoinNotEnoughPopup::layout() {
    PopupWnd::layout();
    LayoutUtil::layoutParentBottom(_shopBtn, 0.f, 20.f);
    LayoutUtil::layoutParentTop(_needItem, 0.f, -30.f);
    // The message hangs 10 below the item, so the item has to be placed first.
    LayoutUtil::layoutBottom(_message, _needItem, 0.f, -10.f);
}

void CoinNotEnoughPopup::onShopCallback() {
    if (isRemoved()) return;
    // Marked before the slide starts, so that neither another tap on the shop button nor the close
    // button acts during it.
    _isRemoved = true;
    SceneManager::getInstance()->slideToShopScene(SHOP_TAB, SHOP_FROM_ARCHERY, SceneManager::TRANSITION_SLIDE_IN_R);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_CLICK, false);
}

// Has its own guard and plays the back sound, where the shop button plays the click.
void CoinNotEnoughPopup::onCloseCallback() {
    if (isRemoved()) return;
    _isRemoved = true;
    SceneManager::getInstance()->removePopup(this);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_BACK, false);
}

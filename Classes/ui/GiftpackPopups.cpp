/*
 * Builds the offer popups on one common frame: a picture that is itself the button, where a tap on
 * its close square or outside it closes and a tap anywhere else buys. OfferPopup handles the
 * touches and the closing; each popup's init loads the picture first, since its size becomes the
 * popup's and everything after is placed by it, then adds goods, price and countdown.
 * createCountdown starts the frame updates that rewrite the time left. The three packs buy through
 * buyPack, which purchases and closes, while the discount poster leads to the shop instead.
 */
#include "ui/GiftpackPopups.h"

#include <map>
#include <memory>

#include "Base/LabelEx.h"
#include "common/AdManager.h"
#include "common/FlashManager.h"
#include "common/FlashsConst.h"
#include "common/GameResources.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/TexturesConst.h"
#include "controllers/GiftpackController.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Log.h"
#include "engine/event/Event.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "services/CommonServerService.h"
#include "ui/GiftpackBtnsPanel.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
const eng::Color3B COUNTDOWN_COLOUR(252, 222, 54);
const eng::Color3B PRICE_COLOUR(245, 233, 52);
const eng::Color4B BLACK(0, 0, 0, 255);
// Side of the square close areas, in the picture's own units.
constexpr float CLOSE_SIZE = 90.f;
// The goods frames of the crystal pack.
constexpr float FRAME_SIZE = 150.f;

// Placed by fractions of the popup's size, so initBackground must have run: in a popup 600 wide
// the label is centred at x = 0.79 * 600 = 474.
LabelEx* priceLabel(eng::Node* popup, const std::string& text) {
    LabelEx* label = LabelManager::createLabel(text, 0, 28, PRICE_COLOUR, false);
    if (!label) return nullptr;
    label->enableOutline(BLACK, 2);
    label->setAdditionalKerning(2.f);
    popup->addChild(label, 2);
    LayoutUtil::layout(label, 0.5f, 0.5f, popup, 0.79f, 0.172f, true);
    return label;
}

// "x" and the count (built by appending: gcc 12 warns falsely on the
// literal-plus-string form).
std::string times(int count, const char* gap) {
    // A count of 5 gives "x 5" with a gap of " " and "x5" with an empty one.
    std::string text = "x";
    text += gap;
    text += std::to_string(count);
    return text;
}

// The texture is counted for owner, but the badge hangs on the picture and is placed by its
// corner. Whether it shows is decided once, when the popup is built. Null means only that the
// picture did not load, and the popups open without it.
eng::Sprite* adFreeBadge(eng::Node* owner, eng::Sprite* background) {
    eng::Sprite* badge = ResourceManager::getInstance()->createSprite(owner, TexturesConst::AD_FREE, false);
    if (!badge) return nullptr;
    background->addChild(badge, 1);
    LayoutUtil::layoutParentLeftTop(badge, 80.f, -15.f);
    badge->setVisible(!AdManager::getInstance()->isAdFree());
    return badge;
}
}  // namespace

// ---- OfferPopup

bool OfferPopup::initBackground(const std::string& picture, const eng::Rect& closeRect) {
    // closeRect is measured from the picture's lower left corner. False makes the caller's init
    // fail, as there is nothing to tap without the picture.
    _background = ResourceManager::getInstance()->createSprite(this, picture, false);
    if (!_background) {
        eng::log("OfferPopup: the picture %s did not load", picture.c_str());
        return false;
    }
    setContentSize(_background->getContentSize());
    addChild(_background);
    LayoutUtil::layoutParentCenter(_background);
    _closeRect = closeRect;
    return true;
}

LabelEx* OfferPopup::createCountdown(int fontSize) {
    LabelEx* label = LabelManager::createLabel("", 0, fontSize, COUNTDOWN_COLOUR, false);
    if (!label) return nullptr;
    label->enableShadow(BLACK, eng::Size(2.f, -2.f));
    addChild(label, 2);
    // Only popups with a countdown need update. The text is empty until update first runs, which
    // is why each init calls update(0.f) itself at its end.
    scheduleUpdate();
    return label;
}

int OfferPopup::classify(const eng::Vec2& point) const {
    // Without a picture every tap closes, so nothing can be bought from a popup that shows
    // nothing.
    if (!_background) return CLOSE;
    const eng::Rect box = _background->getBoundingBox();
    if (!box.containsPoint(point)) return CLOSE;
    // Moves the point from the popup's space into the picture's. Only the corner is subtracted, so
    // this holds while the picture is not scaled. For the bow pack, whose square runs from (477,
    // 287) to (567, 377), the picture point (500, 300) closes and (300, 200) buys.
    const eng::Vec2 inPicture(point.x - box.getMinX(), point.y - box.getMinY());
    return _closeRect.containsPoint(inPicture) ? CLOSE : BUY;
}

// Needs the picture to be loaded, as it does not check for it. For the bow pack the centre is (477
// + 45, 287 + 45) = (522, 332) in the picture, then turned into world coordinates.
eng::Vec2 OfferPopup::getCloseCentre() const {
    const eng::Rect box = _background->getBoundingBox();
    return convertToWorldSpace(eng::Vec2(box.getMinX() + _closeRect.getMidX(), box.getMinY() + _closeRect.getMidY()));
}

bool OfferPopup::onTouchBegan(eng::Touch* touch, eng::Event*) {
    // Every touch is claimed, so none reaches what lies below. While one is being followed,
    // another finger does not change its target.
    if (_touchState != NONE) return true;
    _touchState = classify(convertToNodeSpace(touch->getLocation()));
    return true;
}

void OfferPopup::onTouchMoved(eng::Touch*, eng::Event*) {}

void OfferPopup::onTouchEnded(eng::Touch* touch, eng::Event*) {
    const int began = _touchState;
    if (began == NONE) return;
    _touchState = NONE;
    // What counts is the kind of target, not the spot: pressing outside the picture and letting go
    // on the close square still closes, while sliding from the picture to the outside does
    // nothing.
    if (classify(convertToNodeSpace(touch->getLocation())) != began) return;
    if (began == BUY)
        onBuyCallback();
    else
        onCloseCallback();
}

void OfferPopup::onTouchCancelled(eng::Touch*, eng::Event*) { _touchState = NONE; }

void OfferPopup::onCloseCallback() {
    // onClose is virtual, and the poster has its own. The popup may be gone once it returns, so
    // nothing after it touches a member.
    onClose();
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_BACK, false);
}

// The frame alone sells nothing; each popup overrides this.
void OfferPopup::onBuyCallback() {}

void OfferPopup::onClose() {
    // Set before the removal, so that buyPack already refuses while the popup is on its way out.
    _isRemoved = true;
    SceneManager::getInstance()->removePopup(this);
}

namespace {
// A pack's buy: one store purchase, then the popup closes; a second tap
// while it closes buys nothing.
void buyPack(OfferPopup* popup, const char* purchase) {
    if (popup->isRemoved()) return;
    // The outcome is not looked at here: the popup closes either way, and the home screen's chest
    // goes only when the purchase success event arrives.
    GiftpackController::getInstance()->purchase(purchase);
    popup->onCloseCallback();
}
}  // namespace

// ---- GiftpackBowPopup

GiftpackBowPopup* GiftpackBowPopup::create() {
    return eng::createWithInit<GiftpackBowPopup>();
}

bool GiftpackBowPopup::init() {
    if (!PopupNode::init()) return false;
    if (!initBackground(TexturesConst::GIFTPACK_BOW_BG, eng::Rect(477.f, 287.f, CLOSE_SIZE, CLOSE_SIZE))) return false;
    // The soul animations must be loaded before createItemNode builds armatures from them.
    FlashManager::loadFlash(this, FlashsConst::BOW_SOUL);
    for (int i = 0; i < ITEMS; ++i) {
        _items[i] = createItemNode(i);
        if (!_items[i]) return false;
        addChild(_items[i], 1);
    }
    // The first four items form a row, each placed from the one before, so the order matters. The
    // fifth stands 30 to the right of the fourth, lined up with its bottom edge.
    LayoutUtil::layout(_items[0], 0.f, 0.5f, this, 0.f, 0.5f, true, 45.f, -20.f);
    for (int i = 1; i < 4; ++i) LayoutUtil::layoutRight(_items[i], _items[i - 1], 6.f);
    LayoutUtil::layout(_items[4], 0.f, 0.f, _items[3], 1.f, 0.f, false, 30.f, 0.f);
    _countdown = createCountdown(24);
    if (!_countdown) return false;
    update(0.f);
    return true;
}

eng::Node* GiftpackBowPopup::createItemNode(int i) {
    struct Item {
        const char* frame;
        const char* name;
        const char* armature;
        float armatureScale, labelScale;
    };
    // One row for each of the ITEMS places. A larger ITEMS without new rows would leave null names
    // in the table.
    static const Item items[ITEMS] = {
        {TexturesConst::GIFTPACK_BOWFRAME_SYLPH, "Sylph", "bow_soul_1", 0.45f, 1.f},
        {TexturesConst::GIFTPACK_BOWFRAME_GNOME, "Gnome", "bow_soul_2", 0.45f, 1.f},
        {TexturesConst::GIFTPACK_BOWFRAME_UNDINE, "Undine", "bow_soul_3", 0.45f, 1.f},
        {TexturesConst::GIFTPACK_BOWFRAME_SALAMANDER, "Salamander", "bow_soul_4", 0.45f, 0.95f},
        {TexturesConst::COMMON_FRAME, "Soul of Arrow", "arrow_soul", 1.f, 0.95f},
    };
    const Item& item = items[i];
    eng::Sprite* frame = ResourceManager::getInstance()->createSprite(this, item.frame, false);
    LabelEx* label = LabelManager::createLabel(item.name, 4, 20, eng::Color3B::WHITE, false);
    // A missing frame or label fails the whole popup, while a missing soul animation below only
    // leaves its frame empty.
    if (!frame || !label) return nullptr;
    eng::Node* node = eng::Node::create();
    node->setContentSize(frame->getContentSize());
    node->addChild(frame, 1);
    LayoutUtil::layoutParentCenter(frame);
    if (eng::Armature* soul = eng::Armature::create(item.armature)) {
        soul->setScale(item.armatureScale);
        // Loops, unlike the chests' turns on the home screen. The soul lies at depth 0, under the
        // frame.
        soul->getAnimation()->play("play", -1, 1);
        node->addChild(soul, 0);
        LayoutUtil::layoutParentBottom(soul, 0.f, 5.f);
    }
    label->setScale(item.labelScale);
    node->addChild(label, 1);
    // The name hangs 3 below the node and is not part of its size, so the items are spaced by
    // their frames alone.
    LayoutUtil::layout(label, 0.5f, 1.f, node, 0.5f, 0.f, true, 0.f, -3.f);
    return node;
}

void GiftpackBowPopup::update(float) {
    if (!_countdown) return;
    _countdown->setString(GiftpackBtnsPanel::formatCountdown(GiftpackController::getInstance()->getBowpackDisappearTime()));
    // Placed again after each new text, so that the right margin stays at 30 when the text's width
    // changes.
    LayoutUtil::layoutParentRightBottom(_countdown, -30.f, 30.f);
}

void GiftpackBowPopup::onBuyCallback() { buyPack(this, GiftpackController::PURCHASE_BOW); }

// ---- GiftpackCrystalPopup

GiftpackCrystalPopup* GiftpackCrystalPopup::create() {
    return eng::createWithInit<GiftpackCrystalPopup>();
}

bool GiftpackCrystalPopup::init() {
    if (!PopupNode::init()) return false;
    if (!initBackground(TexturesConst::GIFTPACK_CRYSTAL_BG, eng::Rect(512.f, 305.f, CLOSE_SIZE, CLOSE_SIZE)))
        return false;
    _adFree = adFreeBadge(this, _background);
    GiftpackController* packs = GiftpackController::getInstance();
    eng::Node* coins = createItemNode(true, packs->getCoin(), _coinLabel);
    eng::Node* crystals = createItemNode(false, packs->getCrystal(), _crystalLabel);
    // The badge is not checked, as the popup can do without it, but both goods are required.
    // createItemNode has already added them to the popup, so only their places are left to set.
    if (!coins || !crystals) return false;
    LayoutUtil::layoutParentLeftTop(coins, 150.f, -70.f);
    LayoutUtil::layoutRight(crystals, coins, 35.f);
    _price = priceLabel(this, packs->getPrice(GiftpackController::PACK_CRYSTAL));
    _countdown = createCountdown(28);
    if (!_price || !_countdown) return false;
    update(0.f);
    return true;
}

eng::Node* GiftpackCrystalPopup::createItemNode(bool coin, int count, LabelEx*& label) {
    // Counted for the popup, so that it goes with it.
    ResourceManager::getInstance()->loadTexture(this, TexturesConst::COMMON_FRAME, false);
    eng::Scale9Sprite* frame = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_FRAME, 70, 70, 20, 20, 20, 20);
    eng::Sprite* picture = ResourceManager::getInstance()->createSprite(
        this, coin ? TexturesConst::GOODS_ICON_105 : TexturesConst::GOODS_ICON_106, false);
    // label is the caller's member and is written before the check below, so it may be set even
    // when null is returned; init then fails as a whole.
    label = LabelManager::createLabel(times(count, " "), 5, 24, eng::Color3B::WHITE, false);
    if (!frame || !picture || !label) return nullptr;
    label->enableOutline(BLACK, 1);
    frame->setPreferredSize(eng::Size(FRAME_SIZE, FRAME_SIZE));
    eng::Node* node = eng::Node::create();
    // 150 for the frame at the top and a strip of 30 under it for the count: 180 high in all.
    node->setContentSize(eng::Size(FRAME_SIZE, FRAME_SIZE + 30.f));
    node->addChild(frame, 1);
    LayoutUtil::layoutParentTop(frame);
    node->addChild(picture, 0);
    LayoutUtil::layoutCenter(picture, frame);
    node->addChild(label, 1);
    LayoutUtil::layoutBottom(label, frame, 0.f, -3.f);
    addChild(node, 1);
    return node;
}

void GiftpackCrystalPopup::update(float) {
    if (!_countdown) return;
    // The crystal and material packs read the same clock; the bow pack has its own.
    _countdown->setString(GiftpackBtnsPanel::formatCountdown(GiftpackController::getInstance()->getPackDisappearTime()));
    LayoutUtil::layoutParentBottom(_countdown, -30.f, 45.f);
}

void GiftpackCrystalPopup::onBuyCallback() { buyPack(this, GiftpackController::PURCHASE_CRYSTAL); }

// ---- GiftpackMaterialPopup

GiftpackMaterialPopup* GiftpackMaterialPopup::create() {
    return eng::createWithInit<GiftpackMaterialPopup>();
}

bool GiftpackMaterialPopup::init() {
    if (!PopupNode::init()) return false;
    if (!initBackground(TexturesConst::GIFTPACK_MATERIAL_BG, eng::Rect(512.f, 305.f, CLOSE_SIZE, CLOSE_SIZE)))
        return false;
    _adFree = adFreeBadge(this, _background);
    GiftpackController* packs = GiftpackController::getInstance();
    // The map is handed over to the caller, so the unique_ptr frees it. Without one the popup
    // still opens, with its price and countdown but no goods.
    const std::unique_ptr<std::map<int, int>> items(packs->getMaterialItems());
    if (!items) eng::log("GiftpackMaterialPopup: no material pack for this stage; no goods shown");
    int i = 0;
    if (items) {
        for (const auto& [id, count] : *items) {
            // i counts the materials shown, not those read, and keeps the writes within _icons and
            // _counts. The map is ordered by id, so materials past the limit are the ones with the
            // highest ids.
            if (i == MATERIALS) break;
            eng::Sprite* icon = ResourceManager::getInstance()->createSprite(this, GameResources::getMaterialIcon(id), false);
            LabelEx* label = LabelManager::createLabel(times(count, ""), 5, 24, eng::Color3B::WHITE, false);
            if (!icon || !label) {
                eng::log("GiftpackMaterialPopup: material %d cannot be shown", id);
                // Skipping leaves i as it is, so no gap appears: if the second of three materials
                // fails, the third takes slot 1.
                continue;
            }
            label->enableOutline(BLACK, 1);
            addChild(icon, 1);
            addChild(label, 1);
            // The first icon has a fixed place and the others follow to its right. i grows only
            // after a slot is filled, so _icons[i - 1] is always set.
            if (i == 0)
                icon->setPosition(152.f, 234.f);
            else
                LayoutUtil::layoutRight(icon, _icons[i - 1], 46.f);
            LayoutUtil::layoutBottom(label, icon, 0.f, -18.f);
            _icons[i] = icon;
            _counts[i] = label;
            ++i;
        }
    }
    _price = priceLabel(this, packs->getPrice(GiftpackController::PACK_MATERIAL));
    _countdown = createCountdown(28);
    if (!_price || !_countdown) return false;
    update(0.f);
    return true;
}

void GiftpackMaterialPopup::update(float) {
    if (!_countdown) return;
    _countdown->setString(GiftpackBtnsPanel::formatCountdown(GiftpackController::getInstance()->getPackDisappearTime()));
    LayoutUtil::layoutParentBottom(_countdown, -30.f, 45.f);
}

void GiftpackMaterialPopup::onBuyCallback() { buyPack(this, GiftpackController::PURCHASE_MATERIAL); }

// ---- ShopWeekendPopup

ShopWeekendPopup* ShopWeekendPopup::create() {
    return eng::createWithInit<ShopWeekendPopup>();
}

bool ShopWeekendPopup::init() {
    if (!PopupNode::init()) return false;
    const std::string poster = CommonServerService::getInstance()->getDiscountImagePath();
    // No poster picture means no popup. There is no countdown here either, so this popup schedules
    // no updates.
    if (poster.empty()) return false;
    return initBackground(poster, eng::Rect(471.f, 303.f, CLOSE_SIZE, CLOSE_SIZE));
}

void ShopWeekendPopup::onBuyCallback() {
    // The slide to the shop is asked for first and the poster closed after it, through the same
    // callback as a tap on the close square.
    SceneManager::getInstance()->slideToShopScene(0, 3, SceneManager::TRANSITION_SLIDE_IN_R);
    onCloseCallback();
}

// Leaves _isRemoved alone: buyPack reads that flag, and the poster does not buy through it.
void ShopWeekendPopup::onClose() { SceneManager::getInstance()->removePopup(this); }

/*
 * Two touchable widgets that compare the player's stock of a material with a need. Both keep the
 * id and need from loadData, reset their state and hand the drawing to the shared showNeed, whose
 * result becomes _satisfied. A touch is claimed only while the material is short and replenishing
 * is on, and a release inside the widget opens the purchase popup. The classes have different
 * bases, so the common steps are free functions and a template rather than inherited methods. The
 * stock is read from UserDataManager at each step and never stored here.
 */
#include "ui/MaterialNeedItem.h"

#include <string>

#include "Base/LabelEx.h"
#include "common/GameResources.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/TexturesConst.h"
#include "controllers/UserDataManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/sprite/Scale9Sprite.h"
#include "ui/PurchasePopups.h"
#include "ui/WidgetUtil.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
// The count plate's source size and caps.
constexpr int PLATE_WIDTH = 64, PLATE_HEIGHT = 22, PLATE_CAP_X = 22, PLATE_CAP_Y = 10;
constexpr int COUNT_FONT = 4, COUNT_SIZE = 18;
const eng::Color3B COUNT_COLOR(255, 197, 168);
const eng::Color3B SHORT_COLOR(255, 87, 87);
const eng::Color3B GREY_TINT(166, 166, 166);
// Icons of ids from 1000 up are drawn at full size and lower ids at 0.457, so id 999 is shrunk and
// id 1000 is not.
constexpr int FIRST_FULL_SIZE_ID = 1000;
constexpr float SMALL_ICON_SCALE = 0.457f;

// One round lasts 0.8 seconds: 0.3 to fade in, 0.3 held, 0.2 to fade out. Opacity starts at 0 so
// that the first fade in has something to do. The action is started once in init; loadData shows
// or hides the sign with setVisible and leaves the action alone.
void blink(eng::Sprite* plus) {
    plus->setOpacity(0);
    plus->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::FadeIn::create(0.3f), eng::DelayTime::create(0.3f), eng::FadeOut::create(0.2f))));
}

// A template because the two item classes share no base that declares the touch methods. The
// callbacks hold a bare pointer to the item, and the listener is registered against that same
// node.
template <class Item>
void listenToTouches(Item* item) {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [item](eng::Touch* t, eng::Event* e) { return item->onTouchBegan(t, e); };
    listener->onTouchEnded = [item](eng::Touch* t, eng::Event* e) { item->onTouchEnded(t, e); };
    item->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, item);
}

// A bounding box is in the parent's coordinates, so the touch is converted to the parent's space,
// not the item's own. An item without a parent has no such space and counts as not hit.
bool inside(eng::Node* item, eng::Touch* touch) {
    if (!item->getParent()) return false;
    return item->getBoundingBox().containsPoint(item->getParent()->convertToNodeSpace(touch->getLocation()));
}

// Reads the stock afresh instead of trusting _satisfied, which is only as new as the last
// loadData. Having exactly the need is not short: 5 of 5 gives false, 4 of 5 gives true.
bool isShort(int id, int need) { return UserDataManager::getInstance()->getMaterialCount(id) < need; }

// Shared steps of loadData once need is not 0: the count text and colours,
// the icon, and the plus sign. Returns whether the player has enough.
bool showNeed(eng::Node* owner, int id, int need, bool pure, bool replenish, eng::Sprite* icon, LabelEx* label,
              eng::Sprite* plus) {
    // With 3 owned and 5 needed the label reads "3/5" in the short colour, the icon is grey unless
    // pure is set, and the plus sign shows if replenish is on. With 5 owned it reads "5/5", all
    // white and without the plus.
    const int have = UserDataManager::getInstance()->getMaterialCount(id);
    const bool satisfied = have >= need;
    label->setString(std::to_string(have) + "/" + std::to_string(need));
    label->setColor(satisfied ? eng::Color3B::WHITE : SHORT_COLOR);
    // A material the tables do not know keeps the empty picture.
    const bool known = widget_util::setPicture(icon, owner, GameResources::getMaterialIcon(id), "MaterialNeedItem");
    if (!known) widget_util::setPicture(icon, owner, TexturesConst::ITEM_0, "MaterialNeedItem");
    icon->setColor(pure || satisfied ? eng::Color3B::WHITE : GREY_TINT);
    icon->setScale(id >= FIRST_FULL_SIZE_ID ? 1.f : SMALL_ICON_SCALE);
    plus->setVisible(!satisfied && replenish);
    return satisfied;
}

// Counts again at the moment of the tap, so the popup starts from the present stock. If no popup
// can be made, nothing opens.
void openPurchase(int id, int need) {
    const int have = UserDataManager::getInstance()->getMaterialCount(id);
    if (MaterialBuyPopup* popup = MaterialBuyPopup::create(id, have, need))
        SceneManager::getInstance()->addPopup(popup, true);
}
}  // namespace

// ---- MaterialNeedItem

MaterialNeedItem* MaterialNeedItem::create() { return eng::createWithInit<MaterialNeedItem>(); }

// All five parts are checked before the first addChild, so an item that was created has them all,
// and layout and loadData can use the pointers without tests.
bool MaterialNeedItem::init() {
    if (!CommonFrame::init()) return false;
    auto* rm = ResourceManager::getInstance();
    _icon = rm->createSprite(this, TexturesConst::COMMON_FRAME_BG, false);
    _plate = VigilorUtil::createScale9Sprite(TexturesConst::UPGRADE_BG_NUMBER, PLATE_WIDTH, PLATE_HEIGHT, PLATE_CAP_X,
                                             PLATE_CAP_Y, PLATE_CAP_X, PLATE_CAP_Y);
    // Placeholder text; showNeed replaces it on the first load with a need other than 0.
    _countLabel = LabelManager::createLabel("10/18", COUNT_FONT, COUNT_SIZE, COUNT_COLOR, false);
    _lockIcon = rm->createSprite(this, TexturesConst::COMMON_ICON_LOCK, false);
    _plus = rm->createSprite(this, TexturesConst::BOWPANEL_CRYSTAL_PLUS, false);
    if (!_icon || !_plate || !_countLabel || !_lockIcon || !_plus) return false;
    _plate->setPreferredSize(eng::Size(float(PLATE_WIDTH), float(PLATE_HEIGHT)));
    addChild(_icon, 1);
    addChild(_plate, 3);
    _plate->addChild(_countLabel);
    addChild(_lockIcon, 3);
    addChild(_plus, 4);
    _lockIcon->setVisible(false);
    _plus->setVisible(false);
    listenToTouches(this);
    blink(_plus);
    // Comes after the addChild calls, because the placing is relative to each node's parent.
    layout();
    return true;
}

void MaterialNeedItem::layout() {
    CommonFrame::layout();
    LayoutUtil::layoutParentCenter(_icon);
    // The plate is 22 high, so the offset is -5 - 22 = -27: it hangs wholly below the frame with a
    // gap of 5.
    LayoutUtil::layoutParentBottom(_plate, 0.f, -5.f - _plate->getContentSize().height);
    LayoutUtil::layoutParentCenter(_countLabel, -1.f, -1.f);
    LayoutUtil::layoutParentCenter(_lockIcon);
    LayoutUtil::layoutParentCenter(_plus);
}

// A need of 0 means an empty frame: icon, plate and plus are hidden and the item counts as
// satisfied. The plus and lock are hidden first in every case, so nothing from an earlier load
// stays on; showNeed may then show the plus again. Pure and replenish are read here, so set them
// before loading.
void MaterialNeedItem::loadData(int id, int need) {
    _id = id;
    _need = need;
    _icon->setVisible(need != 0);
    _plate->setVisible(need != 0 && !_pure);
    _plus->setVisible(false);
    _lockIcon->setVisible(false);
    _satisfied = true;
    if (need != 0) _satisfied = showNeed(this, id, need, _pure, _replenish, _icon, _countLabel, _plus);
    layout();
}

bool MaterialNeedItem::onTouchBegan(eng::Touch* touch, eng::Event*) {
    // Returning false leaves the touch to others. An id of 0 is the state before any load.
    if (_id == 0 || !_replenish || !isShort(_id, _need) || !inside(this, touch)) return false;
    _pressed = true;
    return true;
}

void MaterialNeedItem::onTouchEnded(eng::Touch* touch, eng::Event*) {
    _pressed = false;
    // Sliding off the item before letting go cancels the purchase.
    if (inside(this, touch)) openPurchase(_id, _need);
}

// ---- MaterialNeedItem2

MaterialNeedItem2* MaterialNeedItem2::create() { return eng::createWithInit<MaterialNeedItem2>(); }

// Gives back what was taken from the ResourceManager with this item as owner, such as the sprites
// made in init.
MaterialNeedItem2::~MaterialNeedItem2() { ResourceManager::getInstance()->releaseResources(this); }

bool MaterialNeedItem2::init() {
    if (!eng::Node::init()) return false;
    auto* rm = ResourceManager::getInstance();
    _icon = rm->createSprite(this, TexturesConst::ITEM_0, false);
    _countLabel = LabelManager::createLabel("10/18", COUNT_FONT, COUNT_SIZE, COUNT_COLOR, false);
    _plus = rm->createSprite(this, TexturesConst::BOWPANEL_CRYSTAL_PLUS, false);
    if (!_icon || !_countLabel || !_plus) return false;
    _countLabel->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
    addChild(_icon);
    addChild(_countLabel, 1);
    addChild(_plus, 2);
    _plus->setVisible(false);
    // A plain node has no size of its own; without this the touch box would be empty and the
    // centring would have nothing to centre in. It is taken from the first picture and not changed
    // by later loads.
    setContentSize(_icon->getContentSize());
    listenToTouches(this);
    blink(_plus);
    layout();
    return true;
}

void MaterialNeedItem2::layout() {
    LayoutUtil::layoutParentCenter(_icon);
    LayoutUtil::layoutParentBottom(_countLabel, -1.f, -1.f);
    LayoutUtil::layoutParentCenter(_plus);
}

// Here a need of 0 hides the count and the plus sign only; the icon is not touched.
void MaterialNeedItem2::loadData(int id, int need) {
    _id = id;
    _need = need;
    _countLabel->setVisible(need != 0 && !_pure);
    _plus->setVisible(false);
    _satisfied = true;
    if (need != 0) _satisfied = showNeed(this, id, need, _pure, _replenish, _icon, _countLabel, _plus);
    layout();
}

// The same test as in the framed item: only a loaded, replenishable and short material claims the
// touch.
bool MaterialNeedItem2::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (_id == 0 || !_replenish || !isShort(_id, _need) || !inside(this, touch)) return false;
    _pressed = true;
    return true;
}

void MaterialNeedItem2::onTouchEnded(eng::Touch* touch, eng::Event*) {
    _pressed = false;
    if (inside(this, touch)) openPurchase(_id, _need);
}

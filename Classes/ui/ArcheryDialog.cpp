/*
 * Builds the equipment screen: a top bar with the bow and turret slot strips and the coin and
 * crystal counts, a sidebar of tabs, and a panel filled for the chosen tab. Tab touches go through
 * selectTab(), which switches between the info panel and the material panel. A fight press runs
 * startFightAction(), then the effect, then onFightCallback(), with _fighting tying the steps
 * together. Once the enter transition ends, enterByStage() shows a stage's tutorial or else hands
 * over to popupRule(). The background, the buttons and the items must be built in that order,
 * since the later ones attach to the earlier.
 */
#include "ui/ArcheryDialog.h"

#include <algorithm>

#include "Base/LabelEx.h"
#include "Model/BattleModel.h"
#include "Model/EquipDoc.h"
#include "Model/GameDocument.h"
#include "Model/NewbieSaver.h"
#include "Model/PlayerModel.h"
#include "Model/QuestModel.h"
#include "Model/UserModel.h"
#include "common/AdManager.h"
#include "common/Constants.h"
#include "common/FlashManager.h"
#include "common/FlashsConst.h"
#include "common/FontsConst.h"
#include "common/GameResources.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/Screen.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "controllers/BattleController.h"
#include "controllers/EquipController.h"
#include "controllers/GameController.h"
#include "controllers/GiftpackController.h"
#include "controllers/UserDataManager.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Animate.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "net/RequestController.h"
#include "services/CommonServerService.h"
#include "ui/ArcheryChooseNode.h"
#include "ui/ArcheryInfoPanel.h"
#include "ui/ArcheryRoads.h"
#include "ui/ArcherySkillPanel.h"
#include "ui/CommonFrame.h"
#include "ui/MaterialPanel.h"
#include "ui/GiftpackBtnsPanel.h"
#include "ui/RatePopup.h"
#include "ui/RewardPopups.h"
#include "ui/ThewPopup.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

// Declared by hand, so it has to be kept in step with the definition whenever its parameters or
// return type change.
std::string archeryUnlockText(int stage);  // ArcheryInfoPanel.cpp

namespace {
// These are equipment types, not tab indices: the bow tab is index 0 while the bow type is 1.
// selectTab() goes through TAB_TYPES to get from one to the other.
constexpr int BOWS = 1, TURRETS = 2;
constexpr int MODE_NORMAL = 0, MODE_VERSUS = 1;
constexpr float TUTORIAL_DELAY = 0.5f, UNLOCK_DELAY = 0.5f;
// The longest the fight effect holds the screen's buttons, in seconds.
constexpr float FIGHT_EFFECT_MAX = 3.f;
constexpr long VIDEOAD_FORCE_POPUP_CD = 900;
constexpr int TURRET_TUTORIAL_STAGE = 3;

GameDocument* doc() { return GameDocument::getInstance(); }
NewbieSaver* newbie() { return doc()->getNewbieSaver(); }
SoundManager* sound() { return SoundManager::getInstance(); }

// The position in this array is the tab index: initItems() gives TAB_ICONS[i] to tab i. A change
// of order here has to be matched in TAB_TYPES, MATERIAL_TAB and the index tests in
// ArcheryTabItem.
const char* const TAB_ICONS[ArcheryDialog::TABS] = {TexturesConst::EQUIP_ICON_BOW, TexturesConst::EQUIP_ICON_TURRET,
                                                    TexturesConst::EQUIP_ICON_RESEARCH,
                                                    TexturesConst::EQUIP_ICON_BACKPACK};
}  // namespace

// ---- ArcheryTabItem

ArcheryTabItem* ArcheryTabItem::create(int index, const char* icon) {
    return eng::createWithInit<ArcheryTabItem>(index, icon);
}

// The base class goes first because updateStatus() reads getIdx(). A red dot that can't be created
// leaves a working tab without a mark.
bool ArcheryTabItem::init(int index, const char* icon) {
    if (!TabItem::init(index, icon)) return false;
    _redDot = ResourceManager::getInstance()->createSprite(this, TexturesConst::COMMON_RED_DOT, false);
    if (_redDot) {
        _redDot->setScale(1.2f);
        // Over the icon.
        addChild(_redDot, 1);
        LayoutUtil::layoutParentLeftTop(_redDot, 2.f, -3.f);
        _redDot->setVisible(false);
    }
    updateStatus();
    return true;
}

// Tabs 0 and 1 alone have news to show; on the others the dot keeps the hidden state that init()
// gave it.
void ArcheryTabItem::updateStatus() {
    if (!_redDot) return;
    if (getIdx() == 0) _redDot->setVisible(newbie()->hasNewBow());
    if (getIdx() == 1) _redDot->setVisible(newbie()->hasNewTurret());
}

// Opening the tab counts as seeing its news: the dot goes at once, and the saver is told even when
// there is no dot sprite.
void ArcheryTabItem::selected() {
    if (_redDot) _redDot->setVisible(false);
    if (getIdx() == 0) newbie()->seeBow();
    if (getIdx() == 1) newbie()->seeTurret();
    TabItem::selected();
}

bool ArcheryTabItem::isRedDotShown() const { return _redDot && _redDot->isVisible(); }

// ---- ArcheryEquipGroup

ArcheryEquipGroup* ArcheryEquipGroup::create(int type, int count) {
    return eng::createWithInit<ArcheryEquipGroup>(type, count);
}

// The custom listener's callback holds this group, so it must be gone before the group is.
ArcheryEquipGroup::~ArcheryEquipGroup() {
    if (_listener) getEventDispatcher()->removeEventListener(_listener);
    ResourceManager::getInstance()->releaseResources(this);
}

bool ArcheryEquipGroup::init(int type, int count) {
    if (!eng::Node::init()) return false;
    _type = type;
    // A negative count becomes 0, which leaves an empty group: the loops below run no rounds and
    // _frames[0] is not touched.
    _count = std::max(count, 0);
    ResourceManager* resources = ResourceManager::getInstance();
    for (int i = 0; i < _count; ++i) {
        CommonFrame* frame = CommonFrame::create();
        frame->setBgInFrameVisible(false);
        // The bow texture is a placeholder; onUpdateData() replaces it before init() returns. The
        // tag is how the picture is found again later.
        eng::Sprite* picture = resources->createSprite(this, TexturesConst::BOW_1101, false);
        if (picture) frame->addChild(picture, 1, TAG_PICTURE);
        eng::Sprite* lock = resources->createSprite(this, TexturesConst::COMMON_ICON_LOCK, false);
        if (lock) {
            lock->setScale(0.6f);
            // A starting state that lasts until the onUpdateData() call below, which asks the
            // controller about each slot.
            lock->setVisible(i == 1);
            frame->addChild(lock, 3, TAG_LOCK);
            LayoutUtil::layoutParentRightBottom(lock, -5.f, 5.f);
        }
        addChild(frame);
        _frames.push_back(frame);
    }
    if (_count > 0) {
        const eng::Size frame = _frames[0]->getContentSize();
        // The width is made for two slots whatever the count is: frames 80 wide would give 2 * 80
        // + 8 = 168.
        setContentSize(eng::Size(2.f * frame.width + 8.f, frame.height));
        resources->loadTexture(this, TexturesConst::COMMON_SELECT, false);
        _selectFrame = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_SELECT, 90, 90, 20, 20, 20, 20);
        if (_selectFrame) {
            // Centred on a slot by layout(), the highlight stands out 12 beyond the frame on each
            // side.
            _selectFrame->setPreferredSize(eng::Size(frame.width + 24.f, frame.height + 24.f));
            addChild(_selectFrame, 2);
        }
        const bool firstLocked = EquipController::getInstance()->isEquipPositionLock(type, 0);
        // -1 means that no slot is highlighted. ArcheryDialog::init() reads this value to decide
        // whether to set the slot for equipping.
        _selectedIdx = firstLocked ? -1 : 0;
        if (_selectFrame) _selectFrame->setVisible(!firstLocked);
    }
    auto* touch = eng::EventListenerTouchOneByOne::create();
    // The touch is claimed when it starts on a slot; elsewhere the -1 makes this return false and
    // the touch goes on to other listeners.
    touch->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
        _touchedIdx = getTouchedItemIdx(t);
        return _touchedIdx >= 0;
    };
    touch->onTouchEnded = [this](eng::Touch* t, eng::Event*) {
        // The remembered slot is cleared before anything else happens. A press counts only if it
        // ends on the slot where it began, so sliding from slot 0 to slot 1 selects neither.
        const int began = _touchedIdx;
        _touchedIdx = -1;
        if (began >= 0 && getTouchedItemIdx(t) == began) touchItem(began);
    };
    touch->onTouchCancelled = [this](eng::Touch*, eng::Event*) { _touchedIdx = -1; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
    // Every change of equipment makes the strip read its slots again; the handle is kept for the
    // destructor.
    _listener = getEventDispatcher()->addCustomEventListener(Constants::DATAUPDATE_WEAPON_EQUIPPED,
                                                             [this](eng::EventCustom*) { onUpdateData(); });
    onUpdateData();
    return true;
}

// Rebuilds each slot from the document and the controller rather than from the event, so it serves
// both the first fill in init() and later updates.
void ArcheryEquipGroup::onUpdateData() {
    EquipController* equips = EquipController::getInstance();
    ResourceManager* resources = ResourceManager::getInstance();
    for (int i = 0; i < _count; ++i) {
        CommonFrame* frame = _frames[size_t(i)];
        auto* picture = dynamic_cast<eng::Sprite*>(frame->getChildByTag(TAG_PICTURE));
        // An id of 0 means an empty slot, which gets the background picture of its type and no log
        // line.
        const int id = doc()->getPositionEquip(i, _type);
        // The picture is that of the piece's current form (its evolution
        // id); a slot naming a piece without a record shows as empty.
        EquipDoc* record = id != 0 ? UserDataManager::getInstance()->getEquipDoc(id) : nullptr;
        if (id != 0 && !record) eng::log("ArcheryEquipGroup: slot %d holds %d, which has no record", i, id);
        if (picture) {
            std::string file;
            // These defaults are applied to empty slots too. Without them a slot that had held a
            // bow would keep its 0.45 scale and its -135 degree turn on the empty picture.
            float scale = 1.f, rotation = 0.f;
            eng::Vec2 offset;
            if (record) {
                file = GameResources::getWeaponIcon(_type, equips->getModelId(record->evo_id));
                if (_type == BOWS) {
                    scale = 0.45f, rotation = -135.f, offset = eng::Vec2(5.f, -5.f);
                } else {
                    scale = 0.8f;
                }
            } else {
                file = _type == BOWS ? TexturesConst::EQUIP_ITEM_BOW_BG : TexturesConst::EQUIP_ITEM_TURRET_BG;
            }
            // The texture is loaded under this group as owner before the sprite uses it; the
            // destructor gives up what the group holds.
            resources->loadTexture(this, file, false);
            picture->setTexture(file);
            picture->setScale(scale);
            picture->setRotation(rotation);
            // Placed after the texture and scale are set, since the picture's size can differ from
            // one piece to the next.
            LayoutUtil::layoutParentCenter(picture, offset.x, offset.y);
        }
        if (eng::Node* lock = frame->getChildByTag(TAG_LOCK)) lock->setVisible(equips->isEquipPositionLock(_type, i));
    }
    layout();
}

// Slot 0 goes to the left edge and each later slot is placed against the one before it, so the
// loop has to run upwards. With _selectedIdx at -1 the highlight is left where it is.
void ArcheryEquipGroup::layout() {
    for (int i = 0; i < _count; ++i) {
        if (i == 0)
            LayoutUtil::layoutParentLeft(_frames[0]);
        else
            LayoutUtil::layoutRight(_frames[size_t(i)], _frames[size_t(i - 1)], 5.f, 0.f);
    }
    if (_selectFrame && _selectedIdx >= 0 && _selectedIdx < _count)
        LayoutUtil::layoutCenter(_selectFrame, _frames[size_t(_selectedIdx)]);
}

// A locked slot answers with its unlock text and changes nothing else: the highlight and the slot
// used for equipping stay as they were.
void ArcheryEquipGroup::touchItem(int slot) {
    if (slot < 0 || slot >= _count) return;
    EquipController* equips = EquipController::getInstance();
    if (equips->isEquipPositionLock(_type, slot)) {
        SceneManager::getInstance()->showToarstView(archeryUnlockText(equips->getUnlockStageId(_type, slot)));
        return;
    }
    sound()->playEffect(SoundsConst::BUTTON_PRESS);
    _selectedIdx = slot;
    // The highlight and this stored index must name the same slot, as the stored one is where the
    // next equipping goes.
    UserModel::getInstance()->setEquipIdx(_type, slot);
    // Needed when slot 0 was locked at creation, because init() then left the highlight hidden.
    if (_selectFrame) _selectFrame->setVisible(true);
    layout();
}

// The touch is converted into the group's own space, the space in which its children's bounding
// boxes are given. The gap between two frames belongs to no slot and gives -1.
int ArcheryEquipGroup::getTouchedItemIdx(const eng::Touch* touch) const {
    const eng::Vec2 at = convertToNodeSpace(touch->getLocation());
    for (int i = 0; i < _count; ++i)
        if (_frames[size_t(i)]->getBoundingBox().containsPoint(at)) return i;
    return -1;
}

// Gives null for a slot outside 0 to _count - 1; getPicture() and isSlotLockShown() lean on this
// instead of testing the range themselves.
CommonFrame* ArcheryEquipGroup::getItem(int slot) const {
    return slot >= 0 && slot < _count ? _frames[size_t(slot)] : nullptr;
}

eng::Sprite* ArcheryEquipGroup::getPicture(int slot) const {
    CommonFrame* frame = getItem(slot);
    return frame ? dynamic_cast<eng::Sprite*>(frame->getChildByTag(TAG_PICTURE)) : nullptr;
}

bool ArcheryEquipGroup::isSlotLockShown(int slot) const {
    CommonFrame* frame = getItem(slot);
    eng::Node* lock = frame ? frame->getChildByTag(TAG_LOCK) : nullptr;
    return lock && lock->isVisible();
}

// ---- ArcheryDialog

ArcheryDialog* ArcheryDialog::create(int tab) { return eng::createWithInit<ArcheryDialog>(tab); }

// The listeners' callbacks hold this dialog, so they are removed first. The flash released at the
// end is the one that initItems() loaded.
ArcheryDialog::~ArcheryDialog() {
    for (eng::EventListener* listener : _listeners)
        if (listener) getEventDispatcher()->removeEventListener(listener);
    if (_tabTable) {
        // Child nodes are let go by the base class destructor, after this class's part is gone.
        // The table is cut off here so that it can't call back into a dialog that is partly
        // destroyed.
        _tabTable->setDataSource(nullptr);
        _tabTable->setDelegate(nullptr);
    }
    _tabs.clear();
    FlashManager::releaseFlash(this, FlashsConst::UI_EFFECT_FIGHT);
}

// The base init comes first: the code after it needs the slot strips and the tabs to exist.
bool ArcheryDialog::init(int tab) {
    VigilorUI::init();
    // The slot strips highlight slot 0 (none while it is locked); equipping
    // goes into the same slot from the start.
    for (int type : {BOWS, TURRETS}) {
        ArcheryEquipGroup* group = type == BOWS ? _bowGroup : _turretGroup;
        if (group && group->getSelectedIdx() >= 0) UserModel::getInstance()->setEquipIdx(type, group->getSelectedIdx());
    }
    // A tab out of range opens the nearest one: -2 opens tab 0, and TABS opens the last.
    selectTab(std::clamp(tab, 0, TABS - 1));
    return true;
}

// The slot strips are created only when the top bar exists, which is why other methods test
// _bowGroup and _turretGroup for null.
bool ArcheryDialog::initBackground() {
    VigilorUI::initBackground();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    ResourceManager* resources = ResourceManager::getInstance();
    resources->loadTexture(this, TexturesConst::COMMON_BG_TOP, false);
    _equipTop = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_BG_TOP, 128, 86, 1, 0, 128, 1);
    if (_equipTop) {
        _equipTop->setPreferredSize(eng::Size(win.width, 86.f));
        _contentNode->addChild(_equipTop);
        _bowGroup = ArcheryEquipGroup::create(BOWS, 2);
        _turretGroup = ArcheryEquipGroup::create(TURRETS, 2);
        _equipTop->addChild(_bowGroup);
        _equipTop->addChild(_turretGroup);
    }
    _sidebar = resources->createSprite(this, TexturesConst::COMMON_SIDEBAR_BG, false);
    if (_sidebar) _contentNode->addChild(_sidebar);
    return true;
}

bool ArcheryDialog::initButtons() {
    _backBtn = createBackButton(2.f);
    eng::Menu* menu = eng::Menu::create();
    // At position 0,0 with the content node's size, the menu shares that node's coordinates, so
    // layout() can place the buttons against the top bar.
    menu->setPosition(0.f, 0.f);
    menu->setContentSize(_contentNode->getContentSize());
    _fightBtn = VigilorUtil::createHighlightButton(TexturesConst::EQUIP_BTN_FIGHT, this,
                                                   [this](eng::Ref*) { startFightAction(); });
    if (_fightBtn) {
        if (LabelEx* label = LabelManager::createLabel(TextDefine::EQUIP_FIGHT, 0, 32, eng::Color3B(205, 0, 0), false)) {
            label->enableOutline(eng::Color4B(0, 0, 0, 255), 2);
            _fightBtn->addChild(label, 2);
            LayoutUtil::layoutParentRight(label, -28.f, -7.f);
        }
    }
    _turntableBtn = VigilorUtil::createHighlightButton(TexturesConst::TURNTABLE_BTN_1, this,
                                                       [this](eng::Ref*) { onTurntableCallback(); });
    if (_turntableBtn) {
        _turntableBtn->setScale(0.6f);
        // Only a starting state: onCheckVideoadReady() sets it again on each check event.
        // popupRule() also reads this visibility before it opens the turntable unasked.
        _turntableBtn->setVisible(AdManager::getInstance()->isVideoAdReady());
        // The two pictures alternate without end on the button's normal image; if the animation or
        // that image is missing, the button just stays still.
        if (eng::Animation* frames = VigilorUtil::createAnimation(
                {TexturesConst::TURNTABLE_BTN_1, TexturesConst::TURNTABLE_BTN_2}, this, 1.f))
            if (eng::Node* normal = _turntableBtn->getNormalImage())
                normal->runAction(eng::RepeatForever::create(eng::Animate::create(frames)));
    }
    for (eng::MenuItemSprite* button : {_backBtn, _turntableBtn, _fightBtn})
        if (button) menu->addChild(button);
    _contentNode->addChild(menu, 1);
    // While time is left until the next quest refresh the flag is cleared; at 0 it is left as it
    // stands.
    if (QuestModel::getInstance()->getQuestRefreshLeftDuration() != 0) doc()->setQuestRefresh(false);
    return true;
}

// The tabs must be filled before the table is loaded, because reloadData() asks this dialog for
// its cells and the answers come from _tabs.
bool ArcheryDialog::initItems() {
    for (int i = 0; i < TABS; ++i)
        if (ArcheryTabItem* tab = ArcheryTabItem::create(i, TAB_ICONS[i])) _tabs.pushBack(tab);
    _tabTable = eng::TableView::create(this, eng::Size(102.f, 474.f));
    _tabTable->setDelegate(this);
    _tabTable->setDirection(eng::ScrollView::Direction::VERTICAL);
    _tabTable->setVerticalFillOrder(eng::VerticalFillOrder::TOP_DOWN);
    _tabTable->setCellMargin(0.f, 2.f);
    _tabTable->reloadData();
    if (_sidebar)
        _sidebar->addChild(_tabTable, 1);
    else
        _contentNode->addChild(_tabTable, 1);

    // The panel takes up the extra width of the window: at the design width it is 880 wide, and on
    // a window 100 wider it is 980.
    const float width = eng::Director::getInstance()->getWinSize().width + 880.f - Screen::DESIGN_WIDTH;
    _infoPanel = ArcheryInfoPanel::create(eng::Size(width, 510.f));
    if (_infoPanel) _contentNode->addChild(_infoPanel);

    // The flash data has to be loaded before the armature is created, because the armature is
    // looked up by name.
    FlashManager::loadFlash(this, FlashsConst::UI_EFFECT_FIGHT);
    _fightEffect = eng::Armature::create("fight");
    if (_fightEffect && _fightBtn) {
        _fightEffect->setScale(0.9f);
        // Hidden until startFightAction() plays it.
        _fightEffect->setVisible(false);
        _fightBtn->addChild(_fightEffect, 1);
    } else if (!_fightEffect) {
        eng::log("ArcheryDialog: no fight effect");
    }
    initAssetBar();

    eng::EventDispatcher* events = getEventDispatcher();
    // The handles are stored so that the destructor can remove them; each callback holds this
    // dialog.
    _listeners[0] = events->addCustomEventListener(Constants::DATAUPDATE_ASSET, [this](eng::EventCustom*) { onAssetUpdate(); });
    _listeners[1] = events->addCustomEventListener(Constants::EVENT_HONOR_ACHIEVE,
                                                   [this](eng::EventCustom* e) { onHonorAchieved(e); });
    _listeners[2] = events->addCustomEventListener(Constants::EVENT_VIDEOAD_CHECK,
                                                   [this](eng::EventCustom*) { onCheckVideoadReady(); });
    checkUnlockShow();
    return true;
}

void ArcheryDialog::initAssetBar() {
    ResourceManager* resources = ResourceManager::getInstance();
    resources->loadTexture(this, TexturesConst::MAIN_BG_NAME, false);
    _assetBar = eng::Node::create();
    // The height of 63 holds two bars of 30 with 3 between them, one laid to the top and the other
    // to the bottom.
    _assetBar->setContentSize(eng::Size(186.f, 63.f));
    eng::Scale9Sprite* bars[2] = {};
    const char* icons[2] = {TexturesConst::ASSET_COIN_ICON, TexturesConst::ASSET_CRYSTAL_ICON};
    // Addresses of the two label members let one loop fill both: round 0 sets _coinLabel, round 1
    // _crystalLabel. If a bar can't be made its round is skipped, and the label users test for
    // null.
    eng::Label** labels[2] = {&_coinLabel, &_crystalLabel};
    for (int i = 0; i < 2; ++i) {
        bars[i] = VigilorUtil::createScale9Sprite(TexturesConst::MAIN_BG_NAME, 128, 30, 32, 14, 32, 14);
        if (!bars[i]) continue;
        bars[i]->setPreferredSize(eng::Size(186.f, 30.f));
        _assetBar->addChild(bars[i]);
        if (eng::Sprite* icon = resources->createSprite(this, icons[i], false)) {
            bars[i]->addChild(icon, 1);
            LayoutUtil::layoutParentLeft(icon, -10.f, 0.f);
        }
        *labels[i] = VigilorUtil::createTTF("", FontsConst::COOPERBLACKSTD, 20.f, eng::Color3B::WHITE);
        if (*labels[i]) bars[i]->addChild(*labels[i], 1);
    }
    if (bars[0]) LayoutUtil::layoutParentTop(bars[0]);
    if (bars[1]) LayoutUtil::layoutParentBottom(bars[1]);
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0.f, 0.f);
    menu->setContentSize(_assetBar->getContentSize());
    if (eng::MenuItemSprite* shop = VigilorUtil::createHighlightButton(TexturesConst::EQUIP_BTN_SHOP, this,
                                                                       [this](eng::Ref*) { onAssetPlusCallback(); })) {
        shop->setTouchScale(1.5f);
        menu->addChild(shop);
        LayoutUtil::layout(shop, 0.5f, 0.5f, _assetBar, 1.f, 0.5f, true, -10.f, 0.f);
        if (eng::Sprite* under = resources->createSprite(this, TexturesConst::EQUIP_BG_BTN_SHOP, false)) {
            _assetBar->addChild(under, 1);
            LayoutUtil::layoutCenter(under, shop);
        }
    }
    _assetBar->addChild(menu, 2);
    if (_equipTop) {
        _equipTop->addChild(_assetBar, 1);
        LayoutUtil::layoutParentLeft(_assetBar, 450.f, 0.f);
    }
    // The labels were created with empty text; this call writes the first amounts and places them.
    onAssetUpdate();
}

// This also runs while the screen is still being built, through initAssetBar() and
// onAssetUpdate(), hence the null tests. The order matters: the top bar is placed first, then the
// pieces measured from it, then those measured from these, such as the material panel on the info
// panel and the turntable button beside the fight button.
void ArcheryDialog::layout() {
    VigilorUI::layout();
    if (!_contentNode) return;
    if (_equipTop) LayoutUtil::layoutParentTop(_equipTop);
    if (_sidebar && _equipTop) LayoutUtil::layout(_sidebar, 0.f, 1.f, _equipTop, 0.f, 0.f, false, 0.f, 5.f);
    if (_tabTable && _sidebar) {
        // The table is placed by its corner: its top 15 below the sidebar's.
        const eng::Size bar = _sidebar->getContentSize(), table = _tabTable->getViewSize();
        // For a sidebar of 120 by 500 and the table's 102 by 474 view, x is (120 - 102) / 2 = 9
        // and y is 500 - 15 - 474 = 11.
        _tabTable->setPosition((bar.width - table.width) / 2.f, bar.height - 15.f - table.height);
    }
    if (_infoPanel && _equipTop) LayoutUtil::layout(_infoPanel, 0.f, 1.f, _equipTop, 0.f, 0.f, false, 130.f, -10.f);
    if (_materialPanel && _infoPanel) LayoutUtil::layoutCenter(_materialPanel, _infoPanel);
    if (_backBtn && _equipTop) LayoutUtil::layout(_backBtn, 0.f, 0.5f, _equipTop, 0.f, 0.5f, false, 22.f, 0.f);
    if (_bowGroup) LayoutUtil::layoutParentLeft(_bowGroup, 125.f, 0.f);
    if (_turretGroup && _bowGroup) LayoutUtil::layoutRight(_turretGroup, _bowGroup, 5.f, 0.f);
    if (_fightBtn) LayoutUtil::layoutParentRightTop(_fightBtn, -5.f, -5.f);
    if (_turntableBtn && _fightBtn) LayoutUtil::layoutLeft(_turntableBtn, _fightBtn, -15.f, 0.f);
    for (eng::Label* label : {_coinLabel, _crystalLabel})
        if (label) LayoutUtil::layoutParentLeft(label, 30.f, -3.f);
    // The effect sits at 10 while _resting is set and at -12 once startFightAction() has cleared
    // it.
    if (_fightEffect) LayoutUtil::layoutParentLeft(_fightEffect, _resting ? 10.f : -12.f, 0.f);
}

void ArcheryDialog::onBackCallback() {
    SceneManager::getInstance()->slideBackFromEquipScene(SceneManager::TRANSITION_SLIDE_IN_L);
    sound()->playEffect(SoundsConst::BUTTON_BACK);
}

void ArcheryDialog::onAssetPlusCallback() {
    SceneManager::getInstance()->slideToShopScene(0, 3, 0);
    sound()->playEffect(SoundsConst::BUTTON_CLICK);
}

void ArcheryDialog::onTurntableCallback() {
    ArcheryRoads::openTurntable();
    sound()->playEffect(SoundsConst::BUTTON_NEXT);
}

void ArcheryDialog::onAssetUpdate() {
    if (_coinLabel) _coinLabel->setString(std::to_string(doc()->getCoin()));
    if (_crystalLabel) _crystalLabel->setString(std::to_string(doc()->getCrystal()));
    // The texts change width with the number of digits, so the labels are placed again.
    layout();
}

// The sender has to pass the address of an int as user data, since the cast can't check it. The id
// is used during the call and the pointer isn't kept; null is ignored.
void ArcheryDialog::onHonorAchieved(eng::EventCustom* event) {
    const int* id = event ? static_cast<const int*>(event->getUserData()) : nullptr;
    if (id) SceneManager::getInstance()->showHonor(*id);
}

void ArcheryDialog::onCheckVideoadReady() {
    if (_turntableBtn) _turntableBtn->setVisible(AdManager::getInstance()->isVideoAdReady());
}

void ArcheryDialog::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    if (cell) selectTab(int(cell->getIdx()));
}

eng::TableViewCell* ArcheryDialog::tableCellAtIndex(eng::TableView*, long idx) {
    // The row index is the tab index, and a row outside the list gives null.
    return idx >= 0 && idx < long(_tabs.size()) ? _tabs.at(size_t(idx)) : nullptr;
}

// Choosing the current tab again does nothing, not even a sound. A negative _selectedTab means
// that no tab was chosen before, so the first choice, made by init(), is silent and has nothing to
// unselect.
void ArcheryDialog::selectTab(int index) {
    if (index == _selectedTab || index < 0 || index >= int(_tabs.size())) return;
    if (_selectedTab >= 0) {
        sound()->playEffect(SoundsConst::BUTTON_PRESS);
        _tabs.at(size_t(_selectedTab))->unselected();
    }
    _selectedTab = index;
    _tabs.at(size_t(index))->selected();
    // The material panel is built on the first visit to its tab and takes the info panel's size,
    // so it needs that panel. Later visits only switch its visibility.
    if (_materialPanel) {
        _materialPanel->setVisible(index == MATERIAL_TAB);
    } else if (index == MATERIAL_TAB && _infoPanel) {
        _materialPanel = MaterialPanel::create(_infoPanel->getContentSize());
        _contentNode->addChild(_materialPanel);
    }
    if (_infoPanel) {
        _infoPanel->setVisible(index != MATERIAL_TAB);
        // Each switch to another equipment tab loads the info panel again with that tab's type, as
        // one panel serves them all.
        if (index != MATERIAL_TAB) _infoPanel->loadData(TAB_TYPES[index]);
    }
    // Reached right after creation as well as on later visits, so the panel shows current data
    // each time it is opened.
    if (_materialPanel && _materialPanel->isVisible()) _materialPanel->updateData();
    // Gives a material panel created just now its place over the info panel.
    layout();
}

// Prepares the battle, tests whether it can be paid for and plays the effect; the change of screen
// itself is left to onFightCallback().
void ArcheryDialog::startFightAction() {
    BattleModel* battle = BattleModel::getInstance();
    const int mode = battle->getStageMode();
    int stage = battle->getStageId(false);
    const int map = battle->getMapId(false);
    // Versus derives the stage from the map and the level reached on it, normal mode takes the
    // document's current stage, and another mode keeps the stage that the battle model already
    // holds.
    if (mode == MODE_VERSUS)
        stage = BattleController::getBattleStageId(map, doc()->getBattleLv(map));
    else if (mode == MODE_NORMAL)
        stage = doc()->getStageId();
    // Done before the cost test, so the battle model has this stage and mode even when the popup
    // below ends the attempt. onFightCallback() reads the mode back from it.
    battle->initBattleInfo(stage, mode, map);
    // The cost is asked with true here and with false when the effect ends; the fight opens only
    // if both calls succeed.
    if (!PlayerModel::getInstance()->costThew(mode, 1, true)) {
        SceneManager::getInstance()->addPopup(ThewPopup::create(mode), false);
        return;
    }
    sound()->playEffect(SoundsConst::BUTTON_FIGHT);
    // A second press while the effect plays starts no second fight.
    if (_fighting) return;
    _fighting = true;
    _resting = false;
    // The fight has begun: until the effect ends, no other button of the
    // screen opens what the battle would then start under (a popup carried
    // onto the loading screen, a match waiting behind it). At most the
    // effect's length, should it never report its end.
    SceneManager::getInstance()->addTouchForbiddenLayer(FIGHT_EFFECT_MAX);
    if (_fightEffect) {
        _fightEffect->setVisible(true);
        // The callback is set before play(), so the end of the effect can't be missed. Movement
        // events other than COMPLETE are ignored.
        _fightEffect->getAnimation()->setMovementEventCallFunc(
            [this](eng::Armature*, eng::MovementEventType type, const std::string&) {
                if (type == eng::MovementEventType::COMPLETE) onFightCallback();
            });
        _fightEffect->getAnimation()->setSpeedScale(1.2f);
        // When the effect starts, the method ends here and COMPLETE carries on. When play()
        // reports failure, control drops to the direct call below.
        if (_fightEffect->getAnimation()->play("play", 0, -1)) return;
    }
    // Without the effect the fight starts at once.
    onFightCallback();
}

// Reached from the effect's end or straight from startFightAction(). Clearing _fighting first
// means that a second call, or one after the screen has begun to leave, ends at the first test.
void ArcheryDialog::onFightCallback() {
    if (!_fighting) return;
    _fighting = false;
    // A screen change asked in this frame (the back key) may not have begun
    // its slide yet: the fight belongs to this screen only.
    if (SceneManager::getInstance()->getCurrentLayer() != this) return;
    // The touch block set in startFightAction() is lifted here, ahead of its time limit, before
    // the next screen opens.
    SceneManager::getInstance()->removeTouchForbiddenLayer();
    const int mode = BattleModel::getInstance()->getStageMode();
    // The amount is tested again because it may have changed during the effect. If this fails,
    // neither the match nor the loading screen opens, but the document is still uploaded.
    if (PlayerModel::getInstance()->costThew(mode, 1, false)) {
        if (mode == MODE_VERSUS)
            ArcheryRoads::openMatch();
        else
            SceneManager::getInstance()->slideToLoadingScene(SceneManager::TRANSITION_SLIDE_IN_R);
    }
    GameController::getInstance()->uploadDocument();
}

// Each piece whose unlock status is still 0 gets its own delayed popup, so three such pieces bring
// three popups after the same half second.
void ArcheryDialog::checkUnlockShow() {
    for (const auto& [id, record] : doc()->getEquips()) {
        (void)record;
        if (newbie()->getEquipUnlockStatus(id) != 0) continue;
        // A plain copy, because before C++20 a lambda can't capture a structured binding.
        const int equipId = id;
        // The action runs on this dialog and the status is set together with the popup, not when
        // the wait begins. If the dialog goes away before the delay is over, the piece stays at 0
        // and is announced on a later visit.
        runAction(eng::Sequence::create({eng::DelayTime::create(UNLOCK_DELAY), eng::CallFunc::create([equipId] {
                                             SceneManager::getInstance()->addPopup(UnlockPopup::create(equipId), false);
                                             GameDocument::getInstance()->getNewbieSaver()->setEquipUnlockStatus(equipId, 1);
                                         })}));
    }
}

void ArcheryDialog::showTutorial() {
    // Set before the stage test, so the flag records the call at any stage, not that a tutorial
    // appeared.
    _tutorialShown = true;
    if (doc()->getStageId() != TURRET_TUTORIAL_STAGE) return;
    std::vector<eng::Node*> focus;
    // Tab 1 is the turret tab. The focus nodes are collected in the order of the steps: tab, equip
    // button, fight button.
    if (ArcheryTabItem* tab = getTab(1)) focus.push_back(tab);
    if (_infoPanel && _infoPanel->getEquipButton()) focus.push_back(_infoPanel->getEquipButton());
    if (_fightBtn) focus.push_back(_fightBtn);
    SceneManager::getInstance()->showTutorial(6, focus, TUTORIAL_DELAY);
}

void ArcheryDialog::onExitTransitionDidStart() {
    VigilorUI::onExitTransitionDidStart();
    // The effect's end then finds no fight to start.
    _fighting = false;
}

// Tutorials and popups wait for the end of the transition, when the nodes they point at have
// stopped moving.
void ArcheryDialog::onEnterTransitionDidFinish() {
    VigilorUI::onEnterTransitionDidFinish();
    enterByStage();
}

// The first matching branch wins, and a match also keeps popupRule() from running. The fixed
// stages 2 to 5 are tested before the two that depend on unlocks: a second turret slot unlocking
// at stage 9 gives tutorial 10 at stage 10, but one unlocking at stage 3 would leave stage 4 to
// tutorial 7.
void ArcheryDialog::enterByStage() {
    const int stage = doc()->getStageId();
    EquipController* equips = EquipController::getInstance();
    SceneManager* sm = SceneManager::getInstance();
    // Leaves out missing nodes and keeps the order of the rest, so a tutorial may receive fewer
    // targets than are listed.
    auto nonNull = [](std::initializer_list<eng::Node*> nodes) {
        std::vector<eng::Node*> out;
        for (eng::Node* node : nodes)
            if (node) out.push_back(node);
        return out;
    };
    eng::Node* upgrade = _infoPanel ? _infoPanel->getUpgradeButton() : nullptr;
    eng::Node* equip = _infoPanel ? _infoPanel->getEquipButton() : nullptr;
    ArcherySkillPanel* skills = _infoPanel ? _infoPanel->getSkillPanel() : nullptr;
    bool matched = true;
    if (stage == 2) {
        sm->showTutorial(5, nonNull({upgrade, _fightBtn}), TUTORIAL_DELAY);
    } else if (stage == TURRET_TUTORIAL_STAGE) {
        // Tutorial 6 follows the turret's unlock popup (showTutorial()).
    } else if (stage == 4) {
        sm->showTutorial(7,
                         nonNull({skills ? skills->getSkillNode() : nullptr,
                                  skills ? static_cast<eng::Node*>(skills->getFirstItem()) : nullptr,
                                  skills ? skills->getUpgradeButton() : nullptr, _fightBtn}),
                         TUTORIAL_DELAY);
    } else if (stage == 5) {
        sm->showTutorial(8, nonNull({getTab(2)}), TUTORIAL_DELAY);
    } else if (stage == equips->getUnlockStageId(TURRETS, 1) + 1) {
        sm->showTutorial(10, nonNull({getTab(1), _turretGroup ? _turretGroup->getItem(1) : nullptr, equip}),
                         TUTORIAL_DELAY);
    } else if (stage == equips->getUnlockStageId(BOWS, 1) + 1) {
        eng::Node* card = nullptr;
        if (_infoPanel && _infoPanel->getChooseNode()) {
            // Looks for the first card that isn't the bow in slot 0, a piece that can go into the
            // second slot. If there is none, card stays null and nonNull() drops it.
            const int first = doc()->getPositionEquip(0, BOWS);
            for (ArcheryChooseItem* item : _infoPanel->getChooseNode()->getItems())
                if (item->getEquipId() != first) {
                    card = item;
                    break;
                }
        }
        sm->showTutorial(12, nonNull({_bowGroup ? _bowGroup->getItem(1) : nullptr, card, equip}), TUTORIAL_DELAY);
    } else {
        matched = false;
    }
    if (matched) {
        // Blocks touches for as long as the tutorial is delayed, so nothing can be pressed before
        // it appears. Stage 3 gets the same block although no tutorial is started here.
        sm->addTouchForbiddenLayer(TUTORIAL_DELAY);
        return;
    }
    popupRule();
}

// Runs the unasked popups in a fixed order: rating, pack offers, turntable. Changes to the
// document are gathered in save and written once at the end, or in the turntable branch.
void ArcheryDialog::popupRule() {
    bool save = false;
    SceneManager* sm = SceneManager::getInstance();
    BattleController* battles = BattleController::getInstance();
    CommonServerService* server = CommonServerService::getInstance();
    // The show time is stored only when the popup is really added.
    if (server->isRateShow() && battles->isRatePopup()) {
        sm->addPopup(RatePopup::create(), false);
        doc()->setRateShowTime(server->getServerTime());
        save = true;
    }
    // Cleared whether or not the popup was shown, so a request that couldn't be met now isn't kept
    // for the next visit.
    battles->setRatePopup(false);
    // Asking for the timed pack rolls it over to its next offer once its time is up.
    GiftpackController::getInstance()->isPackAvailable(GiftpackController::PACK_CRYSTAL);
    if (GiftpackBtnsPanel::openPackOffers()) save = true;
    const long now = RequestController::getInstance()->getServerTime();
    // All conditions must hold, and both limits are strict: with a last time of 1000, 1900 is
    // still too early and 1901 passes, and stage 6 is the first that counts. The button must be
    // visible, so the turntable isn't opened while no video is ready.
    if (!doc()->isAdFree() && now - doc()->getVideoAdupdateTime() > VIDEOAD_FORCE_POPUP_CD &&
        doc()->getStageId() > 5 && _turntableBtn && _turntableBtn->isVisible() && battles->isTurntablePopup()) {
        onTurntableCallback();
        // Storing the time restarts the wait, and clearing the flag stops a repeat until it is set
        // again. The save that follows also covers changes made by the popups above, so returning
        // early loses nothing.
        doc()->setVideoAdUpdateTime(now);
        battles->setTurntablePopup(false);
        doc()->save(false);
        return;
    }
    if (save) doc()->save(false);
}

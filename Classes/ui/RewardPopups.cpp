/*
 * Shows three kinds of reward: a level-up gain, an unlocked piece of equipment and a found item.
 * The first two share the helpers below for background, OK button and placement; these pass their
 * widgets through a small struct that each popup copies into its own members, so layout() can
 * rebuild it later. Their setup has to finish before layout(), which uses the widgets unchecked.
 * The item popup stands apart, with no button: a touch closes it once a short lock has run out.
 * All three check and set _isRemoved so that closing happens once.
 */
#include "ui/RewardPopups.h"

#include <string>

#include "Base/LabelEx.h"
#include "Model/GameDocument.h"
#include "common/GameResources.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/StringManager.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "controllers/EquipController.h"
#include "controllers/UserDataManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/ArcheryDialog.h"
#include "ui/CommonFrame.h"
#include "ui/WidgetUtil.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
// The level plate's source size and caps.
constexpr int PLATE_WIDTH = 64, PLATE_HEIGHT = 18, PLATE_CAP_X = 9, PLATE_CAP_Y = 8;
constexpr int PLATE_FONT = 4, PLATE_FONT_SIZE = 20;
// Reward types compared by name in initItemNode(); any other non-negative type is taken as a
// material id.
constexpr int REWARD_COIN = 0, REWARD_CRYSTAL = 1, REWARD_THEW = 11, REWARD_BATTLE_THEW = 12;
constexpr int POS_BOW = 1, POS_TURRET = 2;
constexpr int TUTORIAL_EQUIP = 21;
constexpr float GOODS_SCALE = 0.46f;

// Turns at an even rate without end: 60 seconds a turn is 6 degrees a second, 10 seconds is 36.
// The sprite must not be null.
void turnForever(eng::Sprite* sprite, float secondsPerTurn) {
    sprite->runAction(eng::RepeatForever::create(eng::RotateBy::create(secondsPerTurn, 360.f)));
}

// Title, shine, rainbow and the OK button shared by the level-up and unlock
// popups. The OK button replaces the close button.
struct RewardFrame {
    // The pointers do not own anything. buildBackground() fills the first two and buildOkButton()
    // the third, so each call leaves the other's fields null.
    eng::Sprite* shine = nullptr;
    eng::Sprite* rainbow = nullptr;
    eng::MenuItem* ok = nullptr;
};

// Sizes the popup and its frame, sets the title and adds the two background sprites. Frame and
// title may be null and are then skipped, while a missing sprite fails the build.
bool buildBackground(eng::Node* popup, eng::Scale9Sprite* frame, LabelEx* title, float w, float h, int titleId,
                     RewardFrame& parts) {
    popup->setContentSize(eng::Size(w, h));
    if (frame) frame->setPreferredSize(eng::Size(w, h));
    if (title) title->setString(StringManager::getInstance()->getString(titleId));
    parts.shine = ResourceManager::getInstance()->createSprite(popup, TexturesConst::BATTLEWIN_SHINE, false);
    parts.rainbow = ResourceManager::getInstance()->createSprite(popup, TexturesConst::POPUP_RAINBOW, false);
    // layoutFrame() positions things against both sprites without a null check, so init() must not
    // get that far without them.
    if (!parts.shine || !parts.rainbow) return false;
    popup->addChild(parts.shine, 1);
    popup->addChild(parts.rainbow, 1);
    turnForever(parts.shine, 60.f);
    return true;
}

// Adds the OK button to the menu and hides the close button. The close button goes last, so a
// failure to make the OK button or its label leaves it visible.
bool buildOkButton(eng::Node* popup, eng::Menu* menu, eng::MenuItem* close, const eng::MenuItem::Callback& onOk,
                   RewardFrame& parts) {
    parts.ok = VigilorUtil::createHighlightButton(TexturesConst::COMMON_BUTTON_BLUE, popup, onOk);
    LabelEx* label = LabelManager::createLabel(TextDefine::MSG_OK, 0, 30, eng::Color3B::WHITE, false);
    if (!parts.ok || !label) return false;
    label->enableOutline(eng::Color4B(0, 0, 0, 255), 2);
    parts.ok->addChild(label);
    LayoutUtil::layoutParentCenter(label, 0.f, -5.f);
    menu->addChild(parts.ok);
    if (close) close->setVisible(false);
    return true;
}

// Places the shine first, because the rainbow and the item are positioned from it. The item may be
// null; the other parts may not.
void layoutFrame(RewardFrame& parts, eng::Node* item, float itemRise) {
    LayoutUtil::layoutParentTop(parts.shine, 0.f, -50.f);
    // Lines up the top centre of the rainbow with the top centre of the shine.
    LayoutUtil::layout(parts.rainbow, 0.5f, 1.f, parts.shine, 0.5f, 1.f, false);
    if (item) LayoutUtil::layoutCenter(item, parts.shine, 0.f, itemRise);
    LayoutUtil::layoutParentBottom(parts.ok, 0.f, 20.f);
}
}  // namespace

// ---- LevelupPopup

LevelupPopup* LevelupPopup::create(int type, int count) { return eng::createWithInit<LevelupPopup>(type, count); }

bool LevelupPopup::init(int type, int count) {
    if (!PopupDialog::init()) return false;
    // The steps stop at the first failure, and layout() runs only when all three have filled their
    // members.
    if (!initBackground() || !initButtons() || !initItemNode(type, count)) return false;
    layout();
    return true;
}

bool LevelupPopup::initBackground() {
    RewardFrame parts;
    const bool ok = buildBackground(this, _frame, _titleLabel, 480.f, 372.f, TextDefine::POPUP_REWARD, parts);
    // Copied out even on failure; init() then returns false before anything uses them.
    _shine = parts.shine;
    _rainbow = parts.rainbow;
    return ok;
}

bool LevelupPopup::initButtons() {
    RewardFrame parts;
    const bool ok = buildOkButton(this, _menu, _closeBtn, [this](eng::Ref*) { onOkCallback(); }, parts);
    _okBtn = parts.ok;
    return ok;
}

// Builds the framed picture with a plate under it. The type picks the picture and its scale, and
// for the two thew types also what the plate says: the old maximum plus a green gain instead of
// the bare count.
bool LevelupPopup::initItemNode(int type, int count) {
    CommonFrame* frame = CommonFrame::create();
    if (!frame) return false;
    frame->setScale(1.2f);
    _itemNode = frame;
    addChild(frame, 2);

    std::string picture;
    float scale = 1.f;
    std::string plateText = std::to_string(count);
    // Stays -1 for rewards without a gain label; 0 or 1 picks which maximum is read and switches
    // the gain label on below.
    int thewKind = -1;
    if (type == REWARD_COIN) {
        picture = TexturesConst::GOODS_ICON_105;
        scale = GOODS_SCALE;
    } else if (type == REWARD_CRYSTAL || type < 0) {
        // A negative type is shown as crystals, which keeps it from reaching the material lookup
        // in the last branch.
        picture = TexturesConst::GOODS_ICON_106;
        scale = GOODS_SCALE;
    } else if (type == REWARD_THEW || type == REWARD_BATTLE_THEW) {
        picture = type == REWARD_THEW ? TexturesConst::THEW_ICON_NORMAL : TexturesConst::THEW_ICON_BATTLE;
        thewKind = type == REWARD_THEW ? 0 : 1;
        // The maximum has already risen: the old one, then the gain.
        const int max = GameDocument::getInstance()->getPlayerSaver()->getThewSaver()->getMaxCount(thewKind);
        // If the maximum is now 25 and the count is 5, the plate reads 20 and the gain label adds
        // +5.
        plateText = std::to_string(max - count);
    } else {
        picture = GameResources::getMaterialIcon(type);
    }
    _picture = eng::Sprite::create();
    frame->addChild(_picture, 1);
    // A reward the tables do not know: the empty frame with its count.
    _picture->setVisible(widget_util::setPicture(_picture, this, picture, "LevelupPopup"));
    _picture->setScale(scale);
    LayoutUtil::layoutParentCenter(_picture);

    eng::Scale9Sprite* plate = VigilorUtil::createScale9Sprite(TexturesConst::ARCHERY_SKILLPANEL_LEVEL_BG, PLATE_WIDTH,
                                                               PLATE_HEIGHT, PLATE_CAP_X, PLATE_CAP_Y, PLATE_CAP_X,
                                                               PLATE_CAP_Y);
    _plateLabel = LabelManager::createLabel(plateText, PLATE_FONT, PLATE_FONT_SIZE, eng::Color3B::WHITE, false);
    if (!plate || !_plateLabel) return false;
    plate->setPreferredSize(eng::Size(80.f, 22.f));
    frame->addChild(plate, 3);
    // Uses the height just set, 22, for an offset of -32, which hangs the plate below the frame
    // with a gap of 10. Read before setPreferredSize(), the height would be that of the source
    // picture.
    LayoutUtil::layoutParentBottom(plate, 0.f, -10.f - plate->getContentSize().height);
    plate->addChild(_plateLabel);
    if (thewKind >= 0) {
        std::string gain = "+";
        gain += std::to_string(count);
        _gainLabel = LabelManager::createLabel(gain, PLATE_FONT, PLATE_FONT_SIZE,
                                               eng::Color3B(0, 255, 0), false);
        if (!_gainLabel) return false;
        plate->addChild(_gainLabel);
        // The pair is centred together.
        LayoutUtil::layoutParentCenter(_plateLabel, -(_gainLabel->getContentSize().width * 0.5f + 1.f));
        // For a gain label 30 wide, the first label moves left by 16, and the gain follows after a
        // gap of 2. Half the gain's width plus half the gap is just what keeps the pair's middle
        // on the plate's middle.
        LayoutUtil::layoutRight(_gainLabel, _plateLabel, 2.f);
    } else {
        LayoutUtil::layoutParentCenter(_plateLabel);
    }
    return true;
}

void LevelupPopup::layout() {
    PopupDialog::layout();
    // The fields are filled by position: shine, rainbow, OK. The first two have the same type, so
    // reordering the struct would swap them without a compile error.
    RewardFrame parts{_shine, _rainbow, _okBtn};
    layoutFrame(parts, _itemNode, 20.f);
}

void LevelupPopup::onOkCallback() {
    if (isRemoved()) return;
    // Set before the removal, which may destroy the popup; nothing touches a member afterwards.
    _isRemoved = true;
    // Not on the scene manager's stack: it lives inside the result popup.
    removeFromParent();
}

// ---- UnlockPopup

UnlockPopup* UnlockPopup::create(int equipId) { return eng::createWithInit<UnlockPopup>(equipId); }

bool UnlockPopup::init(int equipId) {
    _equipId = equipId;
    if (!PopupDialog::init()) return false;
    if (!initBackground() || !initButtons() || !initItemNode(equipId)) return false;
    layout();
    return true;
}

bool UnlockPopup::initBackground() {
    RewardFrame parts;
    const bool ok = buildBackground(this, _frame, _titleLabel, 480.f, 370.f, TextDefine::POPUP_UNLOCK, parts);
    _shine = parts.shine;
    _rainbow = parts.rainbow;
    return ok;
}

bool UnlockPopup::initButtons() {
    RewardFrame parts;
    const bool ok = buildOkButton(this, _menu, _closeBtn, [this](eng::Ref*) { onOkCallback(); }, parts);
    _okBtn = parts.ok;
    return ok;
}

// Shows the unlocked bow or turret in its current form. A missing document, a missing picture or
// another kind of equipment leaves the node empty but still returns true, so the player gets the
// popup and its OK button.
bool UnlockPopup::initItemNode(int equipId) {
    _itemNode = eng::Node::create();
    addChild(_itemNode, 2);
    EquipDoc* doc = UserDataManager::getInstance()->getEquipDoc(equipId);
    if (!doc) {
        eng::log("UnlockPopup: no equipment %d", equipId);
        return true;
    }
    EquipController* equip = EquipController::getInstance();
    const int kind = equip->getPosId(equipId);
    // The model comes from the document's form, not from the equipment id.
    const int model = equip->getModelId(doc->evo_id);
    auto* rm = ResourceManager::getInstance();
    if (kind == POS_BOW) {
        eng::Sprite* bow = rm->createSprite(this, GameResources::getBowImg(model), false);
        if (!bow) return true;
        bow->setScale(1.2f);
        bow->setRotation(-135.f);
        _itemNode->addChild(bow);
        LayoutUtil::layoutParentCenter(bow, 10.f);
    } else if (kind == POS_TURRET) {
        eng::Sprite* pedestal = rm->createSprite(this, TexturesConst::TURRET_PEDESTAL, false);
        eng::Sprite* turret = rm->createSprite(this, GameResources::getTurretImg(model), false);
        // Neither piece is added unless both exist, so a turret never appears without its pedestal
        // or the reverse.
        if (!pedestal || !turret) return true;
        _itemNode->addChild(pedestal);
        _itemNode->addChild(turret);
        LayoutUtil::layoutParentCenter(pedestal);
        // The pedestal is placed first because the turret is aligned to it, top centre to top
        // centre.
        LayoutUtil::layout(turret, 0.5f, 1.f, pedestal, 0.5f, 1.f, false);
    }
    return true;
}

void UnlockPopup::layout() {
    PopupDialog::layout();
    RewardFrame parts{_shine, _rainbow, _okBtn};
    // No rise here, while the level-up popup lifts its item by 20.
    layoutFrame(parts, _itemNode, 0.f);
}

void UnlockPopup::onOkCallback() {
    if (isRemoved()) return;
    _isRemoved = true;
    SceneManager* sm = SceneManager::getInstance();
    sm->removePopup(this);
    if (_equipId != TUTORIAL_EQUIP) return;
    // The tutorial goes on only if the current layer is the archery dialog; for another layer the
    // cast gives null and nothing more happens.
    if (auto* dialog = dynamic_cast<ArcheryDialog*>(sm->getCurrentLayer())) dialog->showTutorial();
}

// ---- ItemShowPopup

ItemShowPopup* ItemShowPopup::create(int materialId, int count) {
    return eng::createWithInit<ItemShowPopup>(materialId, count);
}

// Builds the turning shine with the picture and the count on it. A missing shine or count label
// fails the popup; an unknown picture is only hidden.
bool ItemShowPopup::init(int materialId, int count) {
    if (!PopupNode::init()) return false;
    _materialId = materialId;
    _count = count;
    auto* rm = ResourceManager::getInstance();
    _shine = rm->createSprite(this, TexturesConst::BATTLEWIN_SHINE, false);
    if (!_shine) return false;
    _shine->setScale(0.65f);
    addChild(_shine);
    turnForever(_shine, 10.f);
    // The bounding box includes the scale set above, so a shine 400 wide gives a popup 260 wide.
    // The size has to be set before the centring below, which relies on it.
    setContentSize(_shine->getBoundingBox().size);

    _picture = eng::Sprite::create();
    addChild(_picture, 1);
    // An item the tables do not know: the shine and the count alone.
    _picture->setVisible(widget_util::setPicture(_picture, this, GameResources::getMaterialIcon(materialId),
                                                 "ItemShowPopup"));
    _picture->setScale(2.f);
    _countLabel = LabelManager::createLabel(std::to_string(count), 4, 30, eng::Color3B::WHITE, false);
    if (!_countLabel) return false;
    _countLabel->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
    addChild(_countLabel, 1);

    LayoutUtil::layoutParentCenter(_shine);
    LayoutUtil::layoutParentCenter(_picture);
    // Comes after the picture is centred, since the count is placed from the picture's position.
    LayoutUtil::layoutBottom(_countLabel, _picture, 0.f, -10.f);
    // For the first second touches do not close the popup, so a tap left over from the previous
    // screen cannot dismiss it unseen.
    scheduleOnce([this](float) { _closeAllowed = true; }, 1.f, "item_show_close");
    return true;
}

void ItemShowPopup::onEnter() {
    PopupNode::onEnter();
    SoundManager::getInstance()->playEffect(SoundsConst::STAGECOMPLETE_BGM, false);
}

// Returns true even while the lock holds, so an early touch is claimed here and has no other
// effect.
bool ItemShowPopup::onTouchBegan(eng::Touch*, eng::Event*) {
    if (_closeAllowed) onCloseCallback();
    return true;
}

void ItemShowPopup::onCloseCallback() {
    // Several touches can arrive after the lock opens; only the first removes the popup.
    if (isRemoved()) return;
    _isRemoved = true;
    SceneManager::getInstance()->removePopup(this);
}

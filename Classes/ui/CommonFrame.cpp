/*
 * Implements the small framed widgets of the menus. CommonFrame builds frame, background and dark
 * inner square, and its subclasses add their picture, label and marks on top. In each widget init
 * creates the children with placeholder pictures, loadData swaps in what an id or record asks for,
 * and layout places the children again because sizes may have changed. Pictures are registered
 * under the widget's own pointer, so the destructors can give them back by owner. A subclass init
 * has to run the base init first, since it supplies the content size the children are placed in.
 */
#include "ui/CommonFrame.h"

#include <algorithm>
#include <string>

#include "Base/LabelEx.h"
#include "Model/EquipDoc.h"
#include "Shader/ShaderProgramManager.h"
#include "Shader/ShaderProgramName.h"
#include "common/FlashManager.h"
#include "common/FlashsConst.h"
#include "common/FontsConst.h"
#include "common/GameResources.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/TexturesConst.h"
#include "controllers/EquipController.h"
#include "controllers/SkillController.h"
#include "controllers/UserDataManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Event.h"
#include "engine/label/Label.h"
#include "engine/render/Program.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Scale9Sprite.h"
#include "ui/WidgetUtil.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

using widget_util::setGrey;
using widget_util::setPicture;

namespace {
constexpr float INNER_SIZE = 64.f;
constexpr int LABEL_FONT = 4, LABEL_SIZE = 18;
// Ids as MaterialItem::loadData reads them. 999 itself already counts as a material; ids below it
// other than 10 and 20 have no picture.
constexpr int COIN_ID = 10, CRYSTAL_ID = 20, FIRST_MATERIAL_ID = 999;
constexpr float GOODS_SCALE = 0.457f;
// The selection mark's source size and caps.
constexpr int SELECT_SIZE = 90, SELECT_CAP = 20;
constexpr float LOCK_SCALE = 0.6f;
// The level plate under a bow soul: source size and caps.
constexpr int LEVEL_BG_WIDTH = 64, LEVEL_BG_HEIGHT = 18, LEVEL_BG_CAP_X = 9, LEVEL_BG_CAP_Y = 8;
constexpr float SOUL_SCALE = 0.45f;
// The one equipment id that BowSoulItem accepts although it is not in the bow position.
constexpr int ARROW_SOUL_EQUIP = 33;
constexpr int POS_BOW = 1;
constexpr int MAX_SOUL_ELEMENT = 4;

// The owner passed here must be the widget whose destructor releases the picture.
eng::Sprite* sprite(eng::Node* owner, const char* path) {
    return ResourceManager::getInstance()->createSprite(owner, path, false);
}

// Puts the ordinary shader back on an armature that an earlier load may have turned grey. If no
// program state is available, the armature keeps the shader it has.
void plainProgram(eng::Armature* armature) {
    if (eng::ProgramState* state =
            eng::ProgramState::getOrCreateWithProgramName(eng::Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP))
        FlashManager::shaderFlash(armature, state->getProgram());
}
}  // namespace

// ---- CommonFrame

CommonFrame* CommonFrame::create() { return eng::createWithInit<CommonFrame>(); }

// Also covers the pictures of the subclasses, since they register them under the same object.
CommonFrame::~CommonFrame() { ResourceManager::getInstance()->releaseResources(this); }

bool CommonFrame::init() {
    if (!eng::Node::init()) return false;
    _frame = sprite(this, TexturesConst::COMMON_FRAME);
    _background = sprite(this, TexturesConst::COMMON_FRAME_BG);
    _inner = eng::LayerColor::create(eng::Color4B(20, 20, 20, 255), INNER_SIZE, INNER_SIZE);
    if (!_frame || !_background) return false;
    // Placed by its centre, as the pictures are.
    _inner->setIgnoreAnchorPointForPosition(false);
    _inner->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // The inner square shares z 0 with the background but is added later, so it lies over it. z 1
    // stays free for a subclass's picture, which thus appears beneath the frame at z 2.
    addChild(_frame, 2);
    addChild(_background, 0);
    addChild(_inner, 0);
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    setContentSize(_frame->getContentSize());
    // Lets a fade of the whole widget reach its children.
    setCascadeOpacityEnabled(true);
    // Called with its class name on purpose. A virtual call would reach the subclass's layout,
    // whose icon and labels are still null while the base init runs.
    CommonFrame::layout();
    return true;
}

void CommonFrame::layout() {
    LayoutUtil::layoutParentCenter(_background);
    LayoutUtil::layoutParentCenter(_frame);
    LayoutUtil::layoutParentCenter(_inner);
}

// Changes the picture of the existing sprite, so its place in the drawing order stays the same.
void CommonFrame::setFrameBgStyle2() { setPicture(_background, this, TexturesConst::COMMON_FRAME_BG_2, "CommonFrame"); }

void CommonFrame::setBgInFrameVisible(bool visible) { _inner->setVisible(visible); }

// ---- MaterialItem

MaterialItem* MaterialItem::create() { return eng::createWithInit<MaterialItem>(); }

bool MaterialItem::init() {
    if (!CommonFrame::init()) return false;
    // The frame picture is a placeholder that gives the icon a sprite to work with until loadData
    // replaces it.
    _icon = sprite(this, TexturesConst::COMMON_FRAME);
    _countLabel = LabelManager::createLabel("", LABEL_FONT, LABEL_SIZE, eng::Color3B::WHITE, false);
    if (!_icon || !_countLabel) return false;
    _countLabel->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
    addChild(_icon, 1);
    addChild(_countLabel, 3);
    layout();
    return true;
}

// Run again after each load, because the count is aligned to the right and its width changes with
// its digits.
void MaterialItem::layout() {
    CommonFrame::layout();
    LayoutUtil::layoutParentCenter(_icon);
    LayoutUtil::layoutParentRightBottom(_countLabel, -5.f, 5.f);
}

void MaterialItem::loadData(int id, int count) {
    // Also brings a hidden item back when a later id is not 0. With id 0 the former _id, count and
    // picture stay as they were.
    setVisible(id != 0);
    if (id == 0) return;
    _id = id;
    _countLabel->setString(std::to_string(count));
    std::string picture;
    float scale = 1.f;
    // For example, loadData(20, 5) takes the crystal picture at scale 0.457 and shows "5", while
    // id 1001 gets its picture from the material table at full scale. Id 500 matches no branch, so
    // the picture stays empty.
    if (id >= FIRST_MATERIAL_ID) {
        picture = GameResources::getMaterialIcon(id);
    } else if (id == COIN_ID) {
        picture = TexturesConst::GOODS_ICON_103;
        scale = GOODS_SCALE;
    } else if (id == CRYSTAL_ID) {
        picture = TexturesConst::GOODS_ICON_104;
        scale = GOODS_SCALE;
    }
    // An id the tables do not know: the empty frame with its count.
    const bool shown = !picture.empty() && setPicture(_icon, this, picture, "MaterialItem");
    if (picture.empty()) eng::log("MaterialItem: no picture for id %d", id);
    _icon->setVisible(shown);
    _icon->setScale(scale);
    // setPure stores its flag without touching the label, so a change shows with the next load of
    // an id other than 0.
    _countLabel->setVisible(!_pure);
    layout();
}

// ---- SkillItem

SkillItem* SkillItem::create() { return eng::createWithInit<SkillItem>(); }

bool SkillItem::init() {
    if (!CommonFrame::init()) return false;
    _icon = sprite(this, TexturesConst::SMALL_FRAME);
    _levelLabel = LabelManager::createLabel("", LABEL_FONT, LABEL_SIZE, eng::Color3B::WHITE, false);
    _selectMark = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_SELECT, SELECT_SIZE, SELECT_SIZE, SELECT_CAP,
                                                  SELECT_CAP, SELECT_CAP, SELECT_CAP);
    _lockIcon = sprite(this, TexturesConst::COMMON_ICON_LOCK);
    if (!_icon || !_levelLabel || !_selectMark || !_lockIcon) return false;
    _levelLabel->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
    _levelLabel->setAdditionalKerning(-1.f);
    // Ten units larger than the frame, so the mark stands out by 5 on each side. The content size
    // it is based on was set by CommonFrame::init.
    _selectMark->setPreferredSize(eng::Size(getContentSize().width + 10.f, getContentSize().height + 10.f));
    _selectMark->setVisible(false);
    _lockIcon->setScale(LOCK_SCALE);
    addChild(_icon, 1);
    addChild(_levelLabel, 2);
    addChild(_selectMark, 3);
    addChild(_lockIcon, 2);
    layout();
    return true;
}

void SkillItem::layout() {
    CommonFrame::layout();
    LayoutUtil::layoutParentCenter(_icon);
    LayoutUtil::layoutParentCenter(_selectMark);
    // Lock and level share the lower right corner. loadData shows one or the other, so they do not
    // overlap.
    LayoutUtil::layoutParentRightBottom(_lockIcon, -5.f, 5.f);
    LayoutUtil::layoutParentRightBottom(_levelLabel, -5.f, 4.f);
}

void SkillItem::loadData(EquipDoc* doc, bool usable) {
    // An empty slot returns before the record is read; _skillId keeps its former value.
    if (!doc) {
        _locked = true;
        _icon->setVisible(false);
        _lockIcon->setVisible(true);
        _levelLabel->setVisible(false);
        layout();
        return;
    }
    _skillId = doc->id;
    // Picture and maximum level are looked up by evo_id, while the id handed out by getSkillId is
    // the record's own.
    const bool known = setPicture(_icon, this, GameResources::getSkillIcon(doc->evo_id), "SkillItem");
    const int maxLevel = SkillController::getInstance()->getMaxLevel(doc->evo_id);
    // With a maximum of 10, level 10 reads "Lv.MAX" and level 9 reads "Lv.9".
    _levelLabel->setString("Lv." + (doc->level == maxLevel ? std::string("MAX") : std::to_string(doc->level)));
    _locked = doc->level == 0 || !usable;
    // Called for unlocked skills too, so an item that is loaded again loses the grey of the skill
    // before.
    setGrey(_icon, _locked);
    // A skill the tables do not know: the empty frame, locked.
    _icon->setVisible(known);
    // The exact opposite of the level's condition below, so one of the two is visible after each
    // load.
    _lockIcon->setVisible(_locked || !known);
    _levelLabel->setVisible(!_locked && known);
    layout();
}

void SkillItem::setSelect(bool selected) { _selectMark->setVisible(selected); }

// ---- BowSoulItem

BowSoulItem* BowSoulItem::create() { return eng::createWithInit<BowSoulItem>(); }

// The armature pack is held separately from the pictures, which the base destructor releases
// afterwards.
BowSoulItem::~BowSoulItem() { FlashManager::releaseFlash(this, FlashsConst::BOW_SOUL); }

bool BowSoulItem::init() {
    if (!CommonFrame::init()) return false;
    // The pack has to be loaded before an armature can be created from it by name.
    FlashManager::loadFlash(this, FlashsConst::BOW_SOUL);
    _soul = eng::Armature::create("bow_soul_1");
    // A missing armature does not fail the set-up, so layout and loadData test _soul before using
    // it. The other children are required.
    if (_soul) {
        _soul->setScale(SOUL_SCALE);
        addChild(_soul, 1);
    }
    _levelBg = VigilorUtil::createScale9Sprite(TexturesConst::ARCHERY_SKILLPANEL_LEVEL_BG, LEVEL_BG_WIDTH,
                                               LEVEL_BG_HEIGHT, LEVEL_BG_CAP_X, LEVEL_BG_CAP_Y, LEVEL_BG_CAP_X,
                                               LEVEL_BG_CAP_Y);
    _lockIcon = sprite(this, TexturesConst::COMMON_ICON_LOCK);
    _levelLabel = VigilorUtil::createTTF("Lv10", FontsConst::ARIAL_1, 18, eng::Color3B::WHITE);
    if (!_levelBg || !_lockIcon || !_levelLabel) return false;
    _levelBg->setPreferredSize(eng::Size(60.f, 18.f));
    _levelBg->setVisible(false);
    _lockIcon->setScale(LOCK_SCALE);
    addChild(_levelBg, 1);
    addChild(_lockIcon, 2);
    addChild(_levelLabel, 3);
    // Swaps the picture of the base's frame sprite, so bow souls get the special frame without a
    // second sprite.
    setPicture(_frame, this, TexturesConst::COMMON_SPECIAL_FRAME, "BowSoulItem");
    layout();
    return true;
}

void BowSoulItem::layout() {
    CommonFrame::layout();
    LayoutUtil::layoutParentBottom(_frame, 0.f, -2.f);
    if (_soul) LayoutUtil::layoutParentCenter(_soul);
    LayoutUtil::layoutParentCenter(_levelLabel);
    LayoutUtil::layoutParentRightBottom(_lockIcon, -5.f, 5.f);
    LayoutUtil::layoutBottom(_levelBg, _frame);
}

// The old soul is removed first, and _soul stays null when the name is not in the list. The new
// one is not positioned here: the caller has to run layout afterwards, as loadData does.
void BowSoulItem::replaceSoul(const std::string& armature, float scale) {
    if (_soul) _soul->removeFromParent();
    _soul = nullptr;
    // The souls the pack holds.
    for (const char* soul : {"bow_soul_0", "bow_soul_1", "bow_soul_2", "bow_soul_3", "bow_soul_4", "arrow_soul"})
        if (armature == soul) _soul = eng::Armature::create(soul);
    if (!_soul) {
        eng::log("BowSoulItem: no armature %s", armature.c_str());
        return;
    }
    _soul->setScale(scale);
    addChild(_soul, 1);
}

void BowSoulItem::loadData(int equipId) {
    EquipDoc* doc = UserDataManager::getInstance()->getEquipDoc(equipId);
    if (!doc) {
        eng::log("BowSoulItem: no equipment %d", equipId);
        setVisible(false);
        return;
    }
    // Two kinds of equipment have a soul: whatever sits in the bow position, and id 33. Anything
    // else hides the widget without a log line.
    const bool bow = EquipController::getInstance()->getPosId(doc->id) == POS_BOW;
    if (!bow && equipId != ARROW_SOUL_EQUIP) {
        setVisible(false);
        return;
    }
    setVisible(true);
    if (bow) {
        int element = EquipController::getInstance()->getElementId(equipId);
        // Armatures exist for elements 0 to 4. An element of 6 is logged and shown as 4, and -1 as
        // 0.
        if (element < 0 || element > MAX_SOUL_ELEMENT) {
            const int shown = std::clamp(element, 0, MAX_SOUL_ELEMENT);
            eng::log("BowSoulItem: element %d of bow %d out of range, shown as %d", element, equipId, shown);
            element = shown;
        }
        if (element != _shownElement || !_soul) {
            replaceSoul("bow_soul_" + std::to_string(element), SOUL_SCALE);
            _shownElement = element;
        }
    } else {
        replaceSoul("arrow_soul", 1.f);
        _shownElement = 0;
    }
    // A record whose soul is 0 is locked: the armature turns grey and is not told to play, and the
    // lock takes the place of the level.
    _locked = doc->soul == 0;
    if (_soul) {
        if (!_locked) {
            _soul->getAnimation()->play("play", 0, 1);
            // Needed when the widget showed a locked soul before, as the armature may have been
            // kept with its grey shader.
            plainProgram(_soul);
        } else if (eng::Program* grey =
                       ShaderProgramManager::getInstance()->getProgram(ShaderProgramName::GrayEffect_noMVP)) {
            FlashManager::shaderFlash(_soul, grey);
        }
        _soul->setVisible(true);
    }
    if (auto* label = dynamic_cast<eng::Label*>(_levelLabel)) label->setString("Lv." + std::to_string(doc->evo_lv));
    _lockIcon->setVisible(_locked);
    _levelLabel->setVisible(!_locked);
    layout();
}

// ---- QualityFrame

const char* const QualityFrame::FRAME_FILES[QUALITY_COUNT] = {
    TexturesConst::ARCHERY_ITEM_FRAME_GRAY, TexturesConst::ARCHERY_ITEM_FRAME_GREEN,
    TexturesConst::ARCHERY_ITEM_FRAME_BLUE, TexturesConst::ARCHERY_ITEM_FRAME_PURPLE,
    TexturesConst::ARCHERY_ITEM_FRAME_ORANGE,
};

QualityFrame* QualityFrame::create() { return eng::createWithInit<QualityFrame>(); }

// This class derives from the table cell and not from CommonFrame, so it has to release its
// pictures itself.
QualityFrame::~QualityFrame() { ResourceManager::getInstance()->releaseResources(this); }

bool QualityFrame::init() {
    if (!eng::TableViewCell::init()) return false;
    _bigFrame = sprite(this, TexturesConst::BIG_FRAME);
    _qualityFrame = sprite(this, TexturesConst::ARCHERY_ITEM_FRAME_GRAY);
    _elementIcon = sprite(this, TexturesConst::ELEMENT_ICON_WIND);
    _elementBg = sprite(this, TexturesConst::ELEMENT_BG);
    if (!_bigFrame || !_qualityFrame || !_elementIcon || !_elementBg) return false;
    addChild(_bigFrame, 5);
    addChild(_qualityFrame, 0);
    // Icon and backing are children of the big frame, so layout places them in its corner. The
    // icon's z of 6 keeps it above the backing at 5.
    _bigFrame->addChild(_elementIcon, 6);
    _bigFrame->addChild(_elementBg, 5);
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    setContentSize(_bigFrame->getContentSize());
    layout();
    return true;
}

void QualityFrame::loadData(int quality, int element) {
    // Pictures are exchanged only when the value differs from the last one, which spares a cell
    // that is loaded repeatedly with the same data.
    if (element != _element) {
        // Elements 0 to 6 have icons; others show the nearest.
        int shown = element;
        if (element < 0 || element > 6) {
            shown = std::clamp(element, 0, 6);
            eng::log("QualityFrame: element %d out of range, shown as %d", element, shown);
        }
        setPicture(_elementIcon, this, GameResources::getElementIcon(shown), "QualityFrame");
        _element = element;
    }
    if (quality != _quality) {
        // Quality 7 is clamped to 5 and takes FRAME_FILES[4], the orange frame; the table starts
        // at quality 1, hence the minus one. _quality keeps the 7 as requested, so loading it
        // again neither logs nor swaps.
        int shown = quality;
        if (quality < 1 || quality > QUALITY_COUNT) {
            shown = std::clamp(quality, 1, QUALITY_COUNT);
            eng::log("QualityFrame: quality %d out of range, shown as %d", quality, shown);
        }
        setPicture(_qualityFrame, this, FRAME_FILES[shown - 1], "QualityFrame");
        _quality = quality;
    }
    layout();
}

// Takes effect at once and lasts through later loads, since loadData does not change visibility.
void QualityFrame::setPure(bool pure) {
    _pure = pure;
    _elementBg->setVisible(!pure);
    _elementIcon->setVisible(!pure);
}

void QualityFrame::layout() {
    LayoutUtil::layoutParentCenter(_bigFrame);
    LayoutUtil::layoutParentCenter(_qualityFrame);
    LayoutUtil::layoutParentLeftTop(_elementBg);
    LayoutUtil::layoutParentLeftTop(_elementIcon);
}

// ---- MarkNewNode

MarkNewNode* MarkNewNode::create() { return eng::createWithInit<MarkNewNode>(); }

MarkNewNode::~MarkNewNode() { ResourceManager::getInstance()->releaseResources(this); }

bool MarkNewNode::init() {
    eng::SpriteFrame* frame = ResourceManager::getInstance()->createFrame(this, TexturesConst::COMMON_NEW, false);
    // Without the frame the node becomes an empty sprite, so a missing picture alone does not make
    // create fail.
    if (frame ? !initWithSpriteFrame(frame) : !eng::Sprite::init()) return false;
    play();
    return true;
}

void MarkNewNode::play() {
    // Each cycle waits 2 seconds and then hops twice, 5 units high, in 0.5 seconds. The zero
    // offset brings the mark back to where it started, so it does not drift. init already starts
    // one such action.
    runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(2.f), eng::JumpBy::create(0.5f, eng::Vec2::ZERO, 5.f, 2))));
}

// ---- MaterialShowItem

MaterialShowItem* MaterialShowItem::create() { return eng::createWithInit<MaterialShowItem>(); }

MaterialShowItem::~MaterialShowItem() { ResourceManager::getInstance()->releaseResources(this); }

bool MaterialShowItem::init() {
    if (!eng::Node::init()) return false;
    _icon = sprite(this, TexturesConst::ITEM_0);
    if (!_icon) return false;
    addChild(_icon);
    // The size comes from the placeholder picture and is not changed by loadData, so the tappable
    // area stays the same for every material.
    setContentSize(_icon->getContentSize());
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Goes through the virtual onTouchBegan, so an override in a subclass receives the touch as
    // well.
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onTouchBegan(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    layout();
    return true;
}

void MaterialShowItem::layout() { LayoutUtil::layoutParentCenter(_icon); }

void MaterialShowItem::loadData(int id) {
    _id = id;
    // Id 0 stops before the table lookup and hides the icon, which is how the slot is emptied.
    const bool shown = id != 0 && setPicture(_icon, this, GameResources::getMaterialIcon(id), "MaterialShowItem");
    _icon->setVisible(shown);
    layout();
}

bool MaterialShowItem::onTouchBegan(eng::Touch* touch, eng::Event*) {
    // An empty slot declines the touch, which leaves it to the listeners behind. The parent is
    // needed for the conversion below.
    if (_id == 0 || !getParent()) return false;
    // The bounding box is given in the parent's coordinates, so the touch has to be converted to
    // the same space before the two are compared.
    const eng::Vec2 at = getParent()->convertToNodeSpace(touch->getLocation());
    if (!getBoundingBox().containsPoint(at) || !_callback) return false;
    // The id is saved because loadData(0) clears it. Emptying comes before the report so that the
    // callback may fill the slot again: with id 1001 it receives 1001 while _id is 0, and whatever
    // it loads stays.
    const int id = _id;
    loadData(0);
    _callback(id);
    return true;
}

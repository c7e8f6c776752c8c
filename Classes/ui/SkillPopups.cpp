/*
 * Builds the upgrade and evolve popups of one skill and fills them from its EquipDoc, which is
 * looked up by _skillId and not kept between calls. In the upgrade popup init creates the nodes,
 * updateData fills them and ends in layout, and a paid press changes the skill first and schedules
 * a refresh behind a 0.3 second animation. The evolve popup adds its own steps to those of
 * EvolvePopup, whose overrides it extends. Callbacks that leave a popup set _isRemoved, and later
 * presses then return at once.
 */
#include "ui/SkillPopups.h"

#include <cmath>
#include <string>

#include "Base/LabelEx.h"
#include "Base/RichTextBox.h"
#include "Model/GameDocument.h"
#include "common/Constants.h"
#include "common/FlashManager.h"
#include "common/FlashsConst.h"
#include "common/GameResources.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/StringManager.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "controllers/SkillController.h"
#include "controllers/UserDataManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "ui/CommonFrame.h"
#include "ui/MaterialNeedItem.h"
#include "ui/PriceNode.h"
#include "ui/PurchasePopups.h"
#include "ui/TutorialDialog.h"
#include "ui/WidgetUtil.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
constexpr float POPUP_WIDTH = 408.f, POPUP_HEIGHT = 590.f;
const eng::Color3B PLUS_COLOR(58, 251, 47);
// Offsets from the middle of the skill's icon, one for each material slot: lower left, straight
// above, lower right. The index is the slot's index in _needItems and in the cost's arrays.
const eng::Vec2 NEED_OFFSETS[SkillUpgradePopup::NEED_COUNT] = {{-118.f, -27.f}, {0.f, 118.f}, {115.f, -27.f}};
constexpr float TUTORIAL_RESUME = 0.3f;

std::string text(int id) { return StringManager::getInstance()->getString(id); }

// The owner is the popup that books the picture, not the parent: the caller still has to add the
// sprite to a node. The booking is given back with releaseResources for the same owner.
eng::Sprite* sprite(eng::Node* owner, const std::string& path) {
    return ResourceManager::getInstance()->createSprite(owner, path, false);
}

// "+n", or "-n" for a fall.
std::string signedText(int n) { return (n < 0 ? std::string() : std::string(1, '+')) + std::to_string(n); }
}  // namespace

// The gain is scaled from the raw difference and then truncated; it is not the difference of the
// two shown values. With current 25, next 30 and a show rate of 500 the value is 12.5, shown as
// "12", and the gain is 2.5, shown as "+2", although the next level alone would show "15".
// Truncation goes towards zero, so a gain of less than one whole unit either way leaves the text
// empty.
SkillFigures skillFigures(int current, int next, int showRate, bool percent) {
    const double rate = double(showRate) / 1000.0;
    const std::string suffix = percent ? "%" : "";
    SkillFigures out;
    out.value = std::to_string(static_cast<long long>(std::trunc(current * rate))) + suffix;
    // Both operands are widened to double before the subtraction, so that two distant int values
    // can't overflow.
    const long long gain = static_cast<long long>(std::trunc((double(next) - double(current)) * rate));
    if (gain != 0) out.gain = (gain < 0 ? std::string() : std::string(1, '+')) + std::to_string(gain) + suffix;
    return out;
}

// ---- SkillUpgradePopup

SkillUpgradePopup* SkillUpgradePopup::create(int skillId) { return eng::createWithInit<SkillUpgradePopup>(skillId); }

// The listener's lambda holds a bare this, so it must be gone before the popup is. It is still
// null when init failed before registering it.
SkillUpgradePopup::~SkillUpgradePopup() {
    if (_materialListener) eng::Director::getInstance()->getEventDispatcher()->removeEventListener(_materialListener);
    FlashManager::releaseFlash(this, FlashsConst::UI_EFFECT_SKILL_UPGRADE);
    ResourceManager::getInstance()->releaseResources(this);
}

// Fails without touching the base when the player has no doc for the skill, so the later steps can
// count on one. The parts must exist before updateData, which fills them and lays them out.
bool SkillUpgradePopup::init(int skillId) {
    _skillId = skillId;
    EquipDoc* doc = UserDataManager::getInstance()->getSkillDoc(skillId);
    if (!doc) return false;
    if (!UpgradePopup::init()) return false;
    setContentSize(eng::Size(POPUP_WIDTH, POPUP_HEIGHT));
    if (_frame) _frame->setPreferredSize(getContentSize());
    if (_titleLabel) _titleLabel->setString(StringManager::getInstance()->getSkillName(doc->evo_id));
    initSkillPart();
    initIntroPanel();
    FlashManager::loadFlash(this, FlashsConst::UI_EFFECT_SKILL_UPGRADE);
    updateData();
    // The homes can be read only now, after updateData has run layout and put the items in place.
    // startUpgradeAction starts its flights from them and brings the items back to them.
    for (size_t i = 0; i < _needItems.size(); ++i)
        if (_needItems[i]) _needHomes[i] = _needItems[i]->getPosition();
    // Registered last, so that a material change finds a fully built popup. It keeps the counts
    // right when materials are bought from the popup that onUpgradeCallback opens.
    _materialListener = eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        Constants::DATAUPDATE_MATERIAL, [this](eng::EventCustom*) { updateData(); });
    return true;
}

// Also sets _levelLabel as a side effect. The label gets a parent only through its box, and its
// text stays empty until updateData writes the level.
CommonFrame* SkillUpgradePopup::createSkillItem(const EquipDoc& doc) {
    CommonFrame* frame = CommonFrame::create();
    if (!frame) return nullptr;
    if (eng::Sprite* icon = sprite(this, GameResources::getSkillIcon(doc.evo_id))) {
        frame->addChild(icon);
        LayoutUtil::layoutParentCenter(icon);
    }
    eng::Scale9Sprite* box =
        VigilorUtil::createScale9Sprite(TexturesConst::ARCHERY_SKILLPANEL_LEVEL_BG, 64, 18, 9, 8, 9, 8);
    _levelLabel = LabelManager::createLabel("", 4, 18, eng::Color3B::WHITE, false);
    if (box) {
        box->setPreferredSize(eng::Size(70.f, 22.f));
        frame->addChild(box, 2);
        // Puts the box's top centre on the frame's bottom centre, then moves it by -20, so the
        // level hangs clear below the icon.
        LayoutUtil::layout(box, 0.5f, 1.f, frame, 0.5f, 0.f, true, 0.f, -20.f);
        if (_levelLabel) box->addChild(_levelLabel);
    }
    return frame;
}

// The skill's icon and the material items are all children of _stage. layout and
// startUpgradeAction rely on this when they place one relative to another. Without a stage nothing
// is built, and both methods return early.
void SkillUpgradePopup::initSkillPart() {
    _stage = sprite(this, TexturesConst::UPGRADE_SKILL_BG);
    if (!_stage) return;
    addChild(_stage);
    if (EquipDoc* doc = UserDataManager::getInstance()->getSkillDoc(_skillId)) {
        _skillItem = createSkillItem(*doc);
        if (_skillItem) _stage->addChild(_skillItem, 1);
    }
    for (size_t i = 0; i < _needItems.size(); ++i) {
        _needItems[i] = MaterialNeedItem2::create();
        if (_needItems[i]) _stage->addChild(_needItems[i], 2);
    }
}

// Creates the description and the row of figures with empty or provisional texts; updateData
// supplies the real ones. Each value and its plus are children of their box, which lets layoutPair
// centre them in it.
void SkillUpgradePopup::initIntroPanel() {
    _introPanel = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_PANEL_BG_DEEP, 128, 128, 28, 28, 28, 28);
    if (!_introPanel) return;
    _introPanel->setPreferredSize(eng::Size(365.f, 136.f));
    const float width = _introPanel->getContentSize().width;
    if (eng::Scale9Sprite* band =
            VigilorUtil::createScale9Sprite(TexturesConst::ARCHERY_MATERIAL_TITLE_BG, 128, 54, 20, 20, 20, 20)) {
        band->setPreferredSize(eng::Size(width, 86.f));
        band->setOpacity(128);
        _introPanel->addChild(band);
        LayoutUtil::layoutParentTop(band);
    }
    _description = LabelManager::createRichText("", 4, 20, eng::Color3B::WHITE, eng::Size(width - 30.f, 300.f));
    if (_description) _introPanel->addChild(_description, 1);
    auto caption = [](const std::string& s) {
        LabelEx* l = LabelManager::createLabel(s, 5, 18, eng::Color3B::WHITE, false);
        if (l) l->enableShadow(eng::Color4B::BLACK, eng::Size(2.f, -2.f), 0);
        return l;
    };
    // "Power" stands only until updateData sets the name of the skill's main attribute, while
    // "MCost" is never replaced here.
    _keyName = caption("Power");
    _manaLabel = caption("MCost");
    _powerBox = VigilorUtil::createScale9Sprite(TexturesConst::ARCHERY_SKILLPANEL_LEVEL_BG, 64, 18, 9, 8, 9, 8);
    _manaBox = VigilorUtil::createScale9Sprite(TexturesConst::ARCHERY_SKILLPANEL_LEVEL_BG, 64, 18, 9, 8, 9, 8);
    _powerValue = LabelManager::createLabel("", 5, 18, eng::Color3B::WHITE, false);
    _powerPlus = LabelManager::createLabel("", 5, 18, PLUS_COLOR, false);
    _manaValue = LabelManager::createLabel("", 5, 18, eng::Color3B::WHITE, false);
    _manaPlus = LabelManager::createLabel("", 5, 18, PLUS_COLOR, false);
    if (_keyName) _introPanel->addChild(_keyName, 1);
    if (_manaLabel) _introPanel->addChild(_manaLabel, 1);
    if (_powerBox) {
        _powerBox->setPreferredSize(eng::Size(120.f, 22.f));
        _introPanel->addChild(_powerBox, 1);
        if (_powerValue) _powerBox->addChild(_powerValue);
        if (_powerPlus) _powerBox->addChild(_powerPlus);
    }
    if (_manaBox) {
        _manaBox->setPreferredSize(eng::Size(80.f, 22.f));
        _introPanel->addChild(_manaBox, 1);
        if (_manaValue) _manaBox->addChild(_manaValue);
        if (_manaPlus) _manaBox->addChild(_manaPlus);
    }
    addChild(_introPanel);
}

namespace {
// The value centred in its box with the plus beside it, the pair centred.
void layoutPair(LabelEx* value, LabelEx* plus) {
    if (!value) return;
    const float shift = plus && plus->isVisible() ? plus->getContentSize().width * 0.5f : 0.f;
    LayoutUtil::layoutParentCenter(value, -shift, 0.f);
    if (plus) LayoutUtil::layoutRight(plus, value);
}
}  // namespace

// The order matters, because later nodes hang on earlier ones: the items on the skill's icon, the
// panel on the stage, the mana caption on its box and the power box on its caption. It runs again
// after each updateData, since new texts change the widths.
void SkillUpgradePopup::layout() {
    UpgradePopup::layout();
    if (!_stage) return;
    LayoutUtil::layoutParentTop(_stage, 0.f, -54.f);
    if (_skillItem) {
        const eng::Size s = _skillItem->getContentSize();
        // Places the middle of the item at (184, 125) whatever its anchor is. For an item 100 wide
        // with anchor x 0, the position becomes 184 - 50 = 134, so its middle is at 184 again.
        _skillItem->setPosition(eng::Vec2(184.f, 125.f) -
                                eng::Vec2(s.width * (0.5f - _skillItem->getAnchorPoint().x),
                                          s.height * (0.5f - _skillItem->getAnchorPoint().y)));
        for (size_t i = 0; i < _needItems.size(); ++i)
            if (_needItems[i]) LayoutUtil::layoutCenter(_needItems[i], _skillItem, NEED_OFFSETS[i].x, NEED_OFFSETS[i].y);
    }
    if (_levelLabel) LayoutUtil::layoutParentCenter(_levelLabel, 0.f, -1.f);
    if (!_introPanel) return;
    LayoutUtil::layoutBottom(_introPanel, _stage, 0.f, -10.f);
    if (_manaBox) LayoutUtil::layoutParentRightBottom(_manaBox, -15.f, 15.f);
    if (_manaLabel && _manaBox) LayoutUtil::layoutLeft(_manaLabel, _manaBox, -5.f);
    if (_keyName) LayoutUtil::layoutParentLeftBottom(_keyName, 15.f, 15.f);
    if (_powerBox && _keyName) LayoutUtil::layoutRight(_powerBox, _keyName, 5.f);
    layoutPair(_powerValue, _powerPlus);
    layoutPair(_manaValue, _manaPlus);
    if (_description) LayoutUtil::layoutParentTop(_description, 0.f, -10.f);
}

// A missing doc counts as not at the maximum.
bool SkillUpgradePopup::atMax() const {
    EquipDoc* doc = UserDataManager::getInstance()->getSkillDoc(_skillId);
    return doc && doc->level >= SkillController::getInstance()->getMaxLevel(doc->evo_id);
}

// Asks about the step from the skill's current form to its next one. updateData uses the answer to
// show the button at the maximum, and onUpgradeCallback checks it again before it opens the evolve
// popup.
bool SkillUpgradePopup::evolveUnlocked() const {
    EquipDoc* doc = UserDataManager::getInstance()->getSkillDoc(_skillId);
    if (!doc) return false;
    SkillController* skills = SkillController::getInstance();
    return skills->isEvolveUnlock(skills->getEquipIdBySkillId(_skillId), skills->getEvoTarget(doc->evo_id));
}

// Reads everything afresh from the doc and can be called at any time after init: on a material
// change, and when the upgrade animation lands. Without a doc the popup keeps what it shows.
void SkillUpgradePopup::updateData() {
    EquipDoc* doc = UserDataManager::getInstance()->getSkillDoc(_skillId);
    if (!doc) return;
    SkillController* skills = SkillController::getInstance();
    StringManager* strings = StringManager::getInstance();
    auto cost = skills->getUpgradeCost(_skillId);
    // Without a cost each slot is loaded with id 0 and amount 0, the values startUpgradeAction
    // takes as an empty slot. The price node then keeps its old number.
    for (size_t i = 0; i < _needItems.size(); ++i)
        if (_needItems[i]) _needItems[i]->loadData(cost ? cost->materials[i] : 0, cost ? cost->amounts[i] : 0);
    if (cost && _priceNode) {
        _priceNode->setPriceType(cost->priceType);
        _priceNode->setNumber(cost->price);
        _priceNode->setColor(UserDataManager::getInstance()->hasCoin(cost->price, cost->priceType)
                                 ? eng::Color3B::WHITE
                                 : eng::Color3B::RED);
    }
    const bool top = atMax();
    if (_evolveLabel) _evolveLabel->setVisible(top);
    if (_priceNode) _priceNode->setVisible(!top);
    if (_levelLabel)
        _levelLabel->setString("Lv." + (top ? std::string("MAX") : std::to_string(doc->level)));
    // At the maximum the button stays only if it can lead to the evolve popup.
    if (_actionBtn) _actionBtn->setVisible(!top || evolveUnlocked());

    auto cur = skills->getAttribute(_skillId);
    // At the top there is no next level to preview.
    auto nxt = top ? skills->getAttribute(_skillId) : skills->getAttribute(doc->evo_id, doc->level + 1);
    // A missing attribute counts as 0, and a missing next one as no change. At the top both are
    // the same level, so the gains come out as 0 and both pluses are hidden.
    const int value = cur ? cur->value : 0, nextValue = nxt ? nxt->value : value;
    const int mana = cur ? cur->cost : 0, nextMana = nxt ? nxt->cost : mana;
    if (_description) LabelManager::updateRichText(_description, strings->getSkillDescription(doc->evo_id, value));
    const std::string keyName = strings->getSkillPrimaryKeyName(doc->evo_id);
    if (_keyName) _keyName->setString(keyName);
    // Whether the value is a percentage is told by comparing the displayed attribute name with the
    // text for critical, so both have to come from the same string table.
    const SkillFigures figures =
        skillFigures(value, nextValue, skills->getShowRate(doc->evo_id), keyName == text(TextDefine::EQUIP_ATTR_CRITICAL));
    if (_powerValue) _powerValue->setString(figures.value);
    if (_powerPlus) {
        _powerPlus->setString(figures.gain);
        _powerPlus->setVisible(!figures.gain.empty());
    }
    if (_manaValue) _manaValue->setString(std::to_string(mana));
    if (_manaPlus) {
        // The sign follows the cost, not the benefit: a cost going from 20 to 18 shows "-2" in the
        // same colour as a rise. When nothing changes the old text stays, but hidden.
        if (nextMana != mana) _manaPlus->setString(signedText(nextMana - mana));
        _manaPlus->setVisible(nextMana != mana);
    }
    if (_manaLabel) _manaLabel->setVisible(mana != 0);
    if (_manaBox) _manaBox->setVisible(mana != 0);
    if (_powerBox && _introPanel && _keyName && _manaLabel && _manaBox) {
        // The power box takes the width the rest of the row leaves. The 45 is the two margins of
        // 15 and three gaps of 5. With a caption of 50, a mana caption of 55 and the mana box of
        // 80, a panel of 365 leaves 135. The captions must have their texts before this, and the
        // room for mana is kept even when it is hidden.
        const float w = _introPanel->getContentSize().width - _keyName->getContentSize().width -
                        _manaLabel->getContentSize().width - _manaBox->getContentSize().width - 45.f;
        _powerBox->setPreferredSize(eng::Size(w, 22.f));
    }
    layout();
}

// One button, three outcomes: at the maximum it swaps to the evolve popup, with everything paid
// for it upgrades, and otherwise it leads to where the missing thing can be got.
void SkillUpgradePopup::onUpgradeCallback() {
    if (_isRemoved) return;
    EquipDoc* doc = UserDataManager::getInstance()->getSkillDoc(_skillId);
    if (!doc) return;
    SkillController* skills = SkillController::getInstance();
    if (doc->level == skills->getMaxLevel(doc->evo_id)) {
        if (!evolveUnlocked()) return;
        if (SkillEvolvePopup* popup = SkillEvolvePopup::create(_skillId))
            SceneManager::getInstance()->addPopup(popup, false);
        SceneManager::getInstance()->removePopup(this);
        _isRemoved = true;
        SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_PRESS, false);
        return;
    }
    if (skills->isSatisfiedUpgrade(_skillId)) {
        {
            // The inner braces end the batch right after the upgrade, before the animation and the
            // sound start.
            GameDocument::SaveBatch batch;
            skills->upgrade(_skillId);
        }
        startUpgradeAction();
        SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_UPGRADE, false);
        return;
    }
    const int code = skills->getLastErrorCode();
    const int type = _priceNode ? _priceNode->getPriceType() : 0;
    // A bit that is set means that part is sufficient, so a missing bit is a shortage. Only the
    // currency the skill is priced in counts: type 0 looks at the coin bit and type 1 at the
    // crystal bit. The price comes before the materials, so a player short of both goes to the
    // shop first.
    if ((!(code & SkillController::ERROR_COIN_OK) && type == 0) ||
        (!(code & SkillController::ERROR_CRYSTAL_OK) && type == 1)) {
        goShopScene();
    } else if (!(code & SkillController::ERROR_MATERIAL_OK)) {
        auto cost = skills->getUpgradeCost(_skillId);
        if (!cost) return;
        std::array<int, NEED_COUNT> ids = cost->materials, needs = cost->amounts;
        if (VariousMaterialBuyPopup* popup = VariousMaterialBuyPopup::create(ids.data(), needs.data(), NEED_COUNT))
            SceneManager::getInstance()->addPopup(popup, true);
    }
}

// Flies each needed material into the skill's icon and refreshes the figures as they land. The
// upgrade is already done by then, so this is only for show.
void SkillUpgradePopup::startUpgradeAction() {
    if (!_skillItem || !_stage) return;
    if (eng::Armature* effect = eng::Armature::create("skill_upgrade")) {
        _stage->addChild(effect, 3);
        LayoutUtil::layoutCenter(effect, _skillItem, 0.f, -8.f);
        effect->getAnimation()->play("play", 0, -1);
        effect->getAnimation()->setSpeedScale(0.7f);
        FlashManager::playCompleteAutoRemove(effect);
    }
    // Works for any anchor. The middles can be compared directly because the icon and the items
    // share _stage as parent.
    auto middle = [](eng::Node* n) {
        const eng::Rect box = n->getBoundingBox();
        return eng::Vec2(box.getMidX(), box.getMidY());
    };
    const eng::Vec2 centre = middle(_skillItem);
    for (size_t i = 0; i < _needItems.size(); ++i) {
        MaterialNeedItem2* item = _needItems[i];
        if (!item || item->getId() == 0 || item->getCount() == 0) continue;
        const eng::Vec2 home = _needHomes[i];
        // A quick second press may find the item still flying or fading. Stopping it and putting
        // it home first keeps the target below right, since middle is measured from where the item
        // stands.
        item->stopAllActions();
        item->setPosition(home);
        // Where the item's middle meets the skill's.
        const eng::Vec2 target = home + (centre - middle(item));
        // After the 0.3 second flight the item jumps home, turns invisible at once and fades in
        // over a second, so the jump back isn't seen.
        item->runAction(eng::Sequence::create(eng::MoveTo::create(0.3f, target), eng::Place::create(home),
                                              eng::FadeTo::create(0.f, 0), eng::FadeIn::create(1.f)));
    }
    // The delay equals the flight time, so the new level and needs appear when the materials reach
    // the icon.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), eng::CallFunc::create([this] { updateData(); })));
}

void SkillUpgradePopup::goShopScene() {
    if (_isRemoved) return;
    SceneManager::getInstance()->slideToShopScene(0, 3, 0);
    _isRemoved = true;
}

void SkillUpgradePopup::onCloseCallback() {
    if (_isRemoved) return;
    SceneManager::getInstance()->removePopup(this);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_BACK, false);
    _isRemoved = true;
}

// Puts this popup's buttons into a running tutorial's focus list at the current step, so they come
// next, the action button before the close button. With index 2 of 5 they land at 2 and 3; a
// negative index becomes 0 and one past the end appends. Without an action button the close button
// takes its place.
void SkillUpgradePopup::onEnter() {
    UpgradePopup::onEnter();
    TutorialDialog* tutorial = SceneManager::getInstance()->getTutorialDlg();
    if (!tutorial) return;
    eng::RefVector<eng::Node*>& focus = tutorial->getFocusNodes();
    size_t at = std::min(size_t(std::max(tutorial->getFocusIndex(), 0)), focus.size());
    if (_actionBtn) focus.insert(at++, _actionBtn);
    if (_closeBtn) focus.insert(at, _closeBtn);
    tutorial->active(TUTORIAL_RESUME);
}

// ---- SkillEvolvePopup

SkillEvolvePopup* SkillEvolvePopup::create(int skillId) { return eng::createWithInit<SkillEvolvePopup>(skillId); }

// The id is stored before the base init, because initData and updateData take no argument and find
// the skill through _skillId.
bool SkillEvolvePopup::init(int skillId) {
    _skillId = skillId;
    if (!UserDataManager::getInstance()->getSkillDoc(skillId)) return false;
    if (!EvolvePopup::init()) return false;
    fillAndFollowMaterials();
    return true;
}

// Panel 0 is the current form and panel 1 the next. The picture set here is provisional: initData
// swaps in the real icons. The next form starts tinted black and is revealed by onEndAnimation.
bool SkillEvolvePopup::initItems() {
    EvolvePopup::initItems();
    for (size_t i = 0; i < 2; ++i) {
        if (!_panels[i]) continue;
        _frames[i] = CommonFrame::create();
        if (!_frames[i]) continue;
        _panels[i]->addChild(_frames[i], 1);
        const eng::Size s = _frames[i]->getContentSize();
        _frames[i]->setPosition(eng::Vec2(140.f, 197.f) - eng::Vec2(s.width * (0.5f - _frames[i]->getAnchorPoint().x),
                                                                    s.height * (0.5f - _frames[i]->getAnchorPoint().y)));
        _icons[i] = sprite(this, TexturesConst::SKILL_ICON_1111);
        if (_icons[i]) {
            _frames[i]->addChild(_icons[i]);
            LayoutUtil::layoutParentCenter(_icons[i]);
        }
    }
    if (_icons[1]) _icons[1]->setColor(eng::Color3B::BLACK);
    return true;
}

// Fills panel 0 with the current form at its own level and panel 1 with the next form at level 1.
// A skill at level 20 is thus compared with the first level of its successor. A form of 0 means
// there is no successor, and that panel's contents are hidden.
bool SkillEvolvePopup::initData() {
    EquipDoc* doc = UserDataManager::getInstance()->getSkillDoc(_skillId);
    if (!doc) return false;
    SkillController* skills = SkillController::getInstance();
    StringManager* strings = StringManager::getInstance();
    for (size_t i = 0; i < 2; ++i) {
        const int form = i == 0 ? doc->evo_id : skills->getEvoTarget(doc->evo_id);
        const int level = i == 0 ? doc->level : 1;
        const bool shown = form != 0;
        if (shown && _icons[i]) {
            widget_util::setSizedPicture(_icons[i], this, GameResources::getSkillIcon(form));
            // Centred again, since the new picture may differ in size from the provisional one.
            LayoutUtil::layoutParentCenter(_icons[i]);
        }
        if (_icons[i]) _icons[i]->setVisible(shown);
        if (_levelLabels[i]) {
            _levelLabels[i]->setString(text(TextDefine::EQUIP_LEVEL) + std::to_string(level));
            _levelLabels[i]->setVisible(shown);
        }
        if (_titles[i]) {
            _titles[i]->setString(strings->getSkillName(form));
            _titles[i]->setVisible(shown);
        }
        auto attr = skills->getAttribute(form, level);
        setDescription(int(i), strings->getSkillDescription(form, attr ? attr->value : 0));
        if (_descriptions[i]) _descriptions[i]->setVisible(shown);
    }
    layout();
    return true;
}

bool SkillEvolvePopup::atMax() const {
    EquipDoc* doc = UserDataManager::getInstance()->getSkillDoc(_skillId);
    return doc && doc->level == SkillController::getInstance()->getMaxLevel(doc->evo_id);
}

void SkillEvolvePopup::updateData() {
    EquipDoc* doc = UserDataManager::getInstance()->getSkillDoc(_skillId);
    if (!doc) return;
    SkillController* skills = SkillController::getInstance();
    std::array<int, NEED_COUNT> ids{}, counts{};
    int type = 0, price = 0;
    // The cost is asked for only when there is a next form. Otherwise showCost gets zeros and
    // false as its last argument, which tells "no cost" from a cost of 0.
    auto cost = skills->getEvoTarget(doc->evo_id) != 0 ? skills->getEvolveCost(_skillId) : nullptr;
    if (cost) {
        ids = cost->materials;
        counts = cost->amounts;
        type = cost->priceType;
        price = cost->price;
    }
    showCost(ids, counts, type, price, atMax(), cost != nullptr);
}

// Mirrors the upgrade popup: below the maximum the button leads back there, and only at the
// maximum does it evolve or report what is missing.
void SkillEvolvePopup::onEvolveCallback() {
    if (_isRemoved) return;
    EquipDoc* doc = UserDataManager::getInstance()->getSkillDoc(_skillId);
    if (!doc) return;
    SkillController* skills = SkillController::getInstance();
    if (!atMax()) {
        if (SkillUpgradePopup* popup = SkillUpgradePopup::create(_skillId))
            SceneManager::getInstance()->addPopup(popup, false);
        SceneManager::getInstance()->removePopup(this);
        _isRemoved = true;
        return;
    }
    // Without a next form there is nothing to evolve into.
    if (skills->getEvoTarget(doc->evo_id) == 0) return;
    if (skills->isSatisfiedEvolve(_skillId)) {
        // The animation starts before evolve changes the doc, so it begins while the doc still
        // describes the old form.
        playEvolveAnimation();
        {
            GameDocument::SaveBatch batch;
            skills->evolve(_skillId);
        }
        SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_UPGRADE, false);
        return;
    }
    // The arrays stay all zero if there is no cost, so onRefused gets defined values in any case.
    std::array<int, NEED_COUNT> ids{}, counts{};
    if (auto cost = skills->getEvolveCost(_skillId)) {
        ids = cost->materials;
        counts = cost->amounts;
    }
    onRefused(skills->getLastErrorCode(), ids, counts);
}

// The old form darkens to a silhouette while the sparks fly; onEndAnimation then lights up the new
// one.
void SkillEvolvePopup::playEvolveAnimation() {
    EvolvePopup::playEvolveAnimation();
    if (_icons[0]) _icons[0]->runAction(eng::TintTo::create(0.3f, eng::Color3B::BLACK));
    flyMaterialSparks();
}

void SkillEvolvePopup::onEndAnimation() {
    EvolvePopup::onEndAnimation();
    if (_icons[1])
        _icons[1]->runAction(
            eng::Sequence::create(eng::DelayTime::create(0.1f), eng::TintTo::create(0.3f, eng::Color3B::WHITE)));
    // Read again here because the evolve has changed the doc since the cost was last shown.
    updateData();
}

void SkillEvolvePopup::goShopScene() {
    if (_isRemoved) return;
    SceneManager::getInstance()->slideToShopScene(0, 3, 0);
    _isRemoved = true;
}

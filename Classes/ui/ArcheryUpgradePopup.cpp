/*
 * Lets the player put materials into slots around a piece of equipment, previews the level and
 * figures they would bring, and plays the gain as a running count after the upgrade. The slots are
 * the source of truth: updateUpgInfo derives gained exp, price and preview level from them, and
 * the action button's role follows from price and level. An upgrade first records the old figures,
 * then changes the equipment through EquipController, then starts the animation that update
 * advances frame by frame. Once _isRemoved is set, the button, material and close handlers do
 * nothing.
 */
#include "ui/ArcheryUpgradePopup.h"

#include <algorithm>
#include <cmath>

#include "Base/LabelEx.h"
#include "Model/ArcheryAttributeMgr.h"
#include "Model/EquipAttribute.h"
#include "Model/GameDocument.h"
#include "Model/MaterialModel.h"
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
#include "controllers/EquipController.h"
#include "controllers/UserDataManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/CommonFrame.h"
#include "ui/EvolvePopup.h"
#include "ui/PriceNode.h"
#include "ui/TutorialDialog.h"
#include "ui/UpgradeMaterialPanel.h"
#include "ui/WidgetUtil.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
constexpr float POPUP_WIDTH = 846.f, POPUP_HEIGHT = 540.f;
const eng::Color3B NEXT_LEVEL_COLOR(69, 227, 36);
// The light panel darkened under the rows' white texts, so they read; the
// rows themselves keep their colours.
const eng::Color3B UNDER_WHITE_TEXT(150, 125, 100);
// Offsets from the plate's centre, running from lower left over the top to lower right. With the
// plate at (188, 251) the first slot lands at (70, 221).
const eng::Vec2 SLOT_OFFSETS[ArcheryUpgradePopup::SLOT_COUNT] = {
    {-118.f, -30.f}, {-94.f, 73.f}, {0.f, 119.f}, {94.f, 73.f}, {114.f, -30.f}};

std::string text(int id) { return StringManager::getInstance()->getString(id); }

// A fraction of the maximum; an empty maximum reads as full when there is a
// value, else empty.
float fraction(double value, double max) { return float(upgradePercent(value, max) / 100.0); }

eng::Sprite* sprite(eng::Node* owner, const std::string& path) {
    return ResourceManager::getInstance()->createSprite(owner, path, false);
}
}  // namespace

EquipUpgAttrNode* EquipUpgAttrNode::create(const std::string& name, const std::string& icon, const std::string& bar) {
    return eng::createWithInit<EquipUpgAttrNode>(name, icon, bar);
}

bool EquipUpgAttrNode::init(const std::string& name, const std::string& icon, const std::string& bar) {
    if (!build(name, icon, bar, 4)) return false;
    setCascadeOpacityEnabled(true);
    _currentBar->setCascadeOpacityEnabled(true);
    return true;
}

// Fills one row. Both bars take fractions and are capped at full, so a preview of 2.5 is drawn as
// 100 percent. The texts are set before layout runs; the value then moves into the plus label's
// place when there is no gain to show or the row is at its maximum, where "MAX" replaces the value
// passed in.
void EquipUpgAttrNode::updateData(float current, float next, const std::string& value, const std::string& plus,
                                  bool atMax) {
    _valueLabel->setString(value);
    _plusLabel->setString(plus);
    _currentBar->setPercentage(current >= 1.f ? 100.f : current * 100.f);
    _previewBar->setPercentage(next >= 1.f ? 100.f : next * 100.f);
    _previewBar->setVisible(!atMax);
    _plusLabel->setVisible(!atMax);
    layout();
    if (atMax) {
        _valueLabel->setString("MAX");
        putValueAtPlus();
    }
    if (plus.empty()) putValueAtPlus();
}

ArcheryUpgradePopup* ArcheryUpgradePopup::create(int equipId) {
    return eng::createWithInit<ArcheryUpgradePopup>(equipId);
}

// Both releases name this popup as the owner, matching the owner passed when the flash and the
// sprites were loaded.
ArcheryUpgradePopup::~ArcheryUpgradePopup() {
    FlashManager::releaseFlash(this, FlashsConst::UI_EFFECT_BOW_UPGRADE);
    ResourceManager::getInstance()->releaseResources(this);
}

// Names, maximum level and attribute rows are looked up by the document's evo_id rather than by
// _equipId. Returns 0 when the equipment has no document.
int ArcheryUpgradePopup::formId() const {
    EquipDoc* doc = UserDataManager::getInstance()->getEquipDoc(_equipId);
    return doc ? doc->evo_id : 0;
}

// Exp needed to leave the given level. A level without an attribute row gives 0, so loops over
// levels need the maximum level as their own bound.
int ArcheryUpgradePopup::upgExpAt(int level) const {
    auto attr = EquipController::getInstance()->getAttribute(formId(), level);
    return attr ? attr->levelExp : 0;
}

// The order matters. _equipId and _posId are set before the base init because building the right
// panel reads them, and _maxLevel must be known before updateUpgInfo runs its level loop.
// updateData comes after updateUpgInfo so that its "MAX" on the exp row replaces the plain numbers
// written there for a piece at its last level.
bool ArcheryUpgradePopup::init(int equipId) {
    _equipId = equipId;
    _posId = EquipController::getInstance()->getPosId(equipId);
    if (!UserDataManager::getInstance()->getEquipDoc(equipId)) return false;
    FlashManager::loadFlash(this, FlashsConst::UI_EFFECT_BOW_UPGRADE);
    if (!UpgradePopup::init()) return false;
    if (_titleLabel) _titleLabel->setString(StringManager::getInstance()->getEquipName(formId()));
    _maxLevel = EquipController::getInstance()->getMaxLevel(formId());
    updateUpgInfo();
    updateData();
    layout();
    listenToWeaponUpgrades();
    scheduleUpdate();
    return true;
}

// Must run before initBowPart, which adds the slots to _stage and the picture to _plate. The
// sprites are all created before the first is added, so a missing one fails the popup without a
// half-built stage.
bool ArcheryUpgradePopup::initBackground() {
    setContentSize(eng::Size(POPUP_WIDTH, POPUP_HEIGHT));
    if (_frame) _frame->setPreferredSize(getContentSize());
    _stage = sprite(this, TexturesConst::UPGRADE_BG);
    _plate = sprite(this, TexturesConst::UPGRADE_BG_ARCHERY);
    _elementPlate = sprite(this, TexturesConst::ARCHERY_PANEL_ATTRIBUTE_BG);
    _elementIcon = sprite(this, TexturesConst::ELEMENT_ICON_WIND);
    if (!_stage || !_plate || !_elementPlate || !_elementIcon) return false;
    addChild(_stage);
    _stage->addChild(_plate);
    // Order 3 keeps the element plate above the material slots, which are added to the same stage
    // at 2.
    _stage->addChild(_elementPlate, 3);
    _elementPlate->addChild(_elementIcon);
    return true;
}

// Builds one button that carries the contents of three roles: the put label, the price and the
// evolve label. They lie over each other, and checkUpgradeButton shows at most one of them.
bool ArcheryUpgradePopup::initButtons() {
    _actionBtn = VigilorUtil::createHighlightButton(TexturesConst::UPGRADE_BTN_AUTOSELECT, this,
                                                    [this](eng::Ref*) { onButtonClicked(); });
    if (!_actionBtn) return false;
    _menu->addChild(_actionBtn);
    _role = ROLE_PUT;
    _putLabel = LabelManager::createLabel(TextDefine::EQUIP_PUT_MATERIAL, 0, 26, eng::Color3B::WHITE, false);
    if (_putLabel) {
        _putLabel->enableOutline(eng::Color4B(100, 100, 100, 255), 1);
        _actionBtn->addChild(_putLabel);
        LayoutUtil::layoutParentCenter(_putLabel, 0.f, -3.f);
        // Two tints of 0.8 s each, repeated forever, make the label pulse between light and dark
        // green.
        _putLabel->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::TintTo::create(0.8f, 100, 255, 100), eng::TintTo::create(0.8f, 0, 100, 0))));
    }
    _priceNode = PriceNode::create(0.f, PRICE_TYPE_COIN, false, false);
    _actionBtn->addChild(_priceNode);
    _priceNode->setScale(1.3f);
    _evolveLabel = LabelManager::createLabel(TextDefine::EQUIP_EVOLVE, 2, 32, eng::Color3B::WHITE, false);
    if (_evolveLabel) {
        _actionBtn->addChild(_evolveLabel);
        LayoutUtil::layoutParentCenter(_evolveLabel, 0.f, -1.f);
    }
    return true;
}

// Both level labels are filled later: the current level by updateData and updateExp, the next one
// by checkPreviewUpgrade. The arrow and the next level are shown only while a level gain is
// previewed.
bool ArcheryUpgradePopup::initLabels() {
    _levelLabel = LabelManager::createLabel("", 0, 24, eng::Color3B::WHITE, false);
    _arrowLabel = LabelManager::createLabel(">>", 0, 24, eng::Color3B::WHITE, false);
    _nextLevelLabel = LabelManager::createLabel("", 0, 24, NEXT_LEVEL_COLOR, false);
    _warningLabel = LabelManager::createLabel("", 0, 26, eng::Color3B::RED, false);
    if (!_levelLabel || !_arrowLabel || !_nextLevelLabel || !_warningLabel) return false;
    for (LabelEx* l : {_levelLabel, _arrowLabel, _nextLevelLabel}) {
        l->enableOutline(eng::Color4B::BLACK, 1);
        addChild(l);
    }
    _levelLabel->setAdditionalKerning(-1.f);
    _nextLevelLabel->setAdditionalKerning(-1.f);
    _arrowLabel->setAdditionalKerning(-2.f);
    addChild(_warningLabel);
    return true;
}

bool ArcheryUpgradePopup::initItems() {
    initBowPart();
    initRightPanel();
    return true;
}

void ArcheryUpgradePopup::initBowPart() {
    for (size_t i = 0; i < _slots.size(); ++i) {
        MaterialShowItem* slot = MaterialShowItem::create();
        if (!slot) continue;
        slot->setCallback([this](int id) { onMaterialClicked(id); });
        // Id 0 marks an empty slot. The cost sums, the auto-selection and the upgrade rely on this
        // value.
        slot->loadData(0);
        _stage->addChild(slot, 2);
        _slots[i] = slot;
    }
    // Only the sprite itself is needed at this point; updateData gives it the picture of the
    // piece's own model.
    _picture = sprite(this, GameResources::getBowImg(1101));
    if (_picture) _plate->addChild(_picture);
}

void ArcheryUpgradePopup::initRightPanel() {
    _rightPanel = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_PANEL_BG_DEEP, 128, 128, 32, 32, 32, 32);
    _attrPanel = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_PANEL_BG_LIGHT, 128, 128, 28, 28, 28, 28);
    if (!_rightPanel || !_attrPanel) return;
    _rightPanel->setPreferredSize(eng::Size(372.f, 450.f));
    _attrPanel->setPreferredSize(eng::Size(345.f, 132.f));
    // Keeps the panel's darkening from spreading to the rows, which are its children.
    _attrPanel->setCascadeColorEnabled(false);
    _attrPanel->setColor(UNDER_WHITE_TEXT);
    _rightPanel->addChild(_attrPanel);
    LayoutUtil::layoutParentTop(_attrPanel, 0.f, -12.f);
    _tipLabel = LabelManager::createLabel(TextDefine::EQUIP_UPGRADE_TIP, 0, 20, eng::Color3B::WHITE, false);
    if (_tipLabel) {
        _rightPanel->addChild(_tipLabel);
        // A longer translation is shrunk to the panel rather than run over its rim.
        const float room = _rightPanel->getContentSize().width - 24.f;
        const float w = _tipLabel->getContentSize().width;
        if (w > room) _tipLabel->setScale(room / w);
        LayoutUtil::layoutBottom(_tipLabel, _attrPanel, 0.f, -7.f);
    }

    auto list = ArcheryAttributeMgr::getInstance()->getArcheryAttribute(_posId, _equipId);
    // At most two growing attributes are taken, because the exp row follows them at index
    // _attrCount and there are three rows in all. With no list the exp row stands alone.
    _attrCount = list ? std::clamp(list->growingCount, 0, 2) : 0;
    for (int i = 0; i < 3; ++i) {
        EquipUpgAttrNode* row =
            EquipUpgAttrNode::create("", TexturesConst::ATTR_ICON_ATK, TexturesConst::UPGRADE_PROGRESS_YELLOW);
        if (!row) continue;
        _rows[size_t(i)] = row;
        _attrPanel->addChild(row);
        auto* name = static_cast<LabelEx*>(row->getChildByTag(UpgradeAttributeNode::TAG_NAME));
        auto* icon = static_cast<eng::Sprite*>(row->getChildByTag(UpgradeAttributeNode::TAG_ICON));
        std::string nameText, iconPath;
        if (i < _attrCount && list) {
            if (const auto* info = ArcheryAttributeMgr::getInstance()->getArcheryAttributeInfo(list->items[i].type)) {
                nameText = info->name;
                iconPath = info->icon;
            }
        } else if (i == _attrCount) {
            nameText = text(TextDefine::EQUIP_ATTR_FORGING_EXP);
            iconPath = TexturesConst::ATTR_ICON_EXP;
        }
        // The rows are created without a name and with a common icon, so both are replaced by tag.
        // A row past the exp row gets neither and is hidden below.
        if (name) name->setString(nameText);
        if (icon && !iconPath.empty()) {
            // The new sprite is only a way to load the picture; its frame is taken over and the
            // sprite itself is never added to the scene.
            if (eng::Sprite* pic = sprite(row, iconPath)) icon->setSpriteFrame(pic->getSpriteFrame());
        }
        row->setVisible(i <= _attrCount);
    }
    const float H = _attrPanel->getContentSize().height;
    const float h = _rows[0] ? _rows[0]->getContentSize().height : 30.f;
    // Shares the free height evenly above, between and below the rows. Three rows of 30 in a panel
    // of 132 leave 42, and four gaps make 10.5 each.
    const float g = (H - float(_attrCount + 1) * h) / float(_attrCount + 2);
    for (int i = 0; i <= _attrCount; ++i) {
        EquipUpgAttrNode* row = _rows[size_t(i)];
        if (!row) continue;
        // A single row, or the middle one of three, is centred. Otherwise the first row hangs one
        // gap below the top and the last stands one gap above the bottom.
        if (_attrCount == 0 || (_attrCount == 2 && i == 1))
            LayoutUtil::layoutParentCenter(row);
        else if (i == 0)
            LayoutUtil::layoutParentTop(row, 0.f, -g);
        else
            LayoutUtil::layoutParentBottom(row, 0.f, g);
    }

    _materialPanel = UpgradeMaterialPanel::create([this](int id) { return onMaterialCallback(id); });
    if (_materialPanel) {
        _rightPanel->addChild(_materialPanel);
        LayoutUtil::layoutParentBottom(_materialPanel, 0.f, 12.f);
    }
    addChild(_rightPanel);
}

// Places things in order of dependence: the stage, then the button on it, then the labels above
// the button. Position anything new after the node it is measured from. It runs again after text
// changes and on each animation frame, since label widths change with the numbers.
void ArcheryUpgradePopup::layout() {
    UpgradePopup::layout();
    if (!_stage) return;
    LayoutUtil::layoutParentLeftTop(_stage, 40.f, -60.f);
    _plate->setPosition(188.f, 251.f);
    if (_actionBtn) LayoutUtil::layout(_actionBtn, 0.5f, 0.f, _stage, 0.5f, 0.f, false);
    // With a preview the arrow takes the centre and the levels flank it; without one the current
    // level is centred alone.
    if (_arrowLabel->isVisible()) {
        LayoutUtil::layoutTop(_arrowLabel, _actionBtn);
        LayoutUtil::layoutLeft(_levelLabel, _arrowLabel, -10.f);
        LayoutUtil::layoutRight(_nextLevelLabel, _arrowLabel, 10.f);
    } else {
        LayoutUtil::layoutTop(_levelLabel, _actionBtn);
    }
    // The button's menu lies over the popup; the labels are the popup's.
    const eng::Vec2 plate = _plate->getPosition();
    // The slots and the plate are both children of the stage, so the plate's position can be added
    // directly.
    for (size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i]) _slots[i]->setPosition(plate + SLOT_OFFSETS[i]);
    LayoutUtil::layout(_elementPlate, 0.5f, 0.f, _stage, 0.5f, 0.f, true, 0.f, 134.f);
    LayoutUtil::layoutParentCenter(_elementIcon, 4.f, -4.f);
    if (_picture) LayoutUtil::layoutParentCenter(_picture);
    if (_rightPanel) LayoutUtil::layoutParentRightTop(_rightPanel, -40.f, -60.f);
    if (_priceNode) LayoutUtil::layoutParentCenter(_priceNode);
}

// Refreshes what depends on the stored document: level text, picture, element icon and the stock
// panel's equipment. Without a document it leaves the popup as it was. The slots and the price are
// updateUpgInfo's work.
void ArcheryUpgradePopup::updateData() {
    EquipDoc* doc = UserDataManager::getInstance()->getEquipDoc(_equipId);
    if (!doc) return;
    const bool atMax = doc->level == _maxLevel;
    _levelLabel->setString(text(TextDefine::EQUIP_LEVEL) + (atMax ? std::string("MAX") : std::to_string(doc->level)));
    // Position 2 takes its picture from the turrets; the other positions take theirs from the
    // bows. Both use the model id found through evo_id.
    const std::string picture =
        _posId == 2 ? GameResources::getTurretImg(EquipController::getInstance()->getModelId(doc->evo_id))
                    : GameResources::getBowImg(EquipController::getInstance()->getModelId(doc->evo_id));
    widget_util::setSizedPicture(_picture, this, picture);
    if (atMax && _rows[2]) _rows[2]->updateData(1.f, 0.f, "", "", true);
    if (_materialPanel) _materialPanel->setEquipId(_equipId);
    const int element = EquipController::getInstance()->getElementId(_equipId);
    if (eng::Sprite* icon = sprite(this, GameResources::getElementIcon(element))) {
        _elementIcon->setSpriteFrame(icon->getSpriteFrame());
    }
    layout();
}

// Recomputes everything from the slots rather than adjusting old totals, so call it after each
// change to a slot. It ends with the preview labels, the button and the layout, in that order,
// since these read the level and price set above them.
void ArcheryUpgradePopup::updateUpgInfo() {
    auto cost = EquipController::getInstance()->getUpgradeCost(_equipId);
    int gained = 0;
    int price = 0;
    for (MaterialShowItem* slot : _slots) {
        if (!slot || slot->getId() == 0) continue;
        gained += MaterialModel::getInstance()->getExpForEquip(slot->getId(), _equipId);
        // The price grows with a material's base exp, while the gain uses its exp for this
        // particular piece, so the two need not rise together. Base exps of 20 and 30 at a cost of
        // 5 give a price of 250.
        price += MaterialModel::getInstance()->getBaseExp(slot->getId()) * (cost ? cost->cost : 0);
    }
    _priceType = cost ? cost->costType : 0;
    _price = price;
    GameDocument* gd = GameDocument::getInstance();
    // Cost type 0 is paid in coins, any other in crystals. Without a cost entry the type and the
    // price are both 0.
    _balance = _priceType != 0 ? gd->getCrystal() : gd->getCoin();
    _priceNode->setPriceType(_priceType);
    _priceNode->setNumber(_price);
    // A price equal to the balance stays white, in line with the upgrade, which turns the player
    // away only when the balance is lower.
    _priceNode->setColor(_price > _balance ? eng::Color3B::RED : eng::Color3B::WHITE);

    EquipDoc* doc = UserDataManager::getInstance()->getEquipDoc(_equipId);
    auto cur = EquipController::getInstance()->getAttribute(_equipId);
    _previewLevel = doc ? doc->level : 0;
    if (doc && cur) {
        const int need0 = cur->levelExp;
        _rows[2]->updateData(fraction(doc->exp, need0), fraction(doc->exp + gained, need0),
                             std::to_string(doc->exp) + "/" + std::to_string(need0),
                             gained != 0 ? upgradeGainText(gained) : std::string(), false);
        int total = doc->exp + gained, need = need0, k = 0;
        // Spends the exp level by level. At level 3 with 50 exp and a gain of 200, needs of 100
        // and then 150 use up all 250, so the preview is level 5: an exact match counts as a
        // level. The bound on _maxLevel also ends the loop where a missing row makes the need 0.
        while (total >= need && doc->level + k < _maxLevel) {
            total -= need;
            k += 1;
            need = upgExpAt(doc->level + k);
        }
        _previewLevel = doc->level + k;
        auto nxt = EquipController::getInstance()->getAttribute(doc->evo_id, _previewLevel);
        // Falls back to the current figures when the preview level has no row, so that the
        // attributes show no gain.
        if (!nxt) nxt = EquipController::getInstance()->getAttribute(_equipId);
        // Both bars are measured against the current row's maximum, so their lengths can be
        // compared.
        _rows[0]->updateData(fraction(cur->atk, cur->atkMax), fraction(nxt->atk, cur->atkMax),
                             std::to_string(cur->atk),
                             nxt->atk != cur->atk ? upgradeGainText(nxt->atk - cur->atk) : std::string(), false);
        // Agility is shown in tenths, rounded down. The gain is taken between the rounded values
        // so that the shown numbers add up: 128 to 133 reads as 12 plus 1.
        const int a = cur->agility / 10, b = nxt->agility / 10, m = cur->agilityMax / 10;
        _rows[1]->updateData(fraction(a, m), fraction(b, m), std::to_string(a),
                             b != a ? upgradeGainText(b - a) : std::string(), false);
    }
    checkPreviewUpgrade();
    checkUpgradeButton();
    layout();
}

// Compares the stored level with _previewLevel, so the arrow also goes away after an upgrade, once
// the document has reached the previewed level.
void ArcheryUpgradePopup::checkPreviewUpgrade() {
    EquipDoc* doc = UserDataManager::getInstance()->getEquipDoc(_equipId);
    const bool shown = doc && doc->level < _previewLevel;
    if (shown)
        _nextLevelLabel->setString(text(TextDefine::EQUIP_LEVEL) + (_previewLevel == _maxLevel
                                                                        ? std::string("MAX")
                                                                        : std::to_string(_previewLevel)));
    _arrowLabel->setVisible(shown);
    _nextLevelLabel->setVisible(shown);
}

// Chooses the button's role. Below the maximum level a price above 0 means upgrade and a price of
// 0 means put. At the maximum it becomes evolve if the piece has an evolution target, else the
// button is hidden. _price must be current before the call.
void ArcheryUpgradePopup::checkUpgradeButton() {
    EquipDoc* doc = UserDataManager::getInstance()->getEquipDoc(_equipId);
    if (!doc) return;
    if (doc->level < _maxLevel)
        _role = _price > 0 ? ROLE_UPGRADE : ROLE_PUT;
    else
        _role = EquipController::getInstance()->getEvoTarget(doc->evo_id) != 0 ? ROLE_EVOLVE : ROLE_HIDDEN;
    _actionBtn->setVisible(_role != ROLE_HIDDEN);
    _priceNode->setVisible(_role == ROLE_UPGRADE);
    if (_putLabel) _putLabel->setVisible(_role == ROLE_PUT);
    if (_evolveLabel) _evolveLabel->setVisible(_role == ROLE_EVOLVE);
}

// Offers a material from the stock panel to the first empty slot and returns true only if a slot
// took it. It is refused with a message once the preview reaches the maximum level, since more exp
// could not raise it, and refused silently when the slots are full.
bool ArcheryUpgradePopup::onMaterialCallback(int id) {
    if (_isRemoved) return false;
    if (_previewLevel == _maxLevel) {
        SceneManager::getInstance()->showToarstView(text(TextDefine::EQUIP_LEVEL_ALREALY_MAX));
        return false;
    }
    for (MaterialShowItem* slot : _slots) {
        if (!slot || slot->getId() != 0) continue;
        slot->loadData(id);
        updateUpgInfo();
        return true;
    }
    return false;
}

void ArcheryUpgradePopup::onMaterialClicked(int id) {
    if (_isRemoved) return;
    _materialPanel->backMaterial(id);
    updateUpgInfo();
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_PRESS, false);
}

// Tells the stock panel how many slots are free before it selects. The totals are not refreshed at
// this point; onMaterialCallback does that for each material it places.
void ArcheryUpgradePopup::onAutoselectCallback() {
    int empty = 0;
    for (MaterialShowItem* slot : _slots)
        if (slot && slot->getId() == 0) ++empty;
    _materialPanel->setFillCount(empty);
    _materialPanel->autoselect();
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_PRESS, false);
}

// Empties the slots and reloads the stock panel, then recomputes, which brings the price back to 0
// and the button out of the upgrade role.
void ArcheryUpgradePopup::onAddCallback() {
    if (_isRemoved) return;
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_PRESS, false);
    for (MaterialShowItem* slot : _slots)
        if (slot) slot->loadData(0);
    _materialPanel->reload();
    updateUpgInfo();
}

void ArcheryUpgradePopup::onButtonClicked() {
    if (_isRemoved) return;
    switch (_role) {
        case ROLE_PUT: onAutoselectCallback(); break;
        case ROLE_UPGRADE: onUpgradeCallback(); break;
        case ROLE_EVOLVE: onEvolveCallback(); break;
        default: break;
    }
}

// Checks the balance, then the materials, and only then changes anything. Too low a balance leads
// to the shop, and a refused material set leaves the slots untouched.
void ArcheryUpgradePopup::onUpgradeCallback() {
    // The balance of the price's own currency: a crystal price is not paid in
    // coins.
    GameDocument* gd = GameDocument::getInstance();
    _balance = _priceType != 0 ? gd->getCrystal() : gd->getCoin();
    if (_balance < _price) {
        goShopScene();
        return;
    }
    EquipController::MaterialSlots ids{};
    // A slot that could not be created counts as empty, so the positions in ids still match those
    // in _slots.
    for (size_t i = 0; i < _slots.size(); ++i) ids[i] = _slots[i] ? _slots[i]->getId() : 0;
    if (!EquipController::getInstance()->isWeaponSatisfiedUpgrade(_equipId, &ids)) return;
    // Must come before the upgrade: it reads the level and exp from which the count starts, and
    // the document is about to change.
    initExpActionData();
    {
        GameDocument::SaveBatch batch;
        EquipController::getInstance()->upgrade(_equipId, &ids);
    }
    onStartUpgradeAction();
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_UPGRADE, false);
}

// Records the starting level, exp and gain for the count.
void ArcheryUpgradePopup::initExpActionData() {
    EquipDoc* doc = UserDataManager::getInstance()->getEquipDoc(_equipId);
    int gain = 0;
    for (MaterialShowItem* slot : _slots)
        if (slot && slot->getId() != 0) gain += MaterialModel::getInstance()->getExpForEquip(slot->getId(), _equipId);
    _animLevel = doc ? doc->level : 0;
    _needExp = upgExpAt(_animLevel);
    _curExp = doc ? doc->exp : 0;
    _totalExp = _leftExp = gain;
    // Half a second for each level gained, and never less than half a second: three levels take
    // 1.5 s, and a gain within one level takes 0.5 s.
    _duration = std::max(0.5f, 0.5f * float(_previewLevel - _animLevel));
    // The same level twice sets the shown figures to the current ones with nothing left to count;
    // updateExp sets real steps at each level crossed.
    initAttrActionData(_animLevel, _animLevel);
}

// Prepares the count from level a to level b. Attack of 100 growing to 112 gives a step total of
// 12. The current figures are reset to those of level a, so an unfinished count from the level
// before cannot leave a drift. If either row is missing, the old state stays.
void ArcheryUpgradePopup::initAttrActionData(int a, int b) {
    auto at = EquipController::getInstance()->getAttribute(formId(), a);
    auto bt = EquipController::getInstance()->getAttribute(formId(), b);
    if (!at || !bt) return;
    _curAtk = at->atk;
    _stepAtk = _leftAtk = bt->atk - at->atk;
    _maxAtk = at->atkMax;
    _curSpd = at->agility / 10;
    _stepSpd = _leftSpd = bt->agility / 10 - at->agility / 10;
    _maxSpd = at->agilityMax / 10;
}

void ArcheryUpgradePopup::onStartUpgradeAction() {
    const eng::Vec2 centre = _plate->getPosition();
    for (MaterialShowItem* slot : _slots) {
        if (!slot || slot->getId() == 0) continue;
        const eng::Vec2 home = slot->getPosition();
        // Home is copied before the move begins. At the centre the slot is emptied, set back and
        // made transparent, then fades in as an empty slot.
        slot->runAction(eng::Sequence::create(eng::MoveTo::create(0.3f, centre), eng::CallFunc::create([slot, home] {
                                                  slot->loadData(0);
                                                  slot->setPosition(home);
                                                  slot->setOpacity(0);
                                              }),
                                              eng::FadeIn::create(1.f)));
    }
    if (_picture) {
        // Position 1 is drawn at 0.6 of its size, so the bounce goes to 0.72 and back to 0.6. The
        // delay of 0.3 s matches the slots' flight.
        const float s = _posId == 1 ? 0.6f : 1.f;
        _picture->setScale(s);
        _picture->runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), eng::ScaleTo::create(0.1f, 1.2f * s),
                                                  eng::ScaleTo::create(0.1f, s)));
    }
    if (eng::Armature* effect = eng::Armature::create("bow_upgrade")) {
        _plate->addChild(effect, 1);
        LayoutUtil::layoutParentCenter(effect, -5.f, 5.f);
        effect->getAnimation()->play("play", 0, -1);
        FlashManager::playCompleteAutoRemove(effect);
    }
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_UPGRADE, false);
    // The counting sound loops, so it is started only once; a second start would overwrite the
    // handle needed to stop the first.
    if (!_animating) {
        _countSound = SoundManager::getInstance()->playEffect(SoundsConst::EXP_COUNT, true);
        _animating = true;
    }
    // The slots keep their ids until they reach the centre. With the price at 0 the button leaves
    // the upgrade role at once, so another press does not spend the same materials again.
    _price = 0;
    checkUpgradeButton();
}

// Advances exp first, since crossing a level in updateExp sets up the attribute counts that are
// stepped right after it. The end is tested at the start of a frame, so the last values are drawn
// before the animation closes.
void ArcheryUpgradePopup::update(float dt) {
    if (!_animating) return;
    if (_leftExp <= 0 && _leftAtk <= 0 && _leftSpd <= 0) {
        onUpgradeFinished();
        return;
    }
    // Gives a whole number in proportion to the frame time, at least 1 so that small gains still
    // move, and at most what is left. A gain of 600 over 1.5 s at 60 frames per second gives 6.67,
    // cut to 6 per frame.
    auto step = [dt](int total, int left, float scale) {
        int s = int(std::trunc(double(dt) * total * scale));
        s = std::max(s, 1);
        return std::min(s, left);
    };
    if (_leftExp > 0) {
        const int s = step(_totalExp, _leftExp, 1.f / _duration);
        _curExp += s;
        _leftExp -= s;
    }
    updateExp();
    if (_leftAtk > 0) {
        // The scale of 2 makes an attribute count last about half a second.
        const int s = step(_stepAtk, _leftAtk, 2.f);
        _curAtk += s;
        _leftAtk -= s;
    }
    if (_leftSpd > 0) {
        const int s = step(_stepSpd, _leftSpd, 2.f);
        _curSpd += s;
        _leftSpd -= s;
    }
    updateAttr();
    layout();
}

// Draws the exp row and level, then crosses a level when the exp suffices. With 120 of 100 it
// carries 20 over and calls itself to redraw, which also handles several levels in one frame. Each
// call raises _animLevel by one, so the maximum level bounds the depth.
void ArcheryUpgradePopup::updateExp() {
    const bool atMax = _animLevel == _maxLevel;
    _levelLabel->setString("Lv." + (atMax ? std::string("MAX") : std::to_string(_animLevel)));
    const std::string value = std::to_string(_curExp) + "/" + std::to_string(_needExp);
    if (atMax)
        _rows[2]->updateData(1.f, 0.f, value, "", true);
    else
        _rows[2]->updateData(std::min(fraction(_curExp, _needExp), 1.f), 0.f, value, "", false);
    if (_curExp >= _needExp && _animLevel < _maxLevel) {
        // Called before _animLevel rises, so the figures count from the level being left to the
        // one being reached.
        initAttrActionData(_animLevel, _animLevel + 1);
        _curExp -= _needExp;
        _animLevel += 1;
        _needExp = upgExpAt(_animLevel);
        updateExp();
    }
}

// The preview fraction is 0 and the plus text empty: during the count only the current bar grows.
void ArcheryUpgradePopup::updateAttr() {
    _rows[0]->updateData(std::min(fraction(_curAtk, _maxAtk), 1.f), 0.f, std::to_string(_curAtk), "", false);
    _rows[1]->updateData(std::min(fraction(_curSpd, _maxSpd), 1.f), 0.f, std::to_string(_curSpd), "", false);
}

// Stops the looped sound and then reads the stored document again, so the labels end on its values
// rather than on the counted ones.
void ArcheryUpgradePopup::onUpgradeFinished() {
    SoundManager::getInstance()->stopEffect(_countSound);
    _countSound = 0;
    _animating = false;
    checkPreviewUpgrade();
    updateData();
}

void ArcheryUpgradePopup::onEvolveCallback() {
    EquipDoc* doc = UserDataManager::getInstance()->getEquipDoc(_equipId);
    if (!doc || EquipController::getInstance()->getEvoTarget(doc->evo_id) == 0) return;
    // The evolve popup is opened first; if it cannot be created, this popup stays open and usable.
    if (!openEvolvePopup()) return;
    SceneManager::getInstance()->removePopup(this);
    _isRemoved = true;
}

bool ArcheryUpgradePopup::openEvolvePopup() {
    ArcheryEvolvePopup* popup = ArcheryEvolvePopup::create(_equipId);
    if (!popup) return false;
    SceneManager::getInstance()->addPopup(popup, false);
    return true;
}

// Setting the flag makes further presses do nothing while the scene changes.
void ArcheryUpgradePopup::goShopScene() {
    SceneManager::getInstance()->slideToShopScene(0, 3, 0);
    _isRemoved = true;
}

void ArcheryUpgradePopup::onCloseCallback() {
    if (_isRemoved) return;
    SoundManager::getInstance()->stopAllEffects();
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_BACK, false);
    SceneManager::getInstance()->removePopup(this);
    _isRemoved = true;
}

void ArcheryUpgradePopup::onEnter() {
    UpgradePopup::onEnter();
    TutorialDialog* tutorial = SceneManager::getInstance()->getTutorialDlg();
    if (!tutorial) return;
    // The tutorial's next steps: a piece from the stock, a second one, the
    // upgrade, then closing.
    eng::RefVector<eng::Node*>& focus = tutorial->getFocusNodes();
    // Clamped to the range from 0 to the list's size, so the insertion point is valid even for a
    // negative or too large focus index.
    size_t at = std::min(size_t(std::max(tutorial->getFocusIndex(), 0)), focus.size());
    eng::Node* cell = _materialPanel ? _materialPanel->getItem(0) : nullptr;
    // The stock cell is entered twice because two pieces are to be picked from it. Each insertion
    // moves the point on, which keeps the order: from index 2 the nodes go to 2, 3, 4 and 5. A
    // missing node is skipped without leaving a gap.
    for (eng::Node* node : {cell, cell, static_cast<eng::Node*>(_actionBtn), static_cast<eng::Node*>(_closeBtn)})
        if (node) focus.insert(at++, node);
    tutorial->active(0.3f);
}

// The popup can leave the scene in the middle of the count, when onUpgradeFinished will not run,
// so the looped sound is stopped here. A handle of 0 means that none is playing.
void ArcheryUpgradePopup::onExit() {
    if (_countSound) SoundManager::getInstance()->stopEffect(_countSound);
    _countSound = 0;
    UpgradePopup::onExit();
}

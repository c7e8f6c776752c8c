/*
 * Shows one research item with its level, first growing attribute, description and upgrade price,
 * and turns the button into an evolve button at the maximum level. Setup builds the widgets once;
 * updateData() then fills them from the equipment document and ends in layout(). An upgrade does
 * not touch the widgets directly: it changes the data and announces it, and the listener
 * registered in init() calls updateData() again. The _atMax flag computed there decides what the
 * next press does, and _isRemoved stops presses after the popup has gone.
 */
#include "ui/ResearchUpgradePopup.h"

#include "Base/LabelEx.h"
#include "Model/ArcheryAttributeMgr.h"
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
#include "controllers/EquipController.h"
#include "controllers/UserDataManager.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/event/EventListener.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "ui/EvolvePopup.h"
#include "ui/PriceNode.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
constexpr float POPUP_WIDTH = 408.f, POPUP_HEIGHT = 590.f;
}

ResearchUpgradePopup* ResearchUpgradePopup::create(int equipId) {
    return eng::createWithInit<ResearchUpgradePopup>(equipId);
}

ResearchUpgradePopup::~ResearchUpgradePopup() {
    // The listener's lambda holds a raw pointer to this popup, so it must be removed before the
    // object dies. It is still null when init() failed early.
    if (_weaponListener) eng::Director::getInstance()->getEventDispatcher()->removeEventListener(_weaponListener);
    FlashManager::releaseFlash(this, FlashsConst::UI_EFFECT_BOW_UPGRADE);
    ResourceManager::getInstance()->releaseResources(this);
}

// Reads the form from the document on each call instead of caching it, since evolving is expected
// to change it. Gives 0 when the item has no document.
int ResearchUpgradePopup::formId() const {
    EquipDoc* doc = UserDataManager::getInstance()->getEquipDoc(_equipId);
    return doc ? doc->evo_id : 0;
}

// _equipId is stored first because formId() and the build steps look the item up by it. The base
// init() has to succeed before the frame, title, price and button it provides are used.
bool ResearchUpgradePopup::init(int equipId) {
    _equipId = equipId;
    _posId = EquipController::getInstance()->getPosId(equipId);
    if (!UserDataManager::getInstance()->getEquipDoc(equipId)) return false;
    if (!UpgradePopup::init()) return false;
    setContentSize(eng::Size(POPUP_WIDTH, POPUP_HEIGHT));
    if (_frame) _frame->setPreferredSize(getContentSize());
    if (_titleLabel) _titleLabel->setString(StringManager::getInstance()->getEquipName(formId()));
    FlashManager::loadFlash(this, FlashsConst::UI_EFFECT_BOW_UPGRADE);
    initBowPart();
    initAttributePanel();
    updateData();
    layout();
    // Registered after the first updateData(), so an announcement cannot reach a half-built popup.
    _weaponListener = eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        Constants::DATAUPDATE_WEAPON, [this](eng::EventCustom*) { updateData(); });
    listenToWeaponUpgrades();
    return true;
}

void ResearchUpgradePopup::initBowPart() {
    ResourceManager* res = ResourceManager::getInstance();
    _stage = res->createSprite(this, TexturesConst::UPGRADE_RESEARCH_BG, false);
    _showItem = res->createSprite(this, GameResources::getResearchIcon(EquipController::getInstance()->getModelId(formId())), false);
    // The source strip is 202 by 2; it keeps its width and is stretched to a height of 24 below.
    _levelBar = VigilorUtil::createScale9Sprite(TexturesConst::ARCHERY_LEVEL_BG, 202, 2, 1, 0, 1, 1);
    _levelLabel = LabelManager::createLabel("", 5, 18, eng::Color3B::WHITE, false);
    if (!_stage) return;
    addChild(_stage);
    if (_showItem) _stage->addChild(_showItem);
    if (_levelBar) {
        _levelBar->setPreferredSize(eng::Size(202.f, 24.f));
        _stage->addChild(_levelBar);
        if (_levelLabel) _levelBar->addChild(_levelLabel);
    }
}

void ResearchUpgradePopup::initAttributePanel() {
    _attrPanel = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_PANEL_BG_DEEP, 128, 128, 28, 28, 28, 28);
    if (!_attrPanel) return;
    _attrPanel->setPreferredSize(eng::Size(365.f, 136.f));
    addChild(_attrPanel);
    eng::Scale9Sprite* band =
        VigilorUtil::createScale9Sprite(TexturesConst::ARCHERY_MATERIAL_TITLE_BG, 128, 54, 20, 20, 20, 20);
    if (band) {
        band->setPreferredSize(eng::Size(_attrPanel->getContentSize().width, 58.f));
        _attrPanel->addChild(band);
        LayoutUtil::layoutParentTop(band);
    }
    // The empty name and the attack icon are placeholders; updateData() puts in those of the real
    // attribute.
    _row = UpgradeAttributeNode::create("", TexturesConst::ATTR_ICON_ATK, TexturesConst::UPGRADE_PROGRESS_YELLOW);
    auto list = ArcheryAttributeMgr::getInstance()->getArcheryAttribute(_posId, _equipId);
    if (_row) {
        _attrPanel->addChild(_row, 1);
        // Only an item with exactly one growing attribute has its row moved to the top of the
        // panel. With more, the row keeps its starting place, and updateData() still shows just
        // the first attribute.
        if (list && list->growingCount == 1) LayoutUtil::layoutParentTop(_row, 0.f, -10.f);
    }
    std::string desc = StringManager::getInstance()->getEquipDescription(formId());
    // Keeps the first line of the description: "A\nB" becomes "A", and a text without a line break
    // stays whole.
    const size_t cut = desc.find('\n');
    if (cut != std::string::npos) desc.resize(cut);
    _descLabel = LabelManager::createLabel(desc, 4, 20, eng::Color3B::WHITE, false);
    if (_descLabel) {
        _descLabel->setAlignment(eng::TextHAlignment::CENTER);
        _descLabel->setMaxLineWidth(_attrPanel->getContentSize().width - 24.f);
        _attrPanel->addChild(_descLabel);
        if (band) {
            // A longer text is shrunk to the room under the band rather than
            // run over the panel's rim.
            const float room = band->getPositionY() - band->getContentSize().height * 0.5f - 10.f - 8.f;
            // With the 58 high band flush with the top of the 136 high panel, its lower edge is at
            // 78 and the room is 78 - 10 - 8 = 60. A text 90 high is then scaled by 60 / 90, about
            // 0.67.
            const float h = _descLabel->getContentSize().height;
            // The second test keeps a band that leaves no room from giving a zero or negative
            // scale.
            if (h > room && room > 0.f) _descLabel->setScale(room / h);
            LayoutUtil::layoutBottom(_descLabel, band, 0.f, -10.f);
        }
    }
}

// Works from the top down: the stage is placed first, the picture inside it, the level bar under
// the picture, and the attribute panel under the stage. Moving one of these calls up would place
// it against a stale position.
void ResearchUpgradePopup::layout() {
    UpgradePopup::layout();
    if (!_stage) return;
    LayoutUtil::layoutParentTop(_stage, 0.f, -54.f);
    if (_showItem) LayoutUtil::layoutParentCenter(_showItem, 0.f, 10.f);
    if (_levelBar && _showItem) LayoutUtil::layoutBottom(_levelBar, _showItem, 0.f, 15.f);
    if (_levelLabel) LayoutUtil::layoutParentCenter(_levelLabel);
    if (_attrPanel) LayoutUtil::layoutBottom(_attrPanel, _stage, 0.f, -15.f);
}

// Refreshes everything that depends on the level or form. It runs once from init() and again for
// each weapon announcement, so it must stay repeatable and leave the popup unchanged when the
// document is missing.
void ResearchUpgradePopup::updateData() {
    EquipDoc* doc = UserDataManager::getInstance()->getEquipDoc(_equipId);
    if (!doc) return;
    if (_levelLabel) _levelLabel->setString("Lv." + std::to_string(doc->level));
    auto list = ArcheryAttributeMgr::getInstance()->getArcheryAttribute(_posId, _equipId);
    // Guards the access to items[0]; without a growing attribute the row is hidden instead of
    // showing old values.
    const bool hasRow = list && list->growingCount >= 1;
    if (_row) {
        if (hasRow) {
            const ArcheryAttributeItem& item = list->items[0];
            _row->updateData(item.value, item.maxValue, item.nextValue);
            if (const auto* info = ArcheryAttributeMgr::getInstance()->getArcheryAttributeInfo(item.type)) {
                if (auto* name = dynamic_cast<LabelEx*>(_row->getChildByTag(UpgradeAttributeNode::TAG_NAME)))
                    name->setString(info->name);
                // The new sprite is never added to the scene; it only lends its frame to the icon
                // already in the row, which keeps its place and size settings.
                auto* icon = dynamic_cast<eng::Sprite*>(_row->getChildByTag(UpgradeAttributeNode::TAG_ICON));
                if (icon && !info->icon.empty())
                    if (eng::Sprite* pic = ResourceManager::getInstance()->createSprite(_row, info->icon, false))
                        icon->setSpriteFrame(pic->getSpriteFrame());
            }
            _row->layout();
        }
        _row->setVisible(hasRow);
    }
    // At level 0 the price node keeps its previous contents.
    if (doc->level != 0) {
        if (auto cost = EquipController::getInstance()->getUpgradeCost(_equipId)) {
            _priceNode->setPriceType(cost->costType);
            _priceNode->setNumber(cost->cost);
            // Red marks a price the player cannot pay; the button stays usable, and the press then
            // leads to the shop.
            _priceNode->setColor(UserDataManager::getInstance()->hasCoin(cost->cost, cost->costType)
                                     ? eng::Color3B::WHITE
                                     : eng::Color3B::RED);
        }
    }
    // The maximum belongs to the current form. If it is 10 and the level is 10, the price gives
    // way to the evolve label; at level 9 the price shows.
    _atMax = EquipController::getInstance()->getMaxLevel(doc->evo_id) == doc->level;
    if (_evolveLabel) _evolveLabel->setVisible(_atMax);
    _priceNode->setVisible(!_atMax);
    // Below the maximum the button always shows; at the maximum it shows only if there is a form
    // to evolve into.
    _actionBtn->setVisible(!_atMax || EquipController::getInstance()->getEvoTarget(doc->evo_id) != 0);
    layout();
}

// Handles both uses of the button: evolving at the maximum, upgrading below it. A refused upgrade
// leads to the shop or to a message, depending on what is lacking.
void ResearchUpgradePopup::onUpgradeCallback() {
    if (_isRemoved) return;
    EquipController* equips = EquipController::getInstance();
    if (_atMax) {
        if (equips->getEvoTarget(formId()) == 0) return;
        // The evolve popup has to be up before this one is removed. If it cannot be made, this
        // popup stays open and _isRemoved stays false, so the button still works.
        if (!openEvolvePopup()) return;
        SceneManager::getInstance()->removePopup(this);
        _isRemoved = true;
        SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_PRESS, false);
        return;
    }
    if (equips->isSatisfiedUpgrade(_equipId)) {
        {
            // The batch ends with the inner braces, before the new level is announced.
            GameDocument::SaveBatch batch;
            // Research takes no materials, so the upgrade gets value-initialised slots; they live
            // until the call returns.
            const EquipController::MaterialSlots none{};
            equips->upgrade(_equipId, &none);
        }
        onStartUpgradeAction();
        SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_UPGRADE, false);
        return;
    }
    const int code = equips->getLastErrorCode();
    // A set bit means that requirement is met, so a cleared one is the lack. Money is tested
    // first: if crystals and materials are both short, the shop opens and the material message is
    // not shown.
    if (!(code & EquipController::ERROR_COIN_OK) || !(code & EquipController::ERROR_CRYSTAL_OK)) {
        SceneManager::getInstance()->slideToShopScene(0, 3, 0);
    } else if (!(code & EquipController::ERROR_MATERIAL_OK)) {
        SceneManager::getInstance()->showToarstView(
            StringManager::getInstance()->getString(TextDefine::EQUIP_LACK_MATERIAL));
    }
}

// Sends the weapon announcement that the listener from init() answers with updateData(), which is
// how the new level reaches the screen.
void ResearchUpgradePopup::onStartUpgradeAction() { UserDataManager::getInstance()->updateWeapon(_equipId); }

bool ResearchUpgradePopup::openEvolvePopup() {
    ArcheryEvolvePopup* popup = ArcheryEvolvePopup::create(_equipId);
    if (!popup) return false;
    SceneManager::getInstance()->addPopup(popup, false);
    return true;
}

void ResearchUpgradePopup::goShopScene() {
    SceneManager::getInstance()->slideToShopScene(0, 3, 0);
    // Marks the popup as gone, so later presses on close or upgrade return at once.
    _isRemoved = true;
}

void ResearchUpgradePopup::onCloseCallback() {
    if (_isRemoved) return;
    SceneManager::getInstance()->removePopup(this);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_BACK, false);
    _isRemoved = true;
}

/*
 * Shows a piece of equipment before and after its evolution, with the materials and price it
 * takes, and runs the evolution with its effects. EvolvePopup builds the widgets, writes the costs
 * and times the sparks, while ArcheryEvolvePopup supplies the pictures, the data and the button's
 * decision. Opening goes from init through fillAndFollowMaterials to initData and updateData, and
 * updateData runs again on each material event. A successful press leads from playEvolveAnimation
 * through flyMaterialSparks to onEndAnimation, which reveals the new form and refreshes the costs.
 */
#include "ui/EvolvePopup.h"

#include <algorithm>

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
#include "controllers/EquipController.h"
#include "controllers/UserDataManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/ArcheryUpgradePopup.h"
#include "ui/MaterialNeedItem.h"
#include "ui/PriceNode.h"
#include "ui/PurchasePopups.h"
#include "ui/ResearchUpgradePopup.h"
#include "ui/WidgetUtil.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
constexpr float POPUP_WIDTH = 732.f, POPUP_HEIGHT = 540.f;
// Seconds from the start of the animation until the sparks arrive. The base spark, the material
// sparks and the burst without materials all take their timing from it, so they stay in step when
// it changes.
constexpr float SPARK_FLIGHT = 1.f;
const eng::Color3B SILHOUETTE = eng::Color3B::BLACK;
// The light description box darkened under its white text, so it reads.
const eng::Color3B UNDER_WHITE_TEXT(150, 125, 100);

// Passes the popup as owner, the same key the destructor gives to releaseResources.
eng::Sprite* sprite(eng::Node* owner, const std::string& path) {
    return ResourceManager::getInstance()->createSprite(owner, path, false);
}
}  // namespace

// ---- EvolvePopup

EvolvePopup::~EvolvePopup() {
    // The listener's callback holds a bare this, so it has to be gone before the popup is. The
    // pointer stays null when init failed before fillAndFollowMaterials, and then there is nothing
    // to remove.
    if (_materialListener) eng::Director::getInstance()->getEventDispatcher()->removeEventListener(_materialListener);
    // Released only if loadEvolveEffect ran, so that one load is matched by one release.
    if (_evolveEffectLoaded) FlashManager::releaseFlash(this, FlashsConst::UI_EFFECT_EVOLVE);
    ResourceManager::getInstance()->releaseResources(this);
}

bool EvolvePopup::init() {
    if (!PopupDialog::init()) return false;
    initBackground();
    initButtons();
    initLabels();
    initItems();
    // Comes last because it places the widgets the steps above have made; whatever is still null
    // is skipped.
    layout();
    return true;
}

bool EvolvePopup::initBackground() {
    setContentSize(eng::Size(POPUP_WIDTH, POPUP_HEIGHT));
    if (_frame) _frame->setPreferredSize(getContentSize());
    _arrow = sprite(this, TexturesConst::EVOLVE_ARROW);
    if (_arrow) addChild(_arrow, 1);
    return true;
}

// The evolve button isn't made here: it is a child of the material panel, so initMaterialPanel
// creates it together with that panel.
bool EvolvePopup::initButtons() { return true; }
// initData, updateData and onEvolveCallback do nothing at this level. The derived popup fills them
// in, and the code here calls them at the right moments.
bool EvolvePopup::initData() { return true; }
void EvolvePopup::updateData() {}
void EvolvePopup::onEvolveCallback() {}

// Called by the derived init once EvolvePopup::init has succeeded, because initData and updateData
// write into widgets that must exist by then. The subscription comes last, so the first fill
// happens exactly once by direct call and later ones follow material changes.
void EvolvePopup::fillAndFollowMaterials() {
    initData();
    updateData();
    _materialListener = eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        Constants::DATAUPDATE_MATERIAL, [this](eng::EventCustom*) { updateData(); });
}

bool EvolvePopup::initLabels() {
    _warningLabel = LabelManager::createLabel("", 0, 26, eng::Color3B::RED, false);
    if (_warningLabel) {
        // Hidden until showWarning gives it a text.
        _warningLabel->setVisible(false);
        addChild(_warningLabel, 4);
    }
    if (_titleLabel) _titleLabel->setString(StringManager::getInstance()->getString(TextDefine::EQUIP_EVOLVE));
    return true;
}

bool EvolvePopup::initItems() {
    _panels[0] = createPanel(0);
    _panels[1] = createPanel(1);
    // The arrow has z-order 1, so it is drawn over the second panel at 0 and under the first at 2.
    if (_panels[0]) addChild(_panels[0], 2);
    if (_panels[1]) addChild(_panels[1], 0);
    if (_marks[0]) {
        // Only the first panel's mark gets this picture; the second keeps the circle set in
        // createPanel.
        widget_util::setSizedPicture(_marks[0], this, TexturesConst::UPGRADE_MAGICMARK);
        _marks[0]->setScale(0.9f);
    }
    initMaterialPanel();
    return true;
}

// Builds one side of the comparison, 0 for the present form and 1 for the next. Its parts are
// stored under the same index in the member arrays, where layout, initData and setDescription find
// them.
eng::Node* EvolvePopup::createPanel(int index) {
    const size_t i = size_t(index);
    eng::Node* panel = eng::Node::create();
    eng::Sprite* bg = sprite(this, index == 0 ? TexturesConst::EVOLVE_BEFORE_BG : TexturesConst::EVOLVE_AFTER_BG);
    if (bg) {
        panel->setContentSize(bg->getContentSize());
        panel->addChild(bg);
        LayoutUtil::layoutParentCenter(bg);
    }
    eng::Scale9Sprite* band =
        VigilorUtil::createScale9Sprite(TexturesConst::EVOLVE_ITEMPANEL_BGTITLE, 276, 34, 32, 1, 32, 1);
    _titles[i] = LabelManager::createLabel("", 0, 22, eng::Color3B::WHITE, false);
    if (band) {
        band->setPreferredSize(eng::Size(278.f, 34.f));
        panel->addChild(band, 1);
        // Raises the band by 34 * 0.5 - 5 = 12, so that it straddles the panel's top edge.
        LayoutUtil::layoutParentTop(band, 0.f, band->getContentSize().height * 0.5f - 5.f);
        if (_titles[i]) band->addChild(_titles[i]);
    }
    _titleBands[i] = band;
    _marks[i] = sprite(this, TexturesConst::EVOLVE_MAGICCIRCLE);
    if (_marks[i]) {
        // The mark is hidden but still laid out. It serves as the anchor for the pictures in
        // initData and for the two ends of the spark's flight, through markInPopup.
        _marks[i]->setVisible(false);
        panel->addChild(_marks[i]);
    }
    _levelLabels[i] = LabelManager::createLabel("", 0, 20, eng::Color3B::WHITE, false);
    if (_levelLabels[i]) {
        _levelLabels[i]->enableOutline(eng::Color4B::BLACK, 1);
        panel->addChild(_levelLabels[i], 1);
    }
    eng::Scale9Sprite* box = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_PANEL_BG_LIGHT, 128, 128, 28, 28,
                                                             28, 28);
    // The text area is 300 high while the box below is only 113, so long text can be laid out in
    // full first. setDescription then measures it and scales it down to fit.
    _descriptions[i] =
        LabelManager::createRichText("", 4, 18, eng::Color3B::WHITE, eng::Size(228.f, 300.f));
    if (box) {
        box->setPreferredSize(eng::Size(264.f, 113.f));
        // The description is a child of the box. Without this the darkening tint would pass down
        // to it and dull the white text.
        box->setCascadeColorEnabled(false);
        box->setColor(UNDER_WHITE_TEXT);
        panel->addChild(box, 1);
        LayoutUtil::layoutParentBottom(box, 0.f, 6.f);
        if (_descriptions[i]) box->addChild(_descriptions[i]);
    }
    _descBoxes[i] = box;
    return panel;
}

// Builds the lower strip: one background, count box, item and count label per material slot, then
// the button and the price. A missing panel ends it early, leaving all of these null, which is why
// the other methods test each pointer.
void EvolvePopup::initMaterialPanel() {
    eng::Scale9Sprite* panel =
        VigilorUtil::createScale9Sprite(TexturesConst::COMMON_PANEL_BG_DEEP, 128, 128, 28, 28, 28, 28);
    if (!panel) return;
    panel->setPreferredSize(eng::Size(644.f, 116.f));
    addChild(panel, 1);
    _materialPanel = panel;
    for (size_t i = 0; i < NEED_COUNT; ++i) {
        _needBgs[i] = sprite(this, TexturesConst::QUEST_BG_ITEM);
        eng::Scale9Sprite* box =
            VigilorUtil::createScale9Sprite(TexturesConst::ARCHERY_SKILLPANEL_LEVEL_BG, 64, 18, 9, 8, 9, 8);
        // Without both the background and the count box the slot gets no item or label, and
        // showCost passes over it.
        if (!_needBgs[i] || !box) continue;
        panel->addChild(_needBgs[i]);
        box->setPreferredSize(eng::Size(70.f, 18.f));
        panel->addChild(box);
        _countBoxes[i] = box;
        if (MaterialNeedItem* item = MaterialNeedItem::create()) {
            item->setPure(true);
            // Id 0 stands for an empty slot. showCost and flyMaterialSparks test for it before
            // they use an item.
            item->loadData(0, 0);
            _needBgs[i]->addChild(item);
            _needItems[i] = item;
        }
        _countLabels[i] = LabelManager::createLabel("", 4, 18, eng::Color3B::WHITE, false);
        if (_countLabels[i]) {
            _countLabels[i]->enableOutline(eng::Color4B::BLACK, 1);
            box->addChild(_countLabels[i]);
        }
    }
    _evolveBtn = VigilorUtil::createHighlightButton(TexturesConst::COMMON_BUTTON_BLUE, this,
                                                    [this](eng::Ref*) { onEvolveCallback(); });
    if (_evolveBtn) {
        _buttonLabel = LabelManager::createLabel(TextDefine::EQUIP_EVOLVE, 2, 24, eng::Color3B::WHITE, false);
        if (_buttonLabel) {
            _evolveBtn->addChild(_buttonLabel);
            LayoutUtil::layoutParentCenter(_buttonLabel, 0.f, -1.f);
        }
        _evolveMenu = eng::Menu::create();
        _evolveMenu->addChild(_evolveBtn);
        panel->addChild(_evolveMenu);
        _evolveMenu->setContentSize(panel->getContentSize());
        _evolveMenu->setPosition(0.f, 0.f);
    }
    // Starts as a coin price of zero; showCost sets the real type and number before it shows the
    // node.
    _priceNode = PriceNode::create(0.f, PRICE_TYPE_COIN, false, false);
    if (_priceNode) {
        // At full size the price above the button would cross the panel's rim.
        _priceNode->setScale(0.85f);
        panel->addChild(_priceNode);
    }
}

// Can be run again at any time, and is: showCost calls it after changing texts, initData before
// placing pictures. Parents and neighbours are placed before whatever depends on them, such as the
// panel before its slots and the button before the price above it.
void EvolvePopup::layout() {
    PopupDialog::layout();
    if (_arrow) LayoutUtil::layoutParentTop(_arrow, 10.f, -145.f);
    if (_panels[0]) LayoutUtil::layoutParentLeftTop(_panels[0], 44.f, -64.f);
    if (_panels[1]) LayoutUtil::layoutParentRightTop(_panels[1], -44.f, -64.f);
    for (size_t i = 0; i < 2; ++i) {
        if (!_panels[i]) continue;
        if (_titles[i]) LayoutUtil::layoutParentCenter(_titles[i], 0.f, -3.f);
        if (_levelLabels[i]) LayoutUtil::layoutParentTop(_levelLabels[i], 0.f, -185.f);
        if (_descriptions[i]) LayoutUtil::layoutParentTop(_descriptions[i], 0.f, -10.f);
        if (_marks[i]) LayoutUtil::layoutParentTop(_marks[i], 0.f, -25.f);
    }
    if (!_materialPanel) return;
    LayoutUtil::layoutParentBottom(_materialPanel, 0.f, 24.f);
    for (size_t i = 0; i < NEED_COUNT; ++i) {
        if (!_needBgs[i]) continue;
        // The first slot is tied to the panel's left side and each later one to its left
        // neighbour, 19 apart, so moving the first moves the whole row.
        if (i == 0)
            LayoutUtil::layoutParentLeft(_needBgs[i], 20.f, 10.f);
        else if (_needBgs[i - 1])
            LayoutUtil::layoutRight(_needBgs[i], _needBgs[i - 1], 19.f);
        if (_needItems[i]) LayoutUtil::layoutParentCenter(_needItems[i]);
        if (_countBoxes[i]) LayoutUtil::layoutBottom(_countBoxes[i], _needBgs[i], 0.f, -5.f);
        if (_countLabels[i]) LayoutUtil::layoutParentCenter(_countLabels[i]);
    }
    if (_evolveBtn) LayoutUtil::layoutParentRightBottom(_evolveBtn, -25.f, 15.f);
    if (_priceNode && _evolveBtn) LayoutUtil::layoutTop(_priceNode, _evolveBtn);
}

// Shows a text beside the button at full opacity for one second and fades it over the next half.
void EvolvePopup::showWarning(const std::string& text) {
    if (!_warningLabel) return;
    _warningLabel->setVisible(true);
    // A warning may arrive while the last one is still fading. Stopping that fade and restoring
    // the opacity lets the new text run its full time.
    _warningLabel->stopAllActions();
    _warningLabel->setOpacity(255);
    _warningLabel->setString(text);
    if (_evolveBtn && _materialPanel) {
        // The button sits in a menu inside the panel, while the label belongs to the popup, so the
        // point goes through world space. It lies half the button's width plus 20 to the left of
        // the button's position.
        const eng::Vec2 at = convertToNodeSpace(_evolveBtn->getParent()->convertToWorldSpace(
            _evolveBtn->getPosition() - eng::Vec2(_evolveBtn->getContentSize().width * 0.5f + 20.f, 0.f)));
        // Anchored at the middle of its right edge, so a longer text grows to the left, away from
        // the button.
        _warningLabel->setAnchorPoint(eng::Vec2(1.f, 0.5f));
        _warningLabel->setPosition(at);
    }
    _warningLabel->runAction(eng::Sequence::create(eng::DelayTime::create(1.f), eng::FadeOut::create(0.5f)));
}

void EvolvePopup::onCloseCallback() {
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_BACK, false);
    SceneManager::getInstance()->removePopup(this);
    _isRemoved = true;
}

// Writes costs in one of two ways. With a cost and the level at its maximum, each slot shows held
// against needed and the price appears. Otherwise the price is hidden and the button offers an
// upgrade instead.
void EvolvePopup::showCost(const std::array<int, NEED_COUNT>& ids, const std::array<int, NEED_COUNT>& counts,
                           int priceType, int price, bool atMax, bool hasCost) {
    UserDataManager* user = UserDataManager::getInstance();
    if (hasCost && atMax) {
        if (_priceNode) {
            _priceNode->setPriceType(priceType);
            _priceNode->setNumber(price);
            _priceNode->setColor(user->hasCoin(price, priceType) ? eng::Color3B::WHITE : eng::Color3B::RED);
        }
        for (size_t i = 0; i < NEED_COUNT; ++i) {
            MaterialNeedItem* item = _needItems[i];
            LabelEx* label = _countLabels[i];
            if (!item || !label) continue;
            item->loadData(ids[i], counts[i]);
            // Slots with id 0 are hidden and their text cleared, so nothing remains from an
            // earlier cost.
            const bool shown = ids[i] != 0;
            item->setVisible(shown);
            if (!shown) {
                label->setString("");
                continue;
            }
            const int have = user->getMaterialCount(ids[i]);
            // Holding 3 of 5 gives "3/5" in red; 5 of 5 gives "5/5" in white, since an exact match
            // is enough.
            label->setString(std::to_string(have) + "/" + std::to_string(counts[i]));
            label->setColor(have >= counts[i] ? eng::Color3B::WHITE : eng::Color3B::RED);
        }
    } else {
        // No new materials are loaded here. Items from an earlier call keep their id and
        // visibility and now show only the amount held, so flyMaterialSparks can still start from
        // them. If none was ever loaded, the slots stay empty.
        for (size_t i = 0; i < NEED_COUNT; ++i) {
            MaterialNeedItem* item = _needItems[i];
            LabelEx* label = _countLabels[i];
            if (!item || !label || item->getId() == 0 || !item->isVisible()) continue;
            label->setString(std::to_string(user->getMaterialCount(item->getId())));
            label->setColor(eng::Color3B::WHITE);
        }
    }
    // A count box shows only under a material.
    for (size_t i = 0; i < NEED_COUNT; ++i)
        if (_countBoxes[i] && _needItems[i])
            _countBoxes[i]->setVisible(_needItems[i]->isVisible() && _needItems[i]->getId() != 0);
    const bool evolvable = hasCost && atMax;
    if (_priceNode) _priceNode->setVisible(evolvable);
    if (_buttonLabel)
        _buttonLabel->setString(StringManager::getInstance()->getString(evolvable ? TextDefine::EQUIP_EVOLVE
                                                                                  : TextDefine::EQUIP_UPGRADE));
    // The texts above may have changed width, so everything is placed again. layout() doesn't
    // cover the button's own label, which is why it is centred separately afterwards.
    layout();
    if (_buttonLabel) LayoutUtil::layoutParentCenter(_buttonLabel, 0.f, -1.f);
}

// Chooses where to send the player after a refusal. A set bit in code means that condition is met,
// in spite of the ERROR_ names, so each test looks for a missing bit. Level comes first and ends
// it without a reaction, then money, then materials: a player short of both coins and materials
// goes to the shop and isn't offered the material popup.
void EvolvePopup::onRefused(int code, const std::array<int, NEED_COUNT>& ids,
                            const std::array<int, NEED_COUNT>& counts) {
    if (!(code & EquipController::ERROR_LEVEL_OK)) return;
    if (!(code & EquipController::ERROR_COIN_OK) || !(code & EquipController::ERROR_CRYSTAL_OK)) {
        SceneManager::getInstance()->slideToShopScene(0, 3, 0);
        return;
    }
    if (!(code & EquipController::ERROR_MATERIAL_OK)) {
        std::array<int, NEED_COUNT> i = ids, n = counts;
        if (VariousMaterialBuyPopup* popup = VariousMaterialBuyPopup::create(i.data(), n.data(), NEED_COUNT))
            SceneManager::getInstance()->addPopup(popup, true);
    }
}

// Sets the text of one panel and shrinks it to fit its box. It never enlarges, and without a box
// the text stays at full size.
void EvolvePopup::setDescription(int panel, const std::string& text) {
    RichTextBox* description = _descriptions[size_t(panel)];
    eng::Node* box = _descBoxes[size_t(panel)];
    if (!description) return;
    LabelManager::updateRichText(description, text);
    description->setScale(1.f);
    description->formatText();
    if (!box) return;
    // How far the laid-out lines reach, from the area's top left corner.
    const eng::Size area = description->getContentSize();
    // bottom starts at the top of the area, as y grows upwards. An empty text therefore uses a
    // height of 0, and neither division below is reached.
    float right = 0.f, bottom = area.height;
    for (const auto& line : description->getLines())
        for (eng::Node* node : line) {
            const eng::Rect r = node->getBoundingBox();
            right = std::max(right, r.getMaxX());
            bottom = std::min(bottom, r.getMinY());
        }
    // With an area 300 high and the lowest line ending at 110, used is 190. The box leaves 113 -
    // 10 - 8 = 95, so the scale becomes 95 / 190 = 0.5. The width is checked the same way, and the
    // smaller scale wins.
    const float used = area.height - bottom;
    const float roomHeight = box->getContentSize().height - 10.f - 8.f;
    const float roomWidth = box->getContentSize().width - 2.f * 14.f;
    float scale = 1.f;
    if (used > roomHeight) scale = std::min(scale, roomHeight / used);
    if (right > roomWidth) scale = std::min(scale, roomWidth / right);
    description->setScale(scale);
}

// Gives a mark's position in the popup's own coordinates, where the sparks and the burst live. The
// marks are children of the panels, hence the way through world space. Without a mark the result
// is the origin.
eng::Vec2 EvolvePopup::markInPopup(int panel) const {
    eng::Sprite* mark = _marks[size_t(panel)];
    if (!mark || !mark->getParent()) return eng::Vec2();
    return convertToNodeSpace(mark->getParent()->convertToWorldSpace(mark->getPosition()));
}

void EvolvePopup::loadEvolveEffect() {
    // Both the sparks and the burst ask for the effect; the flag keeps the second request from
    // loading it again and tells the destructor to release it.
    if (_evolveEffectLoaded) return;
    FlashManager::loadFlash(this, FlashsConst::UI_EFFECT_EVOLVE);
    _evolveEffectLoaded = true;
}

// Sends one spark from the first mark to the second. It doesn't arrange for onEndAnimation itself:
// flyMaterialSparks does, timed to the same flight.
void EvolvePopup::playEvolveAnimation() {
    loadEvolveEffect();
    // The spark of an earlier run is kept after its emission stops, so it is removed here before
    // its pointer is replaced.
    if (_sparks) _sparks->removeFromParent();
    _sparks = eng::ParticleSystem::create(TexturesConst::PLIST_UI_P_ENVOLE_FLY);
    if (!_sparks) return;
    addChild(_sparks, 3);
    _sparks->setPosition(markInPopup(0));
    _sparks->runAction(eng::MoveTo::create(SPARK_FLIGHT, markInPopup(1)));
}

// Stops the flying spark and plays the burst where that spark is now, or at the second mark if
// there is none.
void EvolvePopup::onEndAnimation() {
    eng::Vec2 at = markInPopup(1);
    if (_sparks) {
        // Ends the emission only; particles already in the air live out their time.
        _sparks->stopSystem();
        at = _sparks->getPosition();
    }
    loadEvolveEffect();
    if (eng::Armature* effect = eng::Armature::create("effect_evolve_bow")) {
        addChild(effect, 4);
        effect->setPosition(at);
        effect->getAnimation()->play("play", 0, -1);
        effect->getAnimation()->setSpeedScale(0.5f);
        FlashManager::playCompleteAutoRemove(effect);
    }
}

// Sends a spark from each material to the new form and sees to it that onEndAnimation runs on
// arrival.
void EvolvePopup::flyMaterialSparks() {
    int last = -1;
    for (int i = 0; i < NEED_COUNT; ++i) {
        MaterialNeedItem* item = _needItems[size_t(i)];
        // Counts only the unbroken run of filled slots from the left: with slots 0 and 2 filled
        // and 1 empty, last stays 0 and only the first sends a spark.
        if (!item || !item->isVisible() || item->getId() == 0) break;
        last = i;
    }
    if (last < 0) {
        // No material to fly: the burst follows the base spark's flight.
        runAction(eng::Sequence::create(eng::DelayTime::create(SPARK_FLIGHT),
                                        eng::CallFunc::create([this] { onEndAnimation(); })));
        return;
    }
    const eng::Vec2 target = markInPopup(1);
    for (int i = 0; i <= last; ++i) {
        MaterialNeedItem* item = _needItems[size_t(i)];
        eng::ParticleSystem* spark = eng::ParticleSystem::create(TexturesConst::PLIST_UI_P_ENVOLE_FLY);
        if (!spark) continue;
        addChild(spark, 3);
        spark->setVisible(false);
        spark->setPosition(convertToNodeSpace(item->getParent()->convertToWorldSpace(item->getPosition())));
        // Sparks leave one after another but land together. Slot 0 waits 0.1 and flies 0.9, slot 2
        // waits 0.3 and flies 0.7, both arriving at 1.0 with the base spark. Ten or more slots
        // would leave the last ones no time to fly.
        const float wait = float(i + 1) * 0.1f;
        const bool isLast = i == last;
        spark->runAction(eng::Sequence::create(
            eng::DelayTime::create(wait), eng::Show::create(), eng::MoveTo::create(SPARK_FLIGHT - wait, target),
            eng::CallFunc::create([this, spark, isLast] {
                // This runs as an action of the spark itself, so the captured pointer is still
                // valid. Only the last spark triggers the end, which keeps the burst from playing
                // once per material. The two seconds that follow let the particles fade before the
                // node is removed.
                spark->stopSystem();
                if (isLast) onEndAnimation();
            }),
            eng::DelayTime::create(2.f), eng::RemoveSelf::create()));
    }
}

// ---- ArcheryEvolvePopup

ArcheryEvolvePopup* ArcheryEvolvePopup::create(int equipId) {
    return eng::createWithInit<ArcheryEvolvePopup>(equipId);
}

ArcheryEvolvePopup::~ArcheryEvolvePopup() = default;

bool ArcheryEvolvePopup::init(int equipId) {
    // Stored before anything else because initData, updateData and the button all look the piece
    // up by it. An id without a document fails here, before any widget is built.
    _equipId = equipId;
    if (!UserDataManager::getInstance()->getEquipDoc(equipId)) return false;
    if (!EvolvePopup::init()) return false;
    fillAndFollowMaterials();
    return true;
}

bool ArcheryEvolvePopup::initItems() {
    // Has to come first, as it creates the panels the sprites are added to.
    EvolvePopup::initItems();
    for (size_t i = 0; i < 2; ++i) {
        eng::Node* panel = _panels[i];
        if (!panel) continue;
        _pedestals[i] = sprite(this, TexturesConst::TURRET_PEDESTAL);
        // The bow and stone pictures are only starting images; initData exchanges them for those
        // of the real model.
        _pictures[i] = sprite(this, TexturesConst::BOW_1101);
        _stones[i] = sprite(this, TexturesConst::MAGIC_STONE_2101);
        if (_pedestals[i]) panel->addChild(_pedestals[i]);
        if (_pictures[i]) {
            panel->addChild(_pictures[i]);
            LayoutUtil::layoutParentCenter(_pictures[i]);
        }
        if (_stones[i]) panel->addChild(_stones[i]);
    }
    return true;
}

// Fills both panels with picture, name, level and description. updateData leaves all of these
// alone and renews only the costs.
bool ArcheryEvolvePopup::initData() {
    EquipDoc* doc = UserDataManager::getInstance()->getEquipDoc(_equipId);
    if (!doc) return false;
    EquipController* equips = EquipController::getInstance();
    StringManager* strings = StringManager::getInstance();
    const int position = equips->getPosId(_equipId);
    // Places the marks, which the pictures below are then aligned to.
    layout();
    for (size_t i = 0; i < 2; ++i) {
        // The first panel shows the form and level held now, the second the evolution target at
        // level 1. A target of 0 means there is no next form, and that panel's picture, name,
        // level and text are hidden.
        const int form = i == 0 ? doc->evo_id : equips->getEvoTarget(doc->evo_id);
        const int level = i == 0 ? doc->level : 1;
        eng::Sprite* picture = _pictures[i];
        eng::Sprite* pedestal = _pedestals[i];
        eng::Sprite* stone = _stones[i];
        eng::Sprite* mark = _marks[i];
        const bool shown = form != 0;
        if (shown && picture && mark) {
            const int model = equips->getModelId(form);
            if (position == 2) {
                widget_util::setSizedPicture(picture, this, GameResources::getTurretImg(model));
                picture->setRotation(0.f);
                picture->setScale(0.9f);
                if (pedestal) {
                    pedestal->setScale(0.9f);
                    // Each step leans on the one before: the pedestal goes to the mark, the
                    // picture to the pedestal, the stone to the picture. The picture is exchanged
                    // and scaled beforehand, so that its final size is used.
                    LayoutUtil::layoutCenter(pedestal, mark, 0.f, -5.f);
                    LayoutUtil::layout(picture, 0.5f, 1.f, pedestal, 0.5f, 1.f, false);
                }
                if (stone) {
                    widget_util::setSizedPicture(stone, this, GameResources::getMagicStone(model));
                    LayoutUtil::layoutTop(stone, picture, 0.f, -10.f);
                }
            } else {
                const std::string path =
                    position == 3 ? GameResources::getResearchIcon(model) : GameResources::getBowImg(model);
                widget_util::setSizedPicture(picture, this, path);
                // Position 3 keeps its icon upright, except for equip 33, which is turned by 55.
                // The remaining positions use a bow image turned by -135.
                picture->setRotation(position == 3 ? (_equipId == 33 ? 55.f : 0.f) : -135.f);
                LayoutUtil::layoutCenter(picture, mark);
            }
        }
        const bool turret = shown && position == 2;
        // The pedestal and stone belong to position 2 alone, so they are hidden for other
        // positions as well as for a missing form.
        if (pedestal) pedestal->setVisible(turret);
        if (stone) stone->setVisible(turret);
        if (picture) picture->setVisible(shown);
        if (_levelLabels[i]) {
            _levelLabels[i]->setString("Lv." + std::to_string(level));
            _levelLabels[i]->setVisible(shown);
        }
        if (_titles[i]) {
            _titles[i]->setString(strings->getEquipName(form));
            _titles[i]->setVisible(shown);
        }
        setDescription(int(i), strings->getEquipDescription(form));
        if (_descriptions[i]) _descriptions[i]->setVisible(shown);
    }
    // The piece after the evolution shows as a silhouette.
    for (eng::Sprite* s : {_pictures[1], _pedestals[1], _stones[1]})
        if (s) s->setColor(SILHOUETTE);
    return true;
}

bool ArcheryEvolvePopup::atMax() const {
    EquipDoc* doc = UserDataManager::getInstance()->getEquipDoc(_equipId);
    return doc && doc->level == EquipController::getInstance()->getMaxLevel(doc->evo_id);
}

// Runs at opening, on every material event and after the animation, so it reads the document
// afresh each time.
void ArcheryEvolvePopup::updateData() {
    EquipDoc* doc = UserDataManager::getInstance()->getEquipDoc(_equipId);
    if (!doc) return;
    EquipController* equips = EquipController::getInstance();
    const bool hasTarget = equips->getEvoTarget(doc->evo_id) != 0;
    std::array<int, NEED_COUNT> ids{}, counts{};
    int type = 0, price = 0;
    // The cost is asked for only when there is a next form. Without one the arrays stay zero and
    // showCost is told there is no cost.
    auto cost = hasTarget ? equips->getEvolveCost(_equipId) : nullptr;
    if (cost) {
        ids = cost->materials;
        counts = cost->counts;
        type = cost->costType;
        price = cost->cost;
    }
    showCost(ids, counts, type, price, atMax(), cost != nullptr);
}

// Decides what a press does: below the maximum level it swaps this popup for the upgrade one, at
// the maximum it evolves, and if the conditions aren't met onRefused takes over.
void ArcheryEvolvePopup::onEvolveCallback() {
    // Set once the popup has been taken down, so a further press can't open a second popup or
    // evolve the piece.
    if (_isRemoved) return;
    EquipDoc* doc = UserDataManager::getInstance()->getEquipDoc(_equipId);
    if (!doc) return;
    EquipController* equips = EquipController::getInstance();
    // Without a next form there is nothing to evolve into, and no flag to read.
    if (doc->level >= equips->getMaxLevel(doc->evo_id) && equips->getEvoTarget(doc->evo_id) == 0) return;
    if (doc->level < equips->getMaxLevel(doc->evo_id)) {
        eng::Node* upgrade = equips->getPosId(_equipId) == 3
                                 ? static_cast<eng::Node*>(ResearchUpgradePopup::create(_equipId))
                                 : static_cast<eng::Node*>(ArcheryUpgradePopup::create(_equipId));
        if (upgrade) SceneManager::getInstance()->addPopup(upgrade, false);
        SceneManager::getInstance()->removePopup(this);
        SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_PRESS, false);
        _isRemoved = true;
        return;
    }
    if (equips->isSatisfiedEvolve(_equipId)) {
        {
            // The inner block ends the batch as soon as evolve() returns, before the animation
            // starts.
            GameDocument::SaveBatch batch;
            equips->evolve(_equipId);
        }
        playEvolveAnimation();
        SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_UPGRADE, false);
        return;
    }
    // Stay all zero when no cost is found, which reads as no materials.
    std::array<int, NEED_COUNT> ids{}, counts{};
    if (auto cost = equips->getEvolveCost(_equipId)) {
        ids = cost->materials;
        counts = cost->counts;
    }
    onRefused(equips->getLastErrorCode(), ids, counts);
}

void ArcheryEvolvePopup::playEvolveAnimation() {
    EvolvePopup::playEvolveAnimation();
    // The old form darkens to a silhouette while the sparks are under way, the reverse of what
    // onEndAnimation does to the new one.
    for (eng::Sprite* s : {_pictures[0], _pedestals[0], _stones[0]})
        if (s) s->runAction(eng::TintTo::create(0.3f, SILHOUETTE));
    // Without this call nothing would lead on to onEndAnimation, and the new form would stay
    // black.
    flyMaterialSparks();
}

void ArcheryEvolvePopup::onEndAnimation() {
    EvolvePopup::onEndAnimation();
    for (eng::Sprite* s : {_pictures[1], _pedestals[1], _stones[1]})
        if (s)
            s->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f),
                                               eng::TintTo::create(0.3f, eng::Color3B::WHITE)));
    // The costs and the button text are renewed here, now that the sparks have landed and no
    // longer need the material slots.
    updateData();
}

// Uses the same arguments as the shop jump in onRefused, so both lead to the same place.
void ArcheryEvolvePopup::goShopScene() { SceneManager::getInstance()->slideToShopScene(0, 3, 0); }

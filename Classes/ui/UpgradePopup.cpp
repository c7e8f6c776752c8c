#include "ui/UpgradePopup.h"

#include <algorithm>

#include "Base/LabelEx.h"
#include "common/Constants.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/PriceNode.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
constexpr float BUTTON_WIDTH = 220.f, BUTTON_HEIGHT = 60.f;
constexpr float BUTTON_BOTTOM = 20.f;
constexpr float ROW_WIDTH = 305.f, ROW_HEIGHT = 30.f;
const eng::Color3B GAIN_COLOR(19, 255, 0);
constexpr uint8_t BLINK_LOW = 76;

// The midpoint at x 0 and a change rate along x only make the bar grow from its left edge at full
// height. The sprite is registered to `owner`, whose destructor has to release it. Returns null
// when the sprite can't be made.
eng::ProgressTimer* makeBar(eng::Node* owner, const std::string& path) {
    eng::Sprite* sprite = ResourceManager::getInstance()->createSprite(owner, path, false);
    if (!sprite) return nullptr;
    eng::ProgressTimer* bar = eng::ProgressTimer::create(sprite);
    bar->setType(eng::ProgressTimer::Type::BAR);
    bar->setMidpoint(eng::Vec2(0.f, 1.f));
    bar->setBarChangeRate(eng::Vec2(1.f, 0.f));
    bar->setPercentage(100.f);
    return bar;
}

// One cycle lasts 2.5 seconds and dims to 76 of 255, so the node never fades out fully. Each call
// makes a new action, since a running action belongs to a single node.
eng::Action* blink() {
    return eng::RepeatForever::create(eng::Sequence::create(eng::FadeIn::create(1.f), eng::DelayTime::create(0.5f),
                                                            eng::FadeTo::create(1.f, BLINK_LOW)));
}
}  // namespace

// Without a positive maximum there is nothing to divide by, so any positive value counts as full.
// 30 of 120 gives 25; the result is not capped, so 150 of 120 gives 125.
double upgradePercent(double value, double max) {
    if (max <= 0.0) return value > 0.0 ? 100.0 : 0.0;
    return value * 100.0 / max;
}

// The plus sign is fixed: 15 gives "+15", but -5 would give "+-5". updateData() hides the label
// unless the value rises.
std::string upgradeGainText(int gain) {
    std::string text(1, '+');
    text.append(std::to_string(gain));
    return text;
}

UpgradePopup::~UpgradePopup() {
    // The listener sits in the director's dispatcher and captures this popup, so it must be gone
    // before the popup is.
    if (_upgradeListener) eng::Director::getInstance()->getEventDispatcher()->removeEventListener(_upgradeListener);
}

// Call this once per popup: only the last listener stored is removed by the destructor.
void UpgradePopup::listenToWeaponUpgrades() {
    _upgradeListener = eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        Constants::EVENT_WEAPON_UPGRADE, [this](eng::EventCustom* event) { onUpgradeResponse(event); });
}

void UpgradePopup::onUpgradeResponse(eng::EventCustom* event) {
    // The cast is unchecked, so whoever sends this event must attach a WeaponUpgradeResponse. An
    // event without data is ignored.
    const auto* response = event ? static_cast<const WeaponUpgradeResponse*>(event->getUserData()) : nullptr;
    if (!response) return;
    if (response->code == 0)
        onStartUpgradeAction();
    else
        SceneManager::getInstance()->showMessageBox(response->message, 0, nullptr);
}

bool UpgradePopup::init() {
    if (!PopupDialog::init()) return false;
    initBackground();
    initButtons();
    initLabels();
    initItems();
    return true;
}

bool UpgradePopup::initBackground() { return true; }
bool UpgradePopup::initItems() { return true; }

bool UpgradePopup::initButtons() {
    _actionBtn = VigilorUtil::createScale9Button(TexturesConst::COMMON_BUTTON_BLUE, this,
                                                 [this](eng::Ref*) { onUpgradeCallback(); }, 150, 60, 20, 20, 20, 20,
                                                 eng::Size(BUTTON_WIDTH, BUTTON_HEIGHT), true);
    if (!_actionBtn) return false;
    _priceNode = PriceNode::create(0.f, PRICE_TYPE_COIN, false, false);
    _actionBtn->addChild(_priceNode);
    _menu->addChild(_actionBtn);
    return true;
}

bool UpgradePopup::initLabels() {
    _evolveLabel = LabelManager::createLabel(TextDefine::EQUIP_EVOLVE, 2, 22, eng::Color3B::WHITE, false);
    if (!_evolveLabel || !_actionBtn) return true;
    _actionBtn->addChild(_evolveLabel);
    LayoutUtil::layoutParentCenter(_evolveLabel, 0.f, -1.f);
    // The label shares the button's centre with the price node, so it starts hidden.
    _evolveLabel->setVisible(false);
    return true;
}

void UpgradePopup::layout() {
    PopupDialog::layout();
    // init() goes on when the button could not be made, so this has to cope with a null one.
    if (!_actionBtn) return;
    LayoutUtil::layout(_actionBtn, 0.5f, 0.f, this, 0.5f, 0.f, true, 0.f, BUTTON_BOTTOM);
    if (_priceNode) LayoutUtil::layoutParentCenter(_priceNode);
}

UpgradeAttributeNode* UpgradeAttributeNode::create(const std::string& name, const std::string& icon,
                                                   const std::string& bar) {
    return eng::createWithInit<UpgradeAttributeNode>(name, icon, bar);
}

UpgradeAttributeNode::~UpgradeAttributeNode() { ResourceManager::getInstance()->releaseResources(this); }

bool UpgradeAttributeNode::init(const std::string& name, const std::string& icon, const std::string& bar) {
    return build(name, icon, bar, 5);
}

bool UpgradeAttributeNode::build(const std::string& name, const std::string& icon, const std::string& bar,
                                 int plusFont) {
    if (!eng::Node::init()) return false;
    _barBg = VigilorUtil::createScale9Sprite(TexturesConst::ARCHERY_PANEL_PROGRESS_BG, 30, 20, 10, 5, 10, 5);
    _currentBar = makeBar(this, bar);
    _previewBar = makeBar(this, TexturesConst::UPGRADE_PROGRESS_GREEN);
    _valueLabel = LabelManager::createLabel("1000", 4, 18, eng::Color3B::WHITE, false);
    _plusLabel = LabelManager::createLabel("+1000", plusFont, 18, GAIN_COLOR, false);
    _nameLabel = LabelManager::createLabel(name, 4, 18, eng::Color3B::WHITE, false);
    _icon = ResourceManager::getInstance()->createSprite(this, icon, false);
    // All parts are checked together before the first addChild(), so a failed row has no children
    // yet.
    if (!_barBg || !_currentBar || !_previewBar || !_valueLabel || !_plusLabel || !_nameLabel || !_icon) return false;
    const eng::Size green = _previewBar->getContentSize();
    _barBg->setPreferredSize(eng::Size(green.width + 2.f, green.height));
    addChild(_icon, 0, TAG_ICON);
    addChild(_barBg);
    // The green bar goes in before the current one and is drawn beneath it, so only the part
    // beyond the current value shows.
    addChild(_previewBar);
    addChild(_currentBar);
    addChild(_nameLabel, 0, TAG_NAME);
    addChild(_valueLabel);
    addChild(_plusLabel);
    // The size must be set before layout(), which places the icon and the bar background against
    // the row's own edges.
    setContentSize(eng::Size(ROW_WIDTH, ROW_HEIGHT));
    layout();
    _plusLabel->runAction(blink());
    _previewBar->runAction(blink());
    return true;
}

void UpgradeAttributeNode::layout() {
    LayoutUtil::layoutParentLeft(_icon);
    // The background comes before the bars and labels because they are all placed relative to it.
    LayoutUtil::layoutParentRightTop(_barBg);
    LayoutUtil::layoutCenter(_currentBar, _barBg);
    LayoutUtil::layoutCenter(_previewBar, _barBg);
    LayoutUtil::layout(_nameLabel, 0.f, 1.f, _barBg, 0.f, 0.f, false, 10.f, 2.f);
    LayoutUtil::layout(_valueLabel, 1.f, 1.f, _barBg, 1.f, 0.f, false, -70.f, 2.f);
    LayoutUtil::layout(_plusLabel, 1.f, 1.f, _barBg, 1.f, 0.f, false, -10.f, 2.f);
}

// Aligns right edges, so the gain label must already be laid out, even if hidden, and the value's
// text must be final.
void UpgradeAttributeNode::putValueAtPlus() {
    LayoutUtil::layout(_valueLabel, 1.f, 0.5f, _plusLabel, 1.f, 0.5f, false);
}

void UpgradeAttributeNode::updateData(int current, int max, int next) {
    _valueLabel->setString(std::to_string(current));
    _plusLabel->setString(upgradeGainText(next - current));
    _currentBar->setPercentage(float(upgradePercent(current, max)));
    // With current 30, maximum 120 and next 45, the bars stand at 25 and 37.5 and the gain reads
    // "+15".
    _previewBar->setPercentage(float(upgradePercent(next, max)));
    const bool atMax = current >= max;
    _previewBar->setVisible(!atMax);
    // With no gain the two bars have equal length, so only the label needs hiding.
    _plusLabel->setVisible(!atMax && current < next);
    layout();
    // This follows layout(), which would otherwise move the value back to its usual place. "MAX"
    // then takes the spot of the hidden gain, and a later update below the maximum restores the
    // normal positions.
    if (atMax) {
        _valueLabel->setString("MAX");
        putValueAtPlus();
    }
}

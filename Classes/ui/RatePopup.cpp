/*
 * Shows a dialog with a rate button and, when the service offers crystals, a row naming the
 * reward. Setup runs background, button, labels and layout in that order, because the labels are
 * attached to the panel and pill made first, and layout needs the flag the label step sets. A
 * press asks for the rating and marks the document at once; a delayed action on the popup then
 * grants the crystals, saves and removes the popup.
 */
#include "ui/RatePopup.h"

#include <string>

#include "Base/LabelEx.h"
#include "Model/GameDocument.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "controllers/UserDataManager.h"
#include "engine/actions/Actions.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "services/CommonServerService.h"
#include "utils/LayoutUtil.h"
#include "utils/RateHelperJNI.h"
#include "utils/VigilorUtil.h"

namespace {
// Caps of 28 on both sides of a 128 picture leave 128 - 2 * 28 = 72 to stretch, so the rounded rim
// keeps its shape at PANEL_SIZE.
constexpr int PANEL_PICTURE = 128, PANEL_CAP = 28;
// The pill keeps 64 - 2 * 9 = 46 across and 18 - 2 * 8 = 2 down as its stretchable middle.
constexpr int PILL_WIDTH = 64, PILL_HEIGHT = 18, PILL_CAP_X = 9, PILL_CAP_Y = 8;
const eng::Size PANEL_SIZE(352.f, 136.f);
const eng::Size PILL_SIZE(100.f, 22.f);
constexpr int Z_CHARACTER = 3;
constexpr float INFO_WIDTH = 240.f;
constexpr int REWARD_REASON = 0;
}  // namespace

RatePopup* RatePopup::create() { return eng::createWithInit<RatePopup>(); }

RatePopup::~RatePopup() { ResourceManager::getInstance()->releaseResources(this); }

bool RatePopup::init() {
    if (!PopupWnd::init()) return false;
    initBackground();
    initButtons();
    initLabels();
    initItems();
    layout();
    return true;
}

void RatePopup::initBackground() {
    setContentSize(eng::Size(WIDTH, HEIGHT));
    if (_frame) _frame->setPreferredSize(eng::Size(WIDTH, HEIGHT));
    ResourceManager* resources = ResourceManager::getInstance();
    _panel = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_PANEL_BG_DEEP, PANEL_PICTURE, PANEL_PICTURE,
                                             PANEL_CAP, PANEL_CAP, PANEL_CAP, PANEL_CAP);
    // The pill and the crystal icon are children of the panel, so without a panel they are not
    // created either.
    if (_panel) {
        // The sprite helper is not told an owner, so the texture is registered here under this
        // popup, the key the destructor releases by.
        resources->addTexture(this, TexturesConst::COMMON_PANEL_BG_DEEP, false);
        _panel->setPreferredSize(PANEL_SIZE);
        addChild(_panel);
        _rewardPill = VigilorUtil::createScale9Sprite(TexturesConst::ARCHERY_SKILLPANEL_LEVEL_BG, PILL_WIDTH,
                                                      PILL_HEIGHT, PILL_CAP_X, PILL_CAP_Y, PILL_CAP_X, PILL_CAP_Y);
        if (_rewardPill) {
            resources->addTexture(this, TexturesConst::ARCHERY_SKILLPANEL_LEVEL_BG, false);
            _rewardPill->setPreferredSize(PILL_SIZE);
            _panel->addChild(_rewardPill);
        }
        _crystalIcon = resources->createSprite(this, TexturesConst::ASSET_CRYSTAL_ICON, false);
        if (_crystalIcon) _panel->addChild(_crystalIcon);
    }
    _character = resources->createSprite(this, TexturesConst::POPUP_SAMAN, false);
    if (_character) addChild(_character, Z_CHARACTER);
}

void RatePopup::initButtons() {
    _rateBtn = VigilorUtil::createHighlightButton(TexturesConst::COMMON_BUTTON_GREEN, this,
                                                  [this](eng::Ref*) { onRateCallback(); });
    if (!_rateBtn) return;
    if (LabelEx* text = LabelManager::createLabel(TextDefine::RATE, 0, 24, eng::Color3B::WHITE, false)) {
        text->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
        _rateBtn->addChild(text);
        LayoutUtil::layoutParentCenter(text, 0.f, -5.f);
    }
    _menu->addChild(_rateBtn);
}

void RatePopup::initLabels() {
    const int reward = CommonServerService::getInstance()->getRateReward();
    _infoLabel = LabelManager::createLabel(TextDefine::RATE_INFO, 0, 22, eng::Color3B::WHITE, false);
    if (_infoLabel) {
        _infoLabel->setWidth(INFO_WIDTH);
        if (_panel) _panel->addChild(_infoLabel);
    }
    _rewardTitleLabel = LabelManager::createLabel(TextDefine::POPUP_REWARD, 0, 22, eng::Color3B::WHITE, false);
    if (_rewardTitleLabel && _panel) _panel->addChild(_rewardTitleLabel);
    _rewardNumLabel = LabelManager::createLabel(std::to_string(reward), 0, 20, eng::Color3B::WHITE, false);
    if (_rewardNumLabel && _rewardPill) _rewardPill->addChild(_rewardNumLabel);
    // A reward of zero or less turns the whole reward row off; layout() reads this flag, so it has
    // to be set before the first layout.
    _rewardShown = reward > 0;
}

void RatePopup::initItems() {}

void RatePopup::layout() {
    PopupWnd::layout();
    if (_character) LayoutUtil::layoutParentLeftTop(_character, -84.f, 28.f);
    if (_panel) LayoutUtil::layoutParentTop(_panel, 0.f, -45.f);
    if (_rateBtn) LayoutUtil::layoutParentBottom(_rateBtn, 0.f, 15.f);
    // What follows is positioned inside the panel or relative to its children.
    if (!_panel) return;
    if (_rewardShown) {
        // With a reward the text hangs from the panel's top to leave room for the row below;
        // without one it is centred vertically.
        if (_infoLabel) LayoutUtil::layout(_infoLabel, 0.f, 1.f, _panel, 0.29f, 1.f, true, -10.f, -20.f);
        if (_rewardTitleLabel) LayoutUtil::layoutParentLeftBottom(_rewardTitleLabel, 90.f, 25.f);
        // Title, icon and pill form a chain, each placed against the one before, so a longer
        // translated title pushes the rest along. The order of these calls matters.
        if (_crystalIcon && _rewardTitleLabel) LayoutUtil::layoutRight(_crystalIcon, _rewardTitleLabel, 5.f, 4.f);
        if (_rewardPill && _crystalIcon) LayoutUtil::layoutRight(_rewardPill, _crystalIcon, 5.f, 0.f);
        if (_rewardNumLabel) LayoutUtil::layoutParentCenter(_rewardNumLabel, 0.f, -2.f);
    } else {
        if (_infoLabel) LayoutUtil::layout(_infoLabel, 0.f, 0.5f, _panel, 0.29f, 0.5f, true);
        // The number label is not listed because it is a child of the pill and disappears with it.
        // The casts give the braced list one element type, which the loop needs.
        for (eng::Node* n : {static_cast<eng::Node*>(_rewardTitleLabel), static_cast<eng::Node*>(_crystalIcon),
                             static_cast<eng::Node*>(_rewardPill)})
            if (n) n->setVisible(false);
    }
}

void RatePopup::onRateCallback() {
    if (_rated) return;
    RateHelperJNI::rate();
    GameDocument::getInstance()->setRated();
    runAction(eng::Sequence::create(eng::DelayTime::create(REWARD_DELAY), eng::CallFunc::create([this] {
                                        // The reward is asked for again here, so the amount
                                        // granted is what the service reports at this moment, not
                                        // the number printed when the popup was built.
                                        const int reward = CommonServerService::getInstance()->getRateReward();
                                        // The rated mark and the crystals are saved as one.
                                        {
                                            // The inner braces end the batch before the popup is
                                            // removed.
                                            GameDocument::SaveBatch batch;
                                            // With no reward the crystals stay untouched, but the
                                            // save and the removal still happen.
                                            if (reward > 0) UserDataManager::getInstance()->updateCrystal(reward, REWARD_REASON);
                                            GameDocument::getInstance()->save(false);
                                        }
                                        SceneManager::getInstance()->removePopup(this);
                                    })));
    // Nothing here resets the flag, so further presses during the delay return at the top and one
    // popup schedules a single grant.
    _rated = true;
}

/*
 * Shows the two kinds of thew side by side, each with its count, an add button and a countdown to
 * the next refill. init builds one box per kind, and from then on update advances both kinds every
 * frame and rewrites their texts. A data event triggers loadData as well, so the counts also
 * follow changes made elsewhere. The per-kind arrays share one index, 0 for normal and 1 for
 * battle.
 */
#include "ui/ThewBar2.h"

#include <cstdio>

#include "Base/LabelEx.h"
#include "Model/GameDocument.h"
#include "Model/PlayerModel.h"
#include "Model/PlayerThewSaver.h"
#include "Model/UserModel.h"
#include "common/Constants.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/TexturesConst.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/ThewPopup.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
constexpr float ICON_INSET = 3.f;
const eng::Color3B COUNTDOWN_COLOUR(252, 222, 54);

PlayerThewSaver* thews() {
    return UserModel::getInstance()->getDoc()->getPlayerSaver()->getThewSaver();
}
}  // namespace

ThewBar2* ThewBar2::create() {
    return eng::createWithInit<ThewBar2>();
}

// The listener's lambda holds this, so it is removed before the bar goes. It is null if init
// failed early.
ThewBar2::~ThewBar2() {
    if (_listener) getEventDispatcher()->removeEventListener(_listener);
    ResourceManager::getInstance()->releaseResources(this);
}

// Fails if either box is missing. The size is set before loadData, because layout places the boxes
// against the bar's left and right edges.
bool ThewBar2::init() {
    if (!eng::Node::init()) return false;
    for (int kind = 0; kind < KINDS; ++kind) {
        _boxes[kind] = initThewItem(kind);
        if (!_boxes[kind]) return false;
        addChild(_boxes[kind]);
    }
    setContentSize(eng::Size(WIDTH, HEIGHT));
    loadData();
    scheduleUpdate();
    _listener = getEventDispatcher()->addCustomEventListener(Constants::DATAUPDATE_THEWS,
                                                             [this](eng::EventCustom*) { loadData(); });
    return true;
}

// Builds one box and stores its labels and button under the kind's index. A picture or label that
// can't be created is left out, and the box is still returned.
eng::Node* ThewBar2::initThewItem(int kind) {
    const int k = index(kind);
    eng::Node* box = eng::Node::create();
    box->setContentSize(eng::Size(float(BOX_WIDTH), float(BOX_HEIGHT)));
    box->setAnchorPoint(eng::Vec2(0.5f, 0.5f));

    // Counted for the bar, so that the picture goes with it.
    ResourceManager::getInstance()->loadTexture(this, TexturesConst::MAIN_BG_COIN, false);
    eng::Scale9Sprite* bg = VigilorUtil::createScale9Sprite(TexturesConst::MAIN_BG_COIN, 128, 35, 32, 16, 32, 16);
    if (bg) {
        bg->setPreferredSize(eng::Size(float(BOX_WIDTH), float(BOX_HEIGHT)));
        box->addChild(bg);
        LayoutUtil::layoutParentCenter(bg);
    }

    eng::Sprite* icon = ResourceManager::getInstance()->createSprite(
        this, k == 0 ? TexturesConst::MAIN_ICON_THEW1 : TexturesConst::MAIN_ICON_THEW2, false);
    if (icon) {
        box->addChild(icon, 1);
        LayoutUtil::layoutParentLeft(icon, ICON_INSET, 0.f);
    }

    _counts[k] = LabelManager::createLabel("0", 0, 18, eng::Color3B::WHITE, false);
    if (_counts[k]) box->addChild(_counts[k], 1);

    // The lambda keeps its own copy of k, so each button remembers its kind after this method
    // returns.
    eng::MenuItemSprite* add =
        VigilorUtil::createHighlightButton(TexturesConst::ASSET_ADD_ICON, this, [this, k](eng::Ref*) {
            if (k == 0)
                onAddNormalCallback();
            else
                onAddBattleCallback();
        });
    if (add) {
        eng::Menu* menu = eng::Menu::create();
        menu->setPosition(0.f, 0.f);
        menu->setContentSize(box->getContentSize());
        menu->addChild(add);
        box->addChild(menu, 2);
        LayoutUtil::layoutParentRight(add);
        _addButtons[k] = add;
    }

    _countdowns[k] = LabelManager::createLabel("", 0, 24, COUNTDOWN_COLOUR, false);
    if (_countdowns[k]) {
        _countdowns[k]->enableShadow(eng::Color4B(0, 0, 0, 255), eng::Size(2.f, -2.f));
        box->addChild(_countdowns[k], 1);
    }
    return box;
}

void ThewBar2::layout() {
    if (_boxes[0]) LayoutUtil::layoutParentLeft(_boxes[0]);
    if (_boxes[1]) LayoutUtil::layoutParentRight(_boxes[1]);
    for (int k = 0; k < KINDS; ++k) {
        if (_counts[k]) LayoutUtil::layoutParentCenter(_counts[k], -2.f, -2.f);
        // Its top centre on the box's bottom centre.
        if (_countdowns[k]) LayoutUtil::layout(_countdowns[k], 0.5f, 1.f, _boxes[k], 0.5f, 0.f, true, 0.f, 0.f);
    }
}

// Ends in layout because a new text, such as "9/20" becoming "10/20", changes the label's width
// and has to be centred again.
void ThewBar2::loadData() {
    PlayerThewSaver* saver = thews();
    for (int k = 0; k < KINDS; ++k)
        if (_counts[k])
            _counts[k]->setString(std::to_string(saver->getCount(k)) + "/" + std::to_string(saver->getMaxCount(k)));
    layout();
}

// 3725 seconds give "01:02:05", and negative input counts as 0. Hours aren't wrapped into days:
// 360000 seconds give "100:00:00", as the 2 is only a minimum width. The buffer holds even the
// largest int.
std::string ThewBar2::formatCountdown(int seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// The model is brought up to date first, so that the time left and the counts shown belong to the
// same moment.
void ThewBar2::updateThew(int kind) {
    const int k = index(kind);
    PlayerModel::getInstance()->updateThew(k);
    const int left = PlayerModel::getInstance()->getThewRefreshLeftDuration(k);
    if (_countdowns[k]) {
        _countdowns[k]->setString(formatCountdown(left));
        // 0: the kind is full.
        _countdowns[k]->setVisible(left != 0);
    }
    loadData();
}

// Ignores the frame time: the time left is asked from the model each frame, not counted down here.
void ThewBar2::update(float) {
    updateThew(0);
    updateThew(1);
}

// A full kind opens no popup, as there is nothing to add. The callbacks below play their sound
// either way.
void ThewBar2::showThewPopup(int kind) {
    const int k = index(kind);
    if (thews()->getCount(k) == thews()->getMaxCount(k)) return;
    SceneManager::getInstance()->addPopup(ThewPopup::create(k), false);
}

void ThewBar2::onAddNormalCallback() {
    showThewPopup(0);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_NEXT, false);
}

void ThewBar2::onAddBattleCallback() {
    showThewPopup(1);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_NEXT, false);
}

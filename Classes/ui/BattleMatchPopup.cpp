/*
 * Sends the match request from init and then waits for a success or a failure event. The first
 * result to arrive sets _stopped, and later ones are ignored. A success waits out the rest of the
 * minimum time and slides to the loading scene, while a failure swaps the text and leaves the
 * popup up until a touch. Two flags, _loadingStarted and _thewReturned, make sure that the scene
 * change and the refund each happen at most once.
 */
#include "ui/BattleMatchPopup.h"

#include <string>

#include "Base/LabelEx.h"
#include "Model/PlayerModel.h"
#include "common/Constants.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/StringManager.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "engine/actions/Actions.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/sprite/Scale9Sprite.h"
#include "services/BattleService.h"
#include "sprite/monster/MonsterCenter.h"
#include "sprite/monster/MonsterSprite.h"
#include "sprite/monster/MonsterSpriteProperty.h"
#include "utils/LayoutUtil.h"
#include "utils/LocalTime.h"
#include "utils/VigilorUtil.h"

BattleMatchPopup* BattleMatchPopup::create() { return eng::createWithInit<BattleMatchPopup>(); }

BattleMatchPopup::~BattleMatchPopup() {
    eng::EventDispatcher* events = getEventDispatcher();
    // The callbacks hold a bare pointer to this popup, so they must not outlive it. Both listeners
    // are still null if init failed early.
    if (_successListener) events->removeEventListener(_successListener);
    if (_failedListener) events->removeEventListener(_failedListener);
}

bool BattleMatchPopup::init() {
    if (!PopupNode::init()) return false;
    ResourceManager* resources = ResourceManager::getInstance();
    resources->loadTexture(this, TexturesConst::COMMON_PANEL_BG_LIGHT, false);
    _panel = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_PANEL_BG_LIGHT, 128, 128, 28, 28, 28, 28);
    if (!_panel) return false;
    _panel->setPreferredSize(eng::Size(500.f, 240.f));
    addChild(_panel);
    setContentSize(_panel->getContentSize());
    _text = LabelManager::createLabel(TextDefine::AUTO_MATCHING, 1, 28, eng::Color3B(255, 255, 255), false);
    if (!_text) return false;
    // White alone does not read on the light panel.
    _text->enableOutline(eng::Color4B(60, 36, 20, 255), 2);
    // A longer message (the failure) wraps inside the panel.
    _text->setMaxLineWidth(_panel->getContentSize().width - 60.f);
    _text->setHorizontalAlignment(eng::TextHAlignment::CENTER);
    _panel->addChild(_text, 1);

    MonsterCenter* monsters = MonsterCenter::getInstance();
    // The monster is optional: without its property or sprite the popup shows the text alone,
    // centred.
    if (MonsterSpriteProperty* property = monsters->getSpriteProperty(MONSTER_KIND)) {
        const std::string path = property->getPath();
        // The frames are loaded before the sprite that uses them is created.
        resources->loadPlist(this, path + ".plist", path + ".png", false);
        _monster = monsters->createMonsterSprite(MONSTER_KIND);
    }
    if (_monster) {
        _panel->addChild(_monster);
        _monster->playAnimation(MONSTER_STATUS_MOVING);
    }
    LayoutUtil::layoutParentCenter(_panel);
    if (_monster) LayoutUtil::layoutParentCenter(_monster, 0.f, 30.f);
    layoutText();
    // Steps the count through 0, 1, 2, 3 and back to 0, half a second each. It changes only the
    // number; update redraws the text.
    runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(0.5f), eng::CallFunc::create([this] { _dots = (_dots + 1) % 4; }))));

    _failed = false;
    _stopped = false;
    BattleService::getInstance()->matchBattle();
    scheduleUpdate();
    _startTime = GetCurrentTime();
    eng::EventDispatcher* events = getEventDispatcher();
    _successListener = events->addCustomEventListener(Constants::EVENT_BATTLE_MATCH_SUCCESS,
                                                      [this](eng::EventCustom*) { onLoadedSuccess(); });
    _failedListener = events->addCustomEventListener(Constants::EVENT_BATTLE_MATCH_FAILED,
                                                     [this](eng::EventCustom*) { onLoadedFailed(); });
    return true;
}

void BattleMatchPopup::layoutText() {
    if (_monster)
        LayoutUtil::layoutBottom(_text, _monster);
    else
        LayoutUtil::layoutParentCenter(_text);
}

void BattleMatchPopup::update(float) {
    // Redraws only when the count has changed; _dotsShown starts at -1, so the first frame draws
    // even with 0 dots. After a failure the dots must not overwrite the message.
    if (_dots == _dotsShown || _failed) return;
    _text->setString(StringManager::getInstance()->getString(TextDefine::AUTO_MATCHING) + std::string(size_t(_dots), '.'));
    _dotsShown = _dots;
    layoutText();
}

bool BattleMatchPopup::isClosed() const {
    // A popup still playing its closing action counts as closed, although onExit has not run yet.
    return _closed || getActionByTag(SceneManager::POPUP_CLOSE_ACTION_TAG) != nullptr;
}

void BattleMatchPopup::onLoadedSuccess() {
    if (_stopped) return;
    // An opponent found while the popup is closing starts no battle, so the stamina goes back at
    // once.
    if (isClosed()) {
        returnThew();
        _stopped = true;
        return;
    }
    _failed = false;
    stopLoading();
}

void BattleMatchPopup::onLoadedFailed() {
    if (_stopped) return;
    _failed = true;
    stopLoading();
}

void BattleMatchPopup::stopLoading() {
    // Set before either branch, so a second event cannot restart the wait or replace the outcome.
    _stopped = true;
    if (_failed) {
        if (_monster) _monster->stopAllActions();
        returnThew();
        _text->setString(StringManager::getInstance()->getString(TextDefine::CONNECTION_FAILED));
        layoutText();
        return;
    }
    const uint32_t elapsed = GetCurrentTime() - _startTime;
    if (elapsed >= MIN_WAIT_MS) {
        startLoading();
        return;
    }
    // A result after 1400 ms waits another 0.6 s; one after 2000 ms or more goes on at once.
    runAction(eng::Sequence::create(eng::DelayTime::create(float(MIN_WAIT_MS - elapsed) / 1000.f),
                                    eng::CallFunc::create([this] { startLoading(); })));
}

void BattleMatchPopup::startLoading() {
    // Checked again here because the popup may have been closed during the wait.
    if (_loadingStarted || isClosed()) return;
    // Set before the slide, so that when the scene change removes this popup, onExit does not
    // refund a battle that is starting.
    _loadingStarted = true;
    SceneManager::getInstance()->slideToLoadingScene(SceneManager::TRANSITION_SLIDE_IN_R);
}

void BattleMatchPopup::returnThew() {
    // A failure refunds at once and the later close comes here again through onExit; the flag
    // stops a second refund.
    if (_thewReturned) return;
    _thewReturned = true;
    PlayerModel::getInstance()->addThew(1, 1);
}

void BattleMatchPopup::onExit() {
    // Gone without starting the battle (closed while matching, or during the
    // wait after a success): the spent stamina comes back.
    _closed = true;
    if (!_loadingStarted) returnThew();
    // A result arriving after this point is ignored by both event handlers.
    _stopped = true;
    PopupNode::onExit();
}

bool BattleMatchPopup::onTouchBegan(eng::Touch*, eng::Event*) {
    // A touch closes the popup only after a failure. While matching, or during the wait after a
    // success, it does nothing, and a popup already closing is not removed twice.
    if (_stopped && _failed && !isClosed()) SceneManager::getInstance()->removePopup(this);
    return true;
}

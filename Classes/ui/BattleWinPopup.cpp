/*
 * Builds the popup at the end of a battle and leads it from the title to the data panel to the
 * exit. init creates and places the parts, then startAction picks the route: a win starts the
 * panel at once, a loss outside a duel first brings the title to its laid-out place, and a lost
 * duel waits for a touch that calls onShowBattleInfo. onShowFinished then stamps the winner if
 * there is a stamp and opens the exit, and a further touch reaches leave. The flags _infoShown,
 * _infoPending, _leaveAllowed and _left carry the progress between timed actions and touches.
 */
#include "ui/BattleWinPopup.h"

#include <cstdio>
#include <string>

#include "Base/LabelEx.h"
#include "Model/BattleModel.h"
#include "Model/BattleRecordModel.h"
#include "Model/GameDocument.h"
#include "Model/PlayerThewSaver.h"
#include "Model/UserModel.h"
#include "battle/MainGameScene.h"
#include "battle/ShakeContainer.h"
#include "common/GameStatus.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/TexturesConst.h"
#include "controllers/AchvController.h"
#include "controllers/BattleController.h"
#include "engine/actions/Actions.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "sprite/wall/Vigilor.h"
#include "ui/BattleDataPanel.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

using namespace std::placeholders;

namespace {
// Stage mode 1 is the duel. The model is asked anew on each call, so startAction, onShowFinished
// and leave agree only while the mode stays the same.
bool versus() { return BattleModel::getInstance()->getStageMode() == 1; }
}  // namespace

BattleWinPopup* BattleWinPopup::create(bool win, bool isVirtual) {
    return eng::createWithInit<BattleWinPopup>(win, isVirtual);
}

// Minutes are not folded into hours: 125 seconds give "02 : 05" and 3600 give "60 : 00". Two
// digits are a minimum width, so 6000 seconds give "100 : 00".
std::string BattleWinPopup::formatTime(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d : %02d", seconds / 60, seconds % 60);
    return text;
}

bool BattleWinPopup::init(bool win, bool isVirtual) {
    // Not the base's set-up: the popup's own listener exists only outside the
    // replay scene.
    if (!eng::Node::init()) return false;
    // Both flags have to be stored before the rest of the set-up: the listener below depends on
    // _virtual, and startAction branches on both.
    _win = win;
    _virtual = isVirtual;
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    setContentSize(eng::Size(WIDTH, HEIGHT));

    const eng::Size window = eng::Director::getInstance()->getVisibleSize();
    // The half-transparent mask covers the visible area, not just the popup. Its corner is shifted
    // by half the difference in size: a window 640 wide gives (616 - 640) / 2 = -12, so 12 units
    // stick out on each side. The popup still opens without a mask.
    auto* mask = eng::LayerColor::create(eng::Color4B(0, 0, 0, 128), window.width, window.height);
    if (mask) {
        mask->setPosition(eng::Vec2((WIDTH - window.width) / 2, (HEIGHT - window.height) / 2));
        addChild(mask);
    }
    // Holds the panel and the duel summary at z 1, above the mask. Titles, shine and tip are
    // children of the popup itself at z 2, so they are drawn over this container and do not move
    // with it.
    _shake = ShakeContainer::createContainer();
    if (!_shake) return false;
    _shake->setContentSize(getContentSize());
    addChild(_shake, 1);

    if (!_virtual) {
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = std::bind(&BattleWinPopup::onTouchBegan, this, _1, _2);
        listener->onTouchMoved = std::bind(&BattleWinPopup::onTouchMoved, this, _1, _2);
        listener->onTouchEnded = std::bind(&BattleWinPopup::onTouchEnded, this, _1, _2);
        listener->onTouchCancelled = std::bind(&BattleWinPopup::onTouchCancelled, this, _1, _2);
        listener->setSwallowTouches(true);
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    }
    // The order matters: layout uses the sprites and the panel without null tests, and startAction
    // reads the title's position, which layout must have set by then.
    if (!initBackground() || !initItems()) return false;
    layout();
    initActions();
    startAction();
    return true;
}

bool BattleWinPopup::initBackground() {
    ResourceManager* resources = ResourceManager::getInstance();
    _shine = resources->createSprite(this, TexturesConst::BATTLEWIN_SHINE, false);
    _clearTitle = resources->createSprite(this, TexturesConst::STAGE_CLEAR, false);
    _lossTitle = resources->createSprite(this, TexturesConst::GAMEOVER_WORD, false);
    _tip = resources->createSprite(this, TexturesConst::BATTLEWIN_TIP, false);
    // Tested as a group before the first addChild, because layout and the actions use all four
    // unchecked.
    if (!_shine || !_clearTitle || !_lossTitle || !_tip) return false;
    for (eng::Sprite* sprite : {_shine, _clearTitle, _lossTitle, _tip}) addChild(sprite, 2);
    return true;
}

bool BattleWinPopup::initItems() {
    _panel = BattleDataPanel::create();
    if (!_panel) return false;
    _shake->addChild(_panel);
    return true;
}

void BattleWinPopup::layout() {
    // The shine comes first, since both titles and the panel are positioned from it.
    LayoutUtil::layoutParentTop(_shine);
    LayoutUtil::layoutParentBottom(_tip);
    LayoutUtil::layoutCenter(_clearTitle, _shine);
    LayoutUtil::layoutCenter(_lossTitle, _shine, 5.f, -15.f);
    LayoutUtil::layoutBottom(_panel, _shine, 0.f, -20.f);
}

void BattleWinPopup::initActions() {
    // One turn takes 30 seconds, which is 12 degrees a second.
    _shine->runAction(eng::RepeatForever::create(eng::RotateBy::create(30.f, 360.f)));
    // The pulse is started while the tip is still to be hidden, so onShowFinished has only to make
    // it visible once leaving is allowed.
    _tip->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeTo::create(0.8f, 26), eng::FadeTo::create(0.8f, 255))));
    _tip->setVisible(false);
}

void BattleWinPopup::startAction() {
    _lossTitle->setVisible(false);
    _shine->setVisible(false);
    if (_win) {
        _panel->setVisible(false);
        // Even a zero delay goes through the action system, so the panel starts after init has
        // returned and not in the middle of it. _infoShown keeps its initial true on this route,
        // so a won duel gets no summary and no stamp.
        runAction(eng::Sequence::create(eng::DelayTime::create(0.f), eng::CallFunc::create([this] {
                                            _panel->setVisible(true);
                                            _panel->startAction();
                                        })));
        return;
    }
    _lossTitle->setVisible(true);
    _clearTitle->setVisible(false);
    _panel->setVisible(false);
    _tip->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeTo::create(0.6f, 0), eng::FadeTo::create(0.6f, 255))));
    // Kept before the title is moved, because the slide further down needs the laid-out position
    // as its goal. Until then the title fades in while rising 50 units to the centre.
    const eng::Vec2 laidOut = _lossTitle->getPosition();
    const eng::Vec2 centre(WIDTH / 2, HEIGHT / 2);
    _lossTitle->setPosition(centre - eng::Vec2(0.f, 50.f));
    _lossTitle->setOpacity(0);
    _lossTitle->runAction(eng::Spawn::create(eng::MoveTo::create(0.8f, centre), eng::FadeTo::create(0.8f, 255)));
    // The replay scene's popup stops at the title.
    if (_virtual) return;
    if (!versus()) {
        // The delay runs alongside the 0.8 second rise, so the title rests in the centre for 1
        // second. The slide then takes 0.5 seconds, and the panel starts about 2.3 seconds after
        // the popup.
        runAction(eng::Sequence::create(eng::DelayTime::create(1.8f), eng::CallFunc::create([this, laidOut] {
                                            _lossTitle->runAction(eng::Sequence::create(
                                                eng::MoveTo::create(0.5f, laidOut), eng::CallFunc::create([this] {
                                                    _panel->setVisible(true);
                                                    _panel->startAction();
                                                })));
                                        })));
    } else {
        // Clearing _infoShown is what arms the summary branch of onTouchBegan. _infoPending
        // follows after 1.8 seconds, so an earlier touch cannot cut the title short.
        _infoShown = false;
        runAction(eng::Sequence::create(eng::DelayTime::create(1.8f),
                                        eng::CallFunc::create([this] { _infoPending = true; })));
    }
}

bool BattleWinPopup::onTouchBegan(eng::Touch*, eng::Event*) {
    // One touch does one thing: the touch that opens the summary cannot also leave. A touch that
    // comes before either is due has no effect, yet it is claimed all the same.
    if (!_infoShown && _infoPending)
        onShowBattleInfo();
    else if (_leaveAllowed)
        leave();
    return true;
}

void BattleWinPopup::onTouchMoved(eng::Touch*, eng::Event*) {}
void BattleWinPopup::onTouchEnded(eng::Touch*, eng::Event*) {}
void BattleWinPopup::onTouchCancelled(eng::Touch*, eng::Event*) {}

void BattleWinPopup::onShowBattleInfo() {
    _lossTitle->setVisible(false);
    ResourceManager::getInstance()->loadTexture(this, TexturesConst::ARCHERY_ITEMS_BG, false);
    // Boxes 0 and 1 hold the names, 2 and 3 the times. Even indexes are the player's side on the
    // left, odd ones the opponent's on the right.
    eng::Scale9Sprite* boxes[4] = {};
    const eng::Size sizes[4] = {{156.f, 40.f}, {156.f, 40.f}, {156.f, 80.f}, {156.f, 80.f}};
    for (int i = 0; i < 4; ++i) {
        boxes[i] = VigilorUtil::createScale9Sprite(TexturesConst::ARCHERY_ITEMS_BG, 32, 32, 14, 14, 14, 14);
        if (!boxes[i]) return;
        boxes[i]->setPreferredSize(sizes[i]);
        boxes[i]->setOpacity(127);
        _shake->addChild(boxes[i]);
    }
    GameStatus* status = GameStatus::getInstance();
    MainGameScene* own = status->getMainGameScene(false);
    MainGameScene* replay = status->getMainGameScene(true);
    BattleModel* model = BattleModel::getInstance();
    const eng::Color3B white(255, 255, 255);
    std::string ownName, otherName;
    if (BattleRecordModel* record = model->getBattleRecordModel()) ownName = record->getName();
    if (replay)
        if (BattleRecordModel* record = model->getBattleVirtualModel()) otherName = record->getName();
    // The game time is cut to whole seconds, so 83.9 is shown as "01 : 23". Without a scene of the
    // player's own it is "00 : 00".
    const std::string ownTime = formatTime(own ? int(own->getGameTime()) : 0);
    // The opponent's time is final only when the wall in the replay scene has fallen. Until then,
    // or without that scene, question marks stand in for it.
    const std::string otherTime = replay && replay->getVigilor() && replay->getVigilor()->isWallCrash()
                                      ? formatTime(int(replay->getGameTime()))
                                      : std::string("?? : ??");
    _names[0] = LabelManager::createLabel(ownName, 6, 24, white, false);
    _names[1] = LabelManager::createLabel(otherName, 6, 24, white, false);
    _times[0] = LabelManager::createLabel(ownTime, 0, 32, white, false);
    _times[1] = LabelManager::createLabel(otherTime, 0, 32, white, false);
    LabelEx* vs = LabelManager::createLabel("VS", 0, 32, eng::Color3B(238, 61, 11), false);
    if (!_names[0] || !_names[1] || !_times[0] || !_times[1] || !vs) return;
    vs->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
    for (eng::Node* label : {(eng::Node*)_names[0], (eng::Node*)_names[1], (eng::Node*)_times[0],
                             (eng::Node*)_times[1], (eng::Node*)vs})
        _shake->addChild(label, 2);

    // Everything hangs on the "VS" label, which stands 70 units above the panel. The time boxes
    // are set beside it, the name boxes on top of those, and the labels last, so each step needs
    // the one before.
    const eng::Rect panel = _panel->getBoundingBox();
    vs->setPosition(eng::Vec2(WIDTH / 2, panel.getMaxY() + 70.f));
    LayoutUtil::layoutLeft(boxes[2], vs, -10.f);
    LayoutUtil::layoutRight(boxes[3], vs, 10.f);
    LayoutUtil::layoutTop(boxes[0], boxes[2], 0.f, 5.f);
    LayoutUtil::layoutTop(boxes[1], boxes[3], 0.f, 5.f);
    LayoutUtil::layoutCenter(_times[0], boxes[2], 0.f, -3.f);
    LayoutUtil::layoutCenter(_times[1], boxes[3], 0.f, -3.f);
    LayoutUtil::layoutCenter(_names[0], boxes[0], 0.f, -1.f);
    LayoutUtil::layoutCenter(_names[1], boxes[1], 0.f, -1.f);

    _stamp = ResourceManager::getInstance()->createSprite(this, TexturesConst::BATTLE_WINNER, false);
    if (_stamp) {
        _stamp->setVisible(false);
        _shake->addChild(_stamp, 5);
        // The side is chosen by the controller's result and not by _win. The position set here is
        // the stamp's resting place, which onShowFinished reads and returns it to.
        if (BattleController::getInstance()->getBattleWin()) {
            _stamp->setRotation(20.f);
            LayoutUtil::layoutCenter(_stamp, boxes[2], -43.f, -22.f);
        } else {
            _stamp->setRotation(-20.f);
            LayoutUtil::layoutCenter(_stamp, boxes[3], 42.f, -22.f);
        }
    }
    _panel->setVisible(true);
    _panel->startAction();
    // From now on onTouchBegan skips the summary branch and looks at _leaveAllowed.
    _infoShown = true;
}

void BattleWinPopup::onShowFinished() {
    auto allowLeave = [this] {
        _leaveAllowed = true;
        _tip->setVisible(true);
    };
    // No stamp exists when the summary was not shown or its sprite could not be made. The exit
    // then opens at once, so the player is not held up.
    if (!versus() || !_stamp) {
        allowLeave();
        return;
    }
    const eng::Vec2 kept = _stamp->getPosition();
    _stamp->setPosition(eng::Vec2(WIDTH / 2, HEIGHT / 2));
    _stamp->setOpacity(0);
    _stamp->setVisible(true);
    _stamp->setScale(10.f);
    SoundManager::getInstance()->playEffect(SoundsConst::SEAL);
    // The stamp drops from ten times its size to its resting place in 0.3 seconds, slow at first
    // and fast at the end. The shake follows on impact, and leaving is allowed 0.5 seconds later.
    _stamp->runAction(eng::Sequence::create(
        eng::EaseExponentialIn::create(eng::Spawn::create(eng::MoveTo::create(0.3f, kept), eng::FadeTo::create(0.3f, 255),
                                                          eng::ScaleTo::create(0.3f, 1.f))),
        eng::CallFunc::create([] {
            // The scene is looked up when the stamp lands and may be gone by then, hence the test.
            if (MainGameScene* scene = GameStatus::getInstance()->getMainGameScene(false))
                scene->shakeWorld(3, ShakeContainer::SHAKE_RANDOM);
        }),
        eng::DelayTime::create(0.5f), eng::CallFunc::create(allowLeave)));
}

void BattleWinPopup::leave() {
    // A second touch during the slide must not start a second one.
    if (_left) return;
    _left = true;
    AchvController::getInstance()->endBattle();
    SceneManager* scenes = SceneManager::getInstance();
    if (versus()) {
        scenes->slideBackFromBattleScene();
    } else {
        GameDocument* doc = UserModel::getInstance()->getDoc();
        const int stage = doc ? doc->getStageId() : 0;
        const bool noThew = doc && doc->getPlayerSaver()->getThewSaver()->getCount(0) == 0;
        // The main scene is chosen when the thew count is 0, after stage 1 whatever the result,
        // and after a win on stage 6. A loss on stage 6 with a count above 0 slides back instead.
        // Without a document the stage is 0 and noThew is false, which also slides back.
        if (noThew || stage == 1 || (_win && stage == 6))
            scenes->slideToMainScene(SceneManager::TRANSITION_SLIDE_IN_L);
        else
            scenes->slideBackFromBattleScene();
    }
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_CLICK);
}

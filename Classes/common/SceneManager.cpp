/*
 * Swaps the running scene and manages what is laid over it. Every slide function ends in
 * runWithScene(), which wraps the new layer in a scene, empties both popup lists, hands the scene
 * to the director and only then replaces the retained layer and scene. Popups live in two lists: a
 * queue of normal ones, whose front is on screen, and a stack of top ones; closing goes through a
 * tagged animation that ends in the immediate removal, which also brings up the next popup or
 * takes the mask away. Overlays attach to the current scene, and delayed work runs as actions of
 * that scene so that a screen change cancels it.
 */
#include "common/SceneManager.h"

#include "Base/TouchForbiddenLayer.h"
#include "Model/GameDocument.h"
#include "Model/NewbieSaver.h"
#include "Model/UserModel.h"
#include "battle/LoadingScene.h"
#include "battle/MainGameScene.h"
#include "common/GameStatus.h"
#include "common/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "scenes/BattleScene.h"
#include "scenes/CoverScene.h"
#include "scenes/HonorScene.h"
#include "scenes/MainScene.h"
#include "ui/AchieveView.h"
#include "ui/ArcheryDialog.h"
#include "ui/QFMessageBox.h"
#include "ui/ShopDialog.h"
#include "ui/ToarstView.h"
#include "ui/TutorialDialog.h"
#include "utils/LayoutUtil.h"

using eng::Node;

namespace {
// Out of 255, so the mask dims the screen by about half.
constexpr uint8_t MASK_OPACITY = 130;
constexpr float MASK_FADE_TIME = 0.15f;
constexpr float POPUP_SHOW_TIME = 0.2f;
constexpr float POPUP_CLOSE_TIME = 0.1f;
constexpr float POPUP_START_SCALE = 0.6f;
constexpr float TOAST_FADE_TIME = 0.2f;
constexpr float TOAST_STAY_TIME = 1.f;
constexpr float HONOR_FADE_TIME = 0.3f;
constexpr float HONOR_STAY_TIME = 2.5f;

bool isTutorialSeen(int groupId) { return UserModel::getInstance()->getNewbieDoc()->getTutorialState(groupId); }
int currentStageId() { return UserModel::getInstance()->getDoc()->getStageId(); }

template <class T>
void assignRetained(T*& slot, T* value) {
    // The new value is retained before the old one is released. When both are the same object, the
    // other order could drop its last reference and destroy it before it is stored again.
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}
}  // namespace

SceneManager* SceneManager::getInstance() {
    // Never destroyed: at exit it must not outlive, or be outlived by, the
    // engine objects it refers to.
    static SceneManager* instance = new SceneManager();
    return instance;
}

SceneManager::~SceneManager() {
    assignRetained(_tutorialDlg, static_cast<TutorialDialog*>(nullptr));
    assignRetained(_currentLayer, static_cast<eng::Layer*>(nullptr));
    assignRetained(_currentScene, static_cast<eng::Scene*>(nullptr));
}

// --- screens ----------------------------------------------------------------

void SceneManager::runWithScene(eng::Layer* layer, TransitionType transition) {
    // Both checks come before anything is changed, so a refused call leaves the scene, the popups
    // and the tutorial dialog as they were.
    if (!layer) {
        // The screen could not be built: stay where we are.
        eng::log("SceneManager::runWithScene: no screen to show; the current screen stays");
        return;
    }
    if (transition != TRANSITION_SLIDE_IN_R && transition != TRANSITION_SLIDE_IN_L &&
        transition != TRANSITION_NONE) {
        eng::log("SceneManager::runWithScene: unknown transition %d; the current screen stays", transition);
        return;
    }
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);

    // The popups go with the old scene.
    _normalPopups.clear();
    _topPopups.clear();

    eng::Director* director = eng::Director::getInstance();
    if (_currentScene) {
        // Delayed calls on the old scene (a waiting tutorial, a touch-blocker
        // removal) die with it.
        _currentScene->stopAllActions();
        if (transition == TRANSITION_SLIDE_IN_R)
            director->replaceScene(eng::TransitionSlideInR::create(GameStatus::SCENE_TRANSITION_TIME, scene));
        else if (transition == TRANSITION_SLIDE_IN_L)
            director->replaceScene(eng::TransitionSlideInL::create(GameStatus::SCENE_TRANSITION_TIME, scene));
        else
            director->replaceScene(scene);
    } else if (director->getRunningScene()) {
        // A scene is running that this manager did not start, so it is replaced without animation,
        // whatever transition was asked for.
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }

    // Switched only after the director has the new scene: until here the members still hold the
    // old screen, which the code above needs to stop its actions.
    assignRetained(_currentLayer, layer);
    assignRetained(_currentScene, scene);
    // The dialog belonged to the old scene, so the reference to it is dropped as well.
    setTutorialDlg(nullptr);
    SoundManager::getInstance()->stopAllEffects();
}

void SceneManager::slideToCoverScene(TransitionType t) {
    // The cover screen is not rebuilt when it is already showing. Before the first screen the
    // layer is null, the cast gives null and the slide goes on.
    if (dynamic_cast<CoverScene*>(_currentLayer)) return;
    runWithScene(CoverScene::create(), t);
}

void SceneManager::slideToMainScene(TransitionType t) { runWithScene(MainScene::create(), t); }

void SceneManager::slideToLoadingScene(TransitionType t) { runWithScene(LoadingScene::create(), t); }

void SceneManager::slideToMainGameScene(TransitionType t) { runWithScene(MainGameScene::create(false), t); }

void SceneManager::slideToEquipScene(TransitionType t) { runWithScene(ArcheryDialog::create(0), t); }

void SceneManager::slideToEquipScene(int origin, int stage, TransitionType t) {
    // Remembered for the way back: slideBackFromEquipScene() and slideBackFromBattleScene() choose
    // their target by it. The short overload leaves the earlier origin in place.
    _equipOrigin = origin;
    _equipStage = stage;
    slideToEquipScene(t);
}

void SceneManager::slideToHonorScene(TransitionType t) { runWithScene(HonorScene::create(), t); }

void SceneManager::slideToBattleScene(TransitionType t) { runWithScene(BattleScene::create(), t); }

void SceneManager::slideToShopScene(int tab, int origin, TransitionType /*t*/) {
    _shopOrigin = origin;
    runWithScene(ShopDialog::create(tab), TRANSITION_SLIDE_IN_R);
}

// Goes by the origin that slideToShopScene() stored; a value other than 1 or 3 leaves the shop on
// screen. The equipment origin is not touched, so going back from the equipment screen afterwards
// still leads where it did before the shop was opened.
void SceneManager::slideBackFromShopScene(TransitionType /*t*/) {
    if (_shopOrigin == 3)
        runWithScene(ArcheryDialog::create(0), TRANSITION_SLIDE_IN_L);
    else if (_shopOrigin == 1)
        slideToMainScene(TRANSITION_SLIDE_IN_L);
}

void SceneManager::slideBackFromEquipScene(TransitionType t) {
    if (_equipOrigin == 0)
        slideToMainScene(t);
    else if (_equipOrigin == 1)
        slideToBattleScene(t);
}

void SceneManager::slideBackFromBattleScene() {
    // Both branches lead to the equipment screen and keep its origin, so a further step back goes
    // home for 0 and to the battle-mode screen for 1.
    if (_equipOrigin == 0)
        slideToEquipScene(0, currentStageId(), TRANSITION_SLIDE_IN_L);
    else if (_equipOrigin == 1)
        slideToEquipScene(TRANSITION_SLIDE_IN_L);
}

void SceneManager::slideToMapScene(TransitionType, int) {}

// --- popups -------------------------------------------------------------------

bool SceneManager::isClosing(Node* node) const {
    // Looks for the tag that removePopup(node) puts on its closing sequence.
    return node->getActionByTag(POPUP_CLOSE_ACTION_TAG) != nullptr;
}

void SceneManager::addPopup(Node* node, bool top) {
    if (!node) return;
    if (_normalPopups.contains(node) || _topPopups.contains(node)) {
        eng::log("SceneManager::addPopup: the popup is already open");
        return;
    }
    // Held for the length of this function: leaving its old parent could drop the node's last
    // reference. The matching release comes at the end, when a list holds it.
    node->retain();
    if (node->getParent()) node->removeFromParentAndCleanup(false);

    if (top) {
        // Everything already open sinks to 98, below the mask at 99, so only the new top popup
        // stands above it.
        for (Node* popup : _normalPopups) popup->setLocalZOrder(Z_POPUP_BEHIND);
        for (Node* popup : _topPopups) popup->setLocalZOrder(Z_POPUP_BEHIND);
        showPopup(node, true);
        _topPopups.pushBack(node);
    } else {
        // Only the first normal popup is shown here. With A open, adding B just appends it; B gets
        // its parent and its opening animation when A is removed.
        if (_normalPopups.empty()) {
            addMaskLayer(nullptr);
            showPopup(node, false);
        }
        // Behind another normal popup it waits, off screen.
        _normalPopups.pushBack(node);
    }
    node->release();
}

void SceneManager::showPopup(Node* node, bool top) {
    // Without a scene the popup stays listed but has no parent, and closing it then takes the path
    // without animation.
    if (!node || !_currentScene) return;
    _currentScene->addChild(node, top ? Z_POPUP_TOP : Z_POPUP);
    // Centring needs the parent, so the node is added first. It then grows from 0.6 to full size
    // while fading in, both within 0.2 seconds.
    LayoutUtil::layoutParentCenter(node, 0.f, 0.f);
    node->setScale(POPUP_START_SCALE);
    node->setOpacity(0);
    node->runAction(eng::Spawn::create(eng::EaseBackOut::create(eng::ScaleTo::create(POPUP_SHOW_TIME, 1.f)),
                                       eng::FadeIn::create(POPUP_SHOW_TIME)));
}

void SceneManager::removePopup(Node* node) {
    if (!node) return;
    // Which list holds the node is settled now and passed on to the final removal.
    const bool top = _topPopups.contains(node);
    if (!top && !_normalPopups.contains(node)) return;
    // A second close while the first one animates changes nothing.
    if (isClosing(node)) return;
    if (node->getParent() == nullptr) {
        // Waiting in the queue (or never shown): nothing to animate.
        removePopup(node, top);
        return;
    }
    auto* shrink = eng::EaseIn::create(
        eng::Spawn::create(eng::ScaleTo::create(POPUP_CLOSE_TIME, POPUP_START_SCALE),
                           eng::FadeOut::create(POPUP_CLOSE_TIME)),
        1.f);
    // The node runs this sequence itself and one of the lists holds a reference to it, so the
    // plain pointer in the callback is enough. The removal comes after the shrink and fade, 0.1
    // seconds in all.
    auto* close = eng::Sequence::create(shrink, eng::CallFunc::create([this, node, top]() { removePopup(node, top); }));
    close->setTag(POPUP_CLOSE_ACTION_TAG);
    node->runAction(close);
}

void SceneManager::removePopup(Node* node, bool top) {
    if (!node) return;
    // Kept alive to the end of the frame: this often runs inside the node's
    // own closing action.
    node->retain();
    node->autorelease();
    // Must be read before the erase below, which changes the front of the queue. With A and B
    // queued, removing A gives true and B is shown; removing B gives false and A stays as it is.
    const bool wasShown = top || (!_normalPopups.empty() && _normalPopups.front() == node);
    node->removeFromParentAndCleanup(true);

    if (top) {
        // A popup of a scene that is gone is in no list: nothing else to do.
        if (!_topPopups.eraseObject(node)) return;
        // The most recently added of the remaining top popups rises to 101; older ones stay at 98.
        // With no top popup left, the front normal popup returns to 100, above the mask.
        if (!_topPopups.empty())
            _topPopups.back()->setLocalZOrder(Z_POPUP_TOP);
        else if (!_normalPopups.empty())
            _normalPopups.front()->setLocalZOrder(Z_POPUP);
        else
            removeMaskLayer(nullptr);
    } else {
        if (!_normalPopups.eraseObject(node)) return;
        // While the queue still has members the mask stays up, so the screen does not flash
        // between two popups.
        if (!_normalPopups.empty()) {
            if (wasShown) showPopup(_normalPopups.front(), false);
        } else {
            removeMaskLayer(nullptr);
        }
    }
}

bool SceneManager::removeLastPopup() {
    if (_normalPopups.empty()) return false;
    // Takes the end of the queue: with A, B and C queued, C goes first, and as it was never shown
    // it goes without animation. The answer is true even if the popup is already closing.
    removePopup(_normalPopups.back());
    return true;
}

void SceneManager::showMessageBox(const std::string& text, int type, const std::function<void(QFMessageBox*)>& onOk) {
    // The box queues like any other normal popup, so it waits while another one is open. A box
    // that could not be built is ignored by addPopup().
    addPopup(QFMessageBox::create(type, text, onOk), false);
}

// --- overlays -----------------------------------------------------------------

void SceneManager::addMaskLayer(Node* parent) {
    if (!parent) parent = _currentScene;
    // The tag allows one mask per parent, so a second call neither stacks another nor restarts the
    // fade.
    if (!parent || parent->getChildByTag(MASK_LAYER_TAG)) return;
    auto* mask = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
    // Layers ignore their anchor point by default, which would put the corner, not the middle, at
    // the centred position.
    mask->setIgnoreAnchorPointForPosition(false);
    parent->addChild(mask, Z_MASK, MASK_LAYER_TAG);
    LayoutUtil::layoutParentCenter(mask, 0.f, 0.f);
    mask->runAction(eng::FadeTo::create(MASK_FADE_TIME, MASK_OPACITY));
}

void SceneManager::removeMaskLayer(Node* parent) {
    if (!parent) parent = _currentScene;
    if (!parent) return;
    if (Node* mask = parent->getChildByTag(MASK_LAYER_TAG)) parent->removeChild(mask, true);
}

void SceneManager::showToarstView(const std::string& text) {
    if (!_currentScene) return;
    ToarstView* toast = ToarstView::create(text);
    if (!toast) return;
    _currentScene->addChild(toast, Z_TOAST);
    LayoutUtil::layoutParentCenter(toast, 0.f, 0.f);
    toast->setOpacity(0);
    // On screen for 1.4 seconds (0.2 in, 1 staying, 0.2 out), then it removes itself. Toasts do
    // not queue; one shown during another lies over it.
    toast->runAction(eng::Sequence::create(eng::FadeIn::create(TOAST_FADE_TIME), eng::DelayTime::create(TOAST_STAY_TIME),
                                           eng::FadeOut::create(TOAST_FADE_TIME), eng::RemoveSelf::create(true)));
}

void SceneManager::showHonor(int achvId) {
    if (!_currentScene) return;
    AchieveView* banner = AchieveView::create(achvId);
    if (!banner) return;
    _currentScene->addChild(banner, Z_HONOR);
    LayoutUtil::layoutParentTop(banner, 0.f, 0.f);
    banner->setOpacity(0);
    // Same course as the toast but slower: 0.3 + 2.5 + 0.3 = 3.1 seconds.
    banner->runAction(eng::Sequence::create(eng::FadeIn::create(HONOR_FADE_TIME), eng::DelayTime::create(HONOR_STAY_TIME),
                                            eng::FadeOut::create(HONOR_FADE_TIME), eng::RemoveSelf::create(true)));
}

void SceneManager::addTouchForbiddenLayer(float seconds) {
    if (!_currentScene) return;
    TouchForbiddenLayer* blocker = TouchForbiddenLayer::create();
    if (!blocker) return;
    _currentScene->addChild(blocker, Z_TOUCH_FORBIDDEN, TOUCH_FORBIDDEN_TAG);
    eng::Scene* scene = _currentScene;
    // The wait runs on the scene itself, so the captured scene is alive whenever the callback
    // fires. The blocker is looked up again by tag, because removeTouchForbiddenLayer() may have
    // taken it off earlier.
    scene->runAction(eng::Sequence::create(eng::DelayTime::create(seconds), eng::CallFunc::create([scene]() {
                                               if (Node* child = scene->getChildByTag(TOUCH_FORBIDDEN_TAG))
                                                   scene->removeChild(child, true);
                                           })));
}

void SceneManager::removeTouchForbiddenLayer() {
    if (!_currentScene) return;
    Node* child = _currentScene->getChildByTag(TOUCH_FORBIDDEN_TAG);
    // The cast gives null both for a missing child and for a child of another class that carries
    // the same tag, and neither is removed.
    if (dynamic_cast<TouchForbiddenLayer*>(child)) _currentScene->removeChild(child, true);
}

// --- tutorial -----------------------------------------------------------------

void SceneManager::showTutorial(int groupId, const std::vector<Node*>& focusNodes, float delay) {
    // Checked when the call is made and not again after the delay.
    if (isTutorialSeen(groupId)) return;
    if (!_currentScene) {
        eng::log("SceneManager::showTutorial: no screen to show tutorial %d on", groupId);
        return;
    }
    // The focus nodes are kept alive while the delay runs.
    eng::RefVector<Node*> kept;
    for (Node* node : focusNodes)
        if (node) kept.pushBack(node);
    eng::Scene* scene = _currentScene;
    // Runs after the delay as an action of the scene that was current at the call. runWithScene()
    // stops that scene's actions, so a tutorial still waiting never appears on a later screen. The
    // captured list holds the focus nodes until then.
    auto show = [this, scene, groupId, kept]() {
        std::vector<Node*> nodes(kept.begin(), kept.end());
        TutorialDialog* dialog = TutorialDialog::create(groupId, nodes);
        if (!dialog) {
            eng::log("SceneManager::showTutorial: tutorial %d could not be built", groupId);
            return;
        }
        auto* battle = dynamic_cast<MainGameScene*>(_currentLayer);
        // The battle is paused only once the dialog exists; a dialog that could not be built
        // returns above and leaves the game running. The dialog's callback resumes it.
        if (battle) battle->pauseGame(false, false);
        scene->addChild(dialog, Z_TUTORIAL);
        LayoutUtil::layoutParentCenter(dialog, 0.f, 0.f);
        if (battle) dialog->setCallback([battle](TutorialDialog*) { battle->resumeGame(); });
        setTutorialDlg(dialog);
    };
    scene->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create(show)));
}

// Holds one reference to the dialog; nullptr lets it go.
void SceneManager::setTutorialDlg(TutorialDialog* dialog) { assignRetained(_tutorialDlg, dialog); }

#pragma once
// The one place where the running screen changes and where popups, the
// dimming mask, toasts, the achievement banner, the tutorial dialog and the
// touch blocker are put on screen. Every screen is a layer wrapped here in a
// fresh engine scene.
//
// Layering on the current scene (z-order, tag):
//   older popups while a top popup is open  98
//   dimming mask                            99, tag MASK_LAYER_TAG
//   shown normal popup                     100
//   top popups                             101
//   tutorial dialog                        102
//   toast                                  150
//   achievement banner                     190
//   touch blocker                          200, tag TOUCH_FORBIDDEN_TAG
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefContainers.h"

namespace eng {
class Layer;
class Node;
class Scene;
}  // namespace eng

class QFMessageBox;
class TutorialDialog;

// 0: the new scene slides in from the right; 1: from the left; 2: plain
// replacement without animation.
using TransitionType = int;

class SceneManager {
public:
    static constexpr TransitionType TRANSITION_SLIDE_IN_R = 0;
    static constexpr TransitionType TRANSITION_SLIDE_IN_L = 1;
    static constexpr TransitionType TRANSITION_NONE = 2;

    static constexpr int Z_POPUP_BEHIND = 98;
    static constexpr int Z_MASK = 99;
    static constexpr int Z_POPUP = 100;
    static constexpr int Z_POPUP_TOP = 101;
    static constexpr int Z_TUTORIAL = 102;
    static constexpr int Z_TOAST = 150;
    static constexpr int Z_HONOR = 190;
    static constexpr int Z_TOUCH_FORBIDDEN = 200;
    static constexpr int MASK_LAYER_TAG = 1;
    static constexpr int TOUCH_FORBIDDEN_TAG = 2;
    // Tag of the closing animation a popup runs before it is removed.
    static constexpr int POPUP_CLOSE_ACTION_TAG = 0x5ce1;

    static SceneManager* getInstance();
    virtual ~SceneManager();

    // Wraps the layer in a new scene and makes it the current screen.
    void runWithScene(eng::Layer* layer, TransitionType transition);
    // The screen layer run last (nullptr before the first).
    eng::Layer* getCurrentLayer() const { return _currentLayer; }

    void slideToCoverScene(TransitionType t);
    void slideToMainScene(TransitionType t);
    void slideToLoadingScene(TransitionType t);
    void slideToMainGameScene(TransitionType t);
    void slideToEquipScene(TransitionType t);
    // origin: 0 home screen, 1 battle-mode screen.
    void slideToEquipScene(int origin, int stage, TransitionType t);
    void slideToHonorScene(TransitionType t);
    void slideToBattleScene(TransitionType t);
    // origin: 1 home screen, 3 equipment screen. Always slides in from the
    // right.
    void slideToShopScene(int tab, int origin, TransitionType t);
    // Always slides in from the left.
    void slideBackFromShopScene(TransitionType t);
    void slideBackFromEquipScene(TransitionType t);
    void slideBackFromBattleScene();
    void slideToMapScene(TransitionType t, int n);

    // Popups. A normal popup joins a queue of which only the first is on
    // screen, with the dimming mask under it; a top popup is shown at once
    // over everything and pushes the others to z-order 98.
    void addPopup(eng::Node* node, bool top);
    // Animated close; nothing for a node in neither list or already closing.
    void removePopup(eng::Node* node);
    // Immediate removal.
    void removePopup(eng::Node* node, bool top);
    // Starts closing the last normal popup; false when there is none.
    bool removeLastPopup();
    void showPopup(eng::Node* node, bool top);

    void showMessageBox(const std::string& text, int type, const std::function<void(QFMessageBox*)>& onOk);
    void showToarstView(const std::string& text);
    void showHonor(int achvId);
    void addTouchForbiddenLayer(float seconds);
    void removeTouchForbiddenLayer();
    // nullptr: the current scene.
    void addMaskLayer(eng::Node* parent = nullptr);
    void removeMaskLayer(eng::Node* parent = nullptr);
    void showTutorial(int groupId, const std::vector<eng::Node*>& focusNodes, float delay);
    virtual TutorialDialog* getTutorialDlg() const { return _tutorialDlg; }
    virtual void setTutorialDlg(TutorialDialog* dialog);

private:
    SceneManager() = default;
    bool isClosing(eng::Node* node) const;

    eng::Scene* _currentScene = nullptr;  // retained
    eng::Layer* _currentLayer = nullptr;  // retained
    eng::RefVector<eng::Node*> _normalPopups;
    eng::RefVector<eng::Node*> _topPopups;
    int _equipStage = 0;
    int _equipOrigin = 0;
    int _shopOrigin = 0;
    TutorialDialog* _tutorialDlg = nullptr;  // retained
};

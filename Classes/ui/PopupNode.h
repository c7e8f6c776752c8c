#pragma once
// The base of modal popups: while it is in the tree it claims every touch
// that no widget inside it claimed, so nothing under it reacts. Opened with
// SceneManager::addPopup and closed with SceneManager::removePopup.
//
// The closing flag goes true when the popup starts to close itself; its
// handlers check isRemoved() first and do nothing afterwards, because the
// popup stays on screen for its closing animation.
#include "engine/scene/Node.h"

namespace eng {
class Event;
}

class PopupNode : public eng::Node {
public:
    bool init() override;

    // A hook that nothing calls.
    virtual void onClosePopup();
    virtual bool isRemoved() const { return _isRemoved; }
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);

protected:
    PopupNode() = default;
    // Gives back the textures registered with the popup as owner.
    ~PopupNode() override;

    bool _isRemoved = false;
};

#pragma once
// An invisible node that takes every touch while a screen settles: its
// one-at-a-time listener, ordered with the scene graph, swallows every touch
// that begins while it is on screen.
#include "engine/scene/Node.h"

namespace eng {
class Event;
}

class TouchForbiddenLayer : public eng::Node {
public:
    static TouchForbiddenLayer* create();
    bool init() override;

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);

protected:
    TouchForbiddenLayer() = default;
    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
};

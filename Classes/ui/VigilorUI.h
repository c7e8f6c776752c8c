#pragma once
// The base of every full-screen menu layer: one build sequence
// (initBackground, initButtons, initItems, initLabels, then layout), the
// common frame (background with a top and a bottom bar, and a design-height
// content node for the screen's widgets), touch swallowing, modal stacking
// of nested menu layers and the back key.
//
// Nesting: adding a VigilorUI to another pauses the listeners of the parent
// and all its descendants first, so only the child reacts; the child's
// removeFromParentAndCleanup resumes them (the parent's removeChild does
// not).
#include "engine/event/Event.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

namespace eng {
class Sprite;
}

class VigilorUI : public eng::Layer {
public:
    void addChild(eng::Node* child) override;
    void addChild(eng::Node* child, int localZOrder) override;
    void addChild(eng::Node* child, int localZOrder, int tag) override;
    using eng::Layer::addChild;
    void removeFromParentAndCleanup(bool cleanup) override;

    // A false from a build step ends the sequence there (no listeners, no
    // layout); the layer still counts as built.
    bool init() override;

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    virtual void onKeyReleased(eng::KeyCode code, eng::Event* event);

    virtual bool initBackground();
    virtual bool initButtons();
    virtual bool initLabels();
    virtual bool initItems();
    virtual void layout();
    // What the back key does when no normal popup is open.
    virtual void onBackCallback();

protected:
    VigilorUI() = default;
    ~VigilorUI() override;

    // The screens' common back button, calling onBackCallback; a touch scale
    // above 1 widens where it reacts. nullptr when a picture does not load.
    eng::MenuItemSprite* createBackButton(float touchScale = 1.f);
    // The screens' refresh button, its picture shining over and over.
    // nullptr when the picture does not load.
    eng::MenuItemSprite* createRefreshButton(const eng::MenuItem::Callback& callback);

    eng::Sprite* _background = nullptr;
    eng::Sprite* _topBar = nullptr;
    eng::Sprite* _bottomBar = nullptr;
    eng::Node* _contentNode = nullptr;
};

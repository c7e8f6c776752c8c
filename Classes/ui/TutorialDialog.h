#pragma once
// The tutorial dialog of one tutorial group: the group's "tutorial" rows as
// steps, in id order. It dims the screen except for a hole around the node
// the player must use (the focus nodes, in step order; a reference is kept to
// each), frames and points at it, and types each step's text into a box; the
// player's taps advance. A step may be held until the screen owning the next
// focus node calls active(). After the last step the callback runs, the
// dialog removes itself and leaves SceneManager's tutorial slot.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefContainers.h"
#include "engine/event/Event.h"
#include "engine/scene/Node.h"

namespace eng {
class ClippingNode;
class LayerColor;
class Sprite;
}  // namespace eng
class LabelEx;
class TutorialConfigItem;

class TutorialDialog : public eng::Node {
public:
    using Callback = std::function<void(TutorialDialog*)>;

    // Text box kinds ("frame_type").
    static constexpr int FRAME_NONE = 0;
    static constexpr int FRAME_BAR = 1;
    static constexpr int FRAME_BOX = 2;
    // Bytes typed per second (at least one a frame).
    static constexpr float TYPING_RATE = 100.f;
    // The group whose hole passes drags on to the battle scene (and shows the hand).
    static constexpr int DRAG_GROUP = 3;
    // The group whose passed taps go straight to the battle scene.
    static constexpr int BATTLE_TAP_GROUP = 11;

    static TutorialDialog* create(int groupId, const std::vector<eng::Node*>& focusNodes);
    ~TutorialDialog() override;
    using eng::Node::init;
    virtual bool init(int groupId, const std::vector<eng::Node*>& focusNodes);
    virtual void initBackground();
    virtual void initData(int groupId);
    virtual void initEvents();
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    virtual int getGroupId() const { return _groupId; }
    virtual const eng::RefVector<eng::Node*>& getFocusNodes() const { return _focusNodes; }
    // Screens owning a held step's nodes append them here before active().
    eng::RefVector<eng::Node*>& getFocusNodes() { return _focusNodes; }
    virtual void setFocusNodes(const eng::RefVector<eng::Node*>& nodes) { _focusNodes = nodes; }

    // Replaces what the dialog calls after its last step.
    void setCallback(const Callback& callback) { _callback = callback; }
    // Resumes a held step after `delay` seconds of game time.
    void active(float delay);
    // Shows the step at the step index (or ends the group past the last one).
    void step();
    // A tap's move to the next step, unless the group holds there.
    void process();
    // The next focus node's box in the dialog's space, measured from its
    // centre; empty when no focus node is left. Uses up one focus node.
    eng::Rect getNodeFocus();
    // Where the next focus node is taken from (screens insert theirs here).
    int getFocusIndex() const { return _focusIndex; }
    // The drag demonstration of the drag group.
    void showHand();

    void onEnter() override;
    void update(float dt) override;

    // For tests and screens.
    const std::vector<TutorialConfigItem*>& getSteps() const { return _steps; }
    int getStepIndex() const { return _stepIndex; }
    const std::string& getText() const { return _text; }
    size_t getTypedCount() const { return _typedCount; }
    bool isInputBlocked() const { return _inputBlocked; }
    // The hole in the clipping node's space (empty when there is none).
    const eng::Rect& getHole() const { return _hole; }
    eng::Node* getTextBox() const { return _textBox; }
    LabelEx* getLabel() const { return _label; }

protected:
    TutorialDialog() = default;
    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    void setHole(const eng::Rect& rect);
    void hold();
    void passTapOn(const eng::Touch& touch);
    void finish();
    void layoutLabel();

    int _groupId = 0;
    eng::RefVector<eng::Node*> _focusNodes;
    std::vector<TutorialConfigItem*> _steps;  // the table's rows
    int _stepIndex = 0;
    int _focusIndex = 0;
    std::string _text;
    size_t _typedCount = 0;

    eng::ClippingNode* _clipper = nullptr;
    eng::LayerColor* _stencil = nullptr;
    eng::LayerColor* _dimLayer = nullptr;
    eng::Node* _highlight = nullptr;
    eng::Sprite* _actor = nullptr;
    eng::Sprite* _hand = nullptr;
    eng::Sprite* _arrow = nullptr;
    eng::Node* _textBox = nullptr;
    eng::ClippingNode* _textClipper = nullptr;  // the box's picture, cut to _textClip
    eng::LayerColor* _textClip = nullptr;
    eng::Node* _textFrame = nullptr;
    eng::Node* _textPanel = nullptr;
    LabelEx* _label = nullptr;

    eng::Rect _hole;
    bool _inputBlocked = false;
    bool _pointing = false;
    bool _touchEnabled = true;
    bool _passThrough = false;
    bool _finished = false;
    eng::Vec2 _dragStart;
    eng::Touch _passedTouch;
    Callback _callback;
};

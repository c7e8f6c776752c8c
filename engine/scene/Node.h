#pragma once
// The scene-graph node: children ordered by z then order of insertion, a
// parent link, an affine transform (position, anchor, scale, rotation in
// degrees clockwise), visibility, opacity and colour with optional cascading,
// per-node updates and timers (through the Scheduler), actions (through the
// ActionManager) and event listeners (through the EventDispatcher).
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefContainers.h"

namespace eng {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
struct Touch;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // Nodes come from a pool of their own (SmallObjectPool): a scene's nodes
    // lie together, apart from their actions, so a visit reads dense memory.
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size) noexcept;
    // An over-aligned subclass goes to the heap.
    static void* operator new(size_t size, std::align_val_t al) { return ::operator new(size, al); }
    static void operator delete(void* p, size_t size, std::align_val_t al) noexcept { ::operator delete(p, size, al); }

    // --- tree -------------------------------------------------------------
    // Children are kept sorted by local z order; among equal z, by order of
    // insertion (a reorder counts as a new insertion). Adding a child to a
    // running node runs its onEnter (and onEnterTransitionDidFinish) at once.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Removal with clean-up stops the actions, scheduled updates/timers and
    // event listeners of the whole removed subtree.
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void removeFromParent();  // with clean-up
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);

    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In drawing order (ascending z, then insertion).
    const RefVector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    // The scene this node is in, or nullptr.
    Scene* getScene() const;

    void setLocalZOrder(int z);  // reorders in the parent
    int getLocalZOrder() const { return _localZOrder; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    // Insertion counter used to keep equal-z children stable.
    uint64_t getOrderOfArrival() const { return _orderOfArrival; }

    // --- geometry ---------------------------------------------------------
    // Virtual: a game node may follow its own moves (a monster's shadow and
    // depth order do).
    virtual void setPosition(const Vec2& p) {
        _position = p;
        markPositionDirty();
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    // Anchor in content-size units; (0,0) bottom-left, (1,1) top-right.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // When ignored, the position places the bottom-left corner whatever the
    // anchor (layers and scenes ignore it).
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return _contentSize; }
    virtual void setScale(float s);
    void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScale() const;  // scale x; meaningful when x == y
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }

    // Rectangle of the content in the parent's space.
    virtual Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // --- opacity and colour ----------------------------------------------
    // Displayed values multiply the parent's displayed value into the own one
    // when the parent cascades.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }

    // --- user data --------------------------------------------------------
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    void setUserObject(Ref* object);  // retained
    Ref* getUserObject() const { return _userObject; }

    // --- lifecycle --------------------------------------------------------
    // onEnter: the node enters a running scene (children after the parent).
    // onEnterTransitionDidFinish: the scene's entry transition finished.
    // onExitTransitionDidStart: the scene starts leaving.
    // onExit: the node leaves the running scene. Overrides call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, timers, updates and listeners of this node and its
    // descendants.
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // --- scheduling -------------------------------------------------------
    // The per-frame update calls update(dt). Scheduled while the node is not
    // running, it stays paused until the node enters a running scene or
    // resume() is called.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Timers, by key. interval 0 fires every frame; repeat is the number of
    // extra firings (REPEAT_FOREVER for no end).
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Pauses/resumes this node's updates, timers, actions and event
    // listeners (not its children's).
    virtual void pause();
    virtual void resume();

    // --- actions ----------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- drawing ----------------------------------------------------------
    // Visits in drawing order: children with z < 0, the node itself, the
    // rest. Invisible nodes are skipped with their subtree.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform);
    // Draws the node's own content; the base draws nothing.
    virtual void draw(Renderer* renderer, const AffineTransform& worldTransform);
    // Appends this node and its descendants in the order visit draws them
    // (invisible ones included); the event dispatcher orders scene-graph
    // listeners by it. A transition lists the scenes it shows.
    virtual void appendInDrawingOrder(std::vector<Node*>& out);

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

protected:
    Node();
    void sortAllChildren();
    virtual void insertChild(Node* child, int z);
    // Logs and answers false for no child, a child with a parent, or this
    // node or one of its ancestors.
    bool canAdopt(const Node* child) const;
    void detachChild(Node* child, size_t index, bool cleanup);
    // The whole local transform changed (rotation, scale, anchor, size).
    void markTransformDirty() { _transformDirty = _rotationScaleDirty = _worldDirty = _worldRotationScaleDirty = true; }
    // Only the position changed: the translation follows it alone.
    void markPositionDirty() { _transformDirty = _worldDirty = true; }
    // The world transform for this visit: recomputed only when the local
    // transform changed or the parent's differs from the last visit's.
    const AffineTransform& worldTransformFor(const AffineTransform& parentTransform);
    // The node-to-parent transform, brought up to date.
    const AffineTransform& localTransform() const;
    // The translation of the local transform, from the position and
    // _anchorShift (which must be up to date); clears _transformDirty.
    void setLocalTranslation() const;
    // Asks for the lines a visit reads: the node's own (tree, flags,
    // transforms) and the first of a subclass's fields (what a draw reads,
    // like a sprite's texture and rect).
    void prefetchForVisit() const;

    // What every visit and every move reads comes first, in as few cache
    // lines as it fits: a frame touches these for each node.
    Node* _parent = nullptr;
    RefVector<Node*> _children;
    Vec2 _position;
    int _localZOrder = 0;
    bool _visible = true;
    bool _ignoreAnchorPointForPosition = false;
    // Local transform cache: _transformDirty covers it all; the rotation and
    // scale part (a, b, c, d) and _anchorShift are recomputed only when
    // _rotationScaleDirty (set by all but a move).
    mutable bool _transformDirty = true;
    // World transform of the last visit and the parent transform it was
    // made from; _worldDirty (all of it) and _worldRotationScaleDirty (its
    // a, b, c, d) are cleared only by a visit.
    bool _worldDirty = true;
    mutable bool _rotationScaleDirty = true;
    bool _worldRotationScaleDirty = true;
    // Where the rotated and scaled anchor lies: the translation is the
    // position less this.
    mutable Vec2 _anchorShift;
    mutable AffineTransform _transform;
    AffineTransform _worldTransform;
    AffineTransform _worldParentTransform;
    // Read only when more than the position changed.
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    float _rotation = 0.f;

    bool _reorderChildDirty = false;
    uint64_t _orderOfArrival = 0;
    int _tag = INVALID_TAG;
    std::string _name;

    uint8_t _realOpacity = 255;
    uint8_t _displayedOpacity = 255;
    Color3B _realColor = Color3B::WHITE;
    Color3B _displayedColor = Color3B::WHITE;
    bool _cascadeOpacityEnabled = false;
    bool _cascadeColorEnabled = false;

    void* _userData = nullptr;
    Ref* _userObject = nullptr;
    bool _running = false;
    // Set by onEnterTransitionDidFinish, cleared by onEnter: a child added
    // to a running node gets that hook at once only when it already ran.
    bool _transitionFinished = false;
    // What pause()/resume() last set; a new node counts as paused until it
    // enters a running scene or is resumed. New updates, timers and actions
    // start in this state.
    bool _paused = true;
};

}  // namespace eng

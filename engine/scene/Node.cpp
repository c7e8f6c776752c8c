/*
 * Implements the scene tree: parent and child links, cached transforms, inherited opacity and
 * colour, lifecycle hooks and drawing. Setters store a value and mark the transform dirty; the
 * matrices are worked out when visit or a conversion asks for them, whereas displayed opacity and
 * colour are pushed down the tree at once. Children stay sorted by z and then by arrival, which
 * visit relies on to draw negative z behind the node and the rest in front. Timers, actions and
 * listeners live in the Director's services under the node's address, so entering, exiting,
 * cleaning up and destroying a node must keep those services in step. Hooks may change the tree,
 * so the lifecycle walks run over copies of the child list and check the parent again where it
 * matters.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/SmallObjectPool.h"
#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace eng {

namespace {
// One counter for the whole process: arrival order only has to grow.
uint64_t g_nextArrival = 0;

// cos/sin of a clockwise rotation, exact for multiples of 90 degrees so that
// right-angle turns leave no rounding residue in positions.
void rotationCosSin(float degrees, float& c, float& s) {
    // Brings the angle into 0 to 360 so that equal turns reach the same exact case: 450 becomes
    // 90, and -90 stays -90 here and becomes 270 on the next line.
    double d = std::fmod(static_cast<double>(degrees), 360.0);
    if (d < 0) d += 360.0;
    if (d == 0.0) {
        c = 1.f;
        s = 0.f;
    } else if (d == 90.0) {
        c = 0.f;
        s = -1.f;
    } else if (d == 180.0) {
        c = -1.f;
        s = 0.f;
    } else if (d == 270.0) {
        c = 0.f;
        s = 1.f;
    } else {
        // Clockwise in degrees is counter-clockwise by the negated angle.
        double r = -d * 3.14159265358979323846 / 180.0;
        c = static_cast<float>(std::cos(r));
        s = static_cast<float>(std::sin(r));
    }
}

// A wide scene's walk waits on fetching each child: the children this many
// places ahead are asked for early.
constexpr size_t kVisitAhead = 8;

// Treats 255 as one: 255 leaves the other value unchanged, and 128 with 128 gives 16384 / 255, cut
// down to 64. The product is formed in unsigned, so it cannot overflow a byte before the division.
uint8_t mul255(uint8_t a, uint8_t b) { return static_cast<uint8_t>(unsigned(a) * unsigned(b) / 255u); }
}  // namespace

// Subclasses that do not declare their own operator new come here too, with their own larger size,
// so size need not equal sizeof(Node).
void* Node::operator new(size_t size) { return SmallObjectPool::of<Node>().allocate(size); }

void Node::operator delete(void* p, size_t size) noexcept { SmallObjectPool::of<Node>().deallocate(p, size); }

Node::Node() = default;

Node* Node::create() {
    Node* node = new Node();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool Node::init() { return true; }

Node::~Node() {
    // A child can outlive this node through another reference, so its parent pointer is cleared
    // before the list lets go of it.
    for (Node* child : _children) child->_parent = nullptr;
    _children.clear();
    if (_userObject) {
        _userObject->release();
        _userObject = nullptr;
    }
    // Nothing may call back into a destroyed node: drop whatever still names
    // it (normally clean-up already did).
    Director* director = Director::getInstance();
    // The services are checked for null because a node may be destroyed when the Director does not
    // have them.
    if (Scheduler* s = director->getScheduler()) {
        s->unscheduleAllForTarget(this);
        s->resumeTarget(this);  // forgets the paused mark too
    }
    if (ActionManager* a = director->getActionManager()) {
        a->removeAllActionsFromTarget(this);
        a->resumeTarget(this);  // forgets the pause mark too
    }
    if (EventDispatcher* e = director->getEventDispatcher()) e->removeEventListenersForTarget(this);
}

// --- tree -----------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node::addChild: no child given");
        return;
    }
    // Passes the child's present tag, so this overload leaves it as it was.
    addChild(child, localZOrder, child->_tag);
}

bool Node::canAdopt(const Node* child) const {
    if (!child) {
        log("Node::addChild: no child given");
        return false;
    }
    if (child->_parent) {
        log("Node::addChild: the child already has a parent");
        return false;
    }
    // The walk starts at this node itself, so adding a node to itself is refused as well. A loop
    // in the tree would make the walks up to the root and down through the children endless.
    for (const Node* n = this; n; n = n->_parent) {
        if (n == child) {
            log("Node::addChild: a node cannot become its own descendant");
            return false;
        }
    }
    return true;
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Checked before the tag is written, so a refused child keeps its old tag; insertChild checks
    // again for itself.
    if (!canAdopt(child)) return;
    child->_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!canAdopt(child)) return;
    child->_name = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    if (!canAdopt(child)) return;
    child->_localZOrder = z;
    child->_orderOfArrival = ++g_nextArrival;
    // Sorted at once: after every child whose z is not greater.
    auto& data = _children.data();
    // With children at z 0, 0, 1, a new child at z 0 goes to index 2, after its equals and before
    // the 1. The binary search needs the list to be sorted already.
    auto it = std::upper_bound(data.begin(), data.end(), z,
                               [](int zz, const Node* n) { return zz < n->_localZOrder; });
    _children.insert(static_cast<size_t>(it - data.begin()), child);
    child->_parent = this;
    child->markTransformDirty();
    // A child that was set up outside the tree takes on this node's opacity and colour here; 255
    // and white stand for no influence when cascading is off.
    child->updateDisplayedOpacity(_cascadeOpacityEnabled ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColorEnabled ? _displayedColor : Color3B::WHITE);

    if (_running) {
        // The hooks come last, when the child is linked, placed and coloured. A child added while
        // a transition is still running gets its second hook later, when this node's own
        // onEnterTransitionDidFinish walks the children.
        child->onEnter();
        if (_transitionFinished) child->onEnterTransitionDidFinish();
    }
}

void Node::sortAllChildren() {
    std::vector<Node*> sorted = _children.data();
    std::stable_sort(sorted.begin(), sorted.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    // The sorted list is built beside the old one and swapped in, so the children are held by one
    // list or the other throughout.
    RefVector<Node*> next;
    for (Node* n : sorted) next.pushBack(n);
    _children.swap(next);
    _reorderChildDirty = false;
}

void Node::reorderChild(Node* child, int localZOrder) {
    long index = child ? _children.getIndex(child) : -1;
    if (index < 0) {
        log("Node::reorderChild: not a child of this node");
        return;
    }
    // Covers the gap between erase and insert, when the child is in no list of this node.
    child->retain();
    _children.erase(static_cast<size_t>(index));
    child->_localZOrder = localZOrder;
    // A fresh arrival number puts the child after siblings with the same z, matching where
    // upper_bound inserts it.
    child->_orderOfArrival = ++g_nextArrival;
    auto& data = _children.data();
    auto it = std::upper_bound(data.begin(), data.end(), localZOrder,
                               [](int zz, const Node* n) { return zz < n->_localZOrder; });
    _children.insert(static_cast<size_t>(it - data.begin()), child);
    child->release();
}

void Node::setLocalZOrder(int z) {
    // Setting the same z again keeps the node's place among its equals; reorderChild would move it
    // behind them.
    if (z == _localZOrder) return;
    if (_parent) {
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // Keep it alive through its hooks even if they drop other references.
    child->retain();
    // The exit hooks run while the child is still linked, so they can reach the parent and the
    // scene.
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child keeps its actions, timers and listeners, held by the pause in
    // onExit, and they go on if it is added to a running node again.
    if (cleanup) child->cleanup();
    // A hook may already have moved the child.
    if (child->_parent == this) {
        // The hooks may have added or removed siblings, so the index passed in can be stale and is
        // looked up again.
        long at = _children.getIndex(child);
        if (at >= 0) index = static_cast<size_t>(at);
        child->_parent = nullptr;
        if (at >= 0) _children.erase(index);
        // Without a parent, the displayed values go back to the child's own.
        child->updateDisplayedOpacity(255);
        child->updateDisplayedColor(Color3B::WHITE);
    }
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    long index = _children.getIndex(child);
    if (index < 0) return;
    detachChild(child, static_cast<size_t>(index), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (!child) {
        log("Node::removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    Node* child = getChildByName(name);
    if (!child) {
        log("Node::removeChildByName: no child named \"%s\"", name.c_str());
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The copy keeps the walk steady while hooks and erasures change the real list. A child that a
    // hook adds meanwhile is not in the copy and stays.
    RefVector<Node*> old = _children;
    for (Node* child : old) {
        // An earlier sibling's hook may already have removed or moved this one.
        if (child->_parent != this) continue;
        if (_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        if (child->_parent == this) {
            child->_parent = nullptr;
            _children.eraseObject(child);
            child->updateDisplayedOpacity(255);
            child->updateDisplayedColor(Color3B::WHITE);
        }
    }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // INVALID_TAG is the mark for no tag, so it must not match the untagged children.
    if (tag == INVALID_TAG) return nullptr;
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* child : _children)
        if (child->_name == name) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->_parent) root = root->_parent;
    // Null when the topmost node is not a Scene, as in a subtree that has not been added to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// --- geometry -------------------------------------------------------------

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
    markTransformDirty();
}

void Node::setScale(float s) { setScale(s, s); }

void Node::setScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
}

void Node::setScaleX(float sx) {
    _scaleX = sx;
    markTransformDirty();
}

void Node::setScaleY(float sy) {
    _scaleY = sy;
    markTransformDirty();
}

float Node::getScale() const { return _scaleX; }

void Node::setRotation(float degrees) {
    _rotation = degrees;
    markTransformDirty();
}

void Node::setVisible(bool visible) { _visible = visible; }

const AffineTransform& Node::localTransform() const {
    if (_transformDirty) {
        // The matrix and the anchor's shift depend on rotation, scale, anchor and size but not on
        // position, so a plain move skips the trigonometry. For a 100x50 node with a middle
        // anchor, scale 2 and no rotation, a and d are 2 and the shift is (100, 50).
        if (_rotationScaleDirty) {
            float c, s;
            rotationCosSin(_rotation, c, s);
            _transform.a = c * _scaleX;
            _transform.b = s * _scaleX;
            _transform.c = -s * _scaleY;
            _transform.d = c * _scaleY;
            const Vec2 anchor = getAnchorPointInPoints();
            _anchorShift.x = _transform.a * anchor.x + _transform.c * anchor.y;
            _anchorShift.y = _transform.b * anchor.x + _transform.d * anchor.y;
            _rotationScaleDirty = false;
        }
        setLocalTranslation();
    }
    return _transform;
}

void Node::setLocalTranslation() const {
    // With the shift (100, 50) and position (200, 100), tx is 100 and ty is 50, and the anchor
    // (50, 25) lands at 2 * 50 + 100 = 200 and 2 * 25 + 50 = 100. When the anchor is ignored for
    // position, its unscaled offset is added first, so at scale 1 without rotation the bottom-left
    // corner sits on the position.
    float x = _position.x, y = _position.y;
    if (_ignoreAnchorPointForPosition) {
        x += _anchorPoint.x * _contentSize.width;
        y += _anchorPoint.y * _contentSize.height;
    }
    // Translate so that the anchor lands on (x, y).
    _transform.tx = x - _anchorShift.x;
    _transform.ty = y - _anchorShift.y;
    _transformDirty = false;
}

AffineTransform Node::getNodeToParentTransform() const { return localTransform(); }

const AffineTransform& Node::worldTransformFor(const AffineTransform& parent) {
    // Bitwise, so that a cached product is exactly what a new one would be.
    const bool parentChanged = std::memcmp(&parent, &_worldParentTransform, sizeof(AffineTransform)) != 0;
    if (!parentChanged && !_worldRotationScaleDirty) {
        // Nothing changed, or a move alone (a local rotation or scale change
        // marks the world's too): at most the translations, as
        // localTransform() and the full product below compute them.
        if (_worldDirty) {
            // The anchor shift is still valid on this path, so the translation is all that has to
            // be worked out again.
            if (_transformDirty) setLocalTranslation();
            const AffineTransform& local = _transform;
            _worldTransform.tx = parent.a * local.tx + parent.c * local.ty + parent.tx;
            _worldTransform.ty = parent.b * local.tx + parent.d * local.ty + parent.ty;
            _worldDirty = false;
        }
        return _worldTransform;
    }
    // parent.concat(local), written into the cache field by field.
    const AffineTransform& local = localTransform();
    AffineTransform& w = _worldTransform;
    if (parentChanged || _worldRotationScaleDirty) {
        w.a = parent.a * local.a + parent.c * local.b;
        w.b = parent.b * local.a + parent.d * local.b;
        w.c = parent.a * local.c + parent.c * local.d;
        w.d = parent.b * local.c + parent.d * local.d;
        // Remembered as the key of the cache for the next call.
        _worldParentTransform = parent;
        _worldRotationScaleDirty = false;
    }
    w.tx = parent.a * local.tx + parent.c * local.ty + parent.tx;
    w.ty = parent.b * local.tx + parent.d * local.ty + parent.ty;
    _worldDirty = false;
    return _worldTransform;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const {
    // Builds the product from the local matrices up to the root rather than reading the world
    // cache, so it reflects setters called since the last visit. Each ancestor goes on the left,
    // since its transform is applied after those below it.
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Rect Node::getBoundingBox() const {
    // In the parent's coordinates; the children do not enlarge it.
    return getNodeToParentTransform().apply(Rect(0.f, 0.f, _contentSize.width, _contentSize.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Moves the origin from the bottom-left corner to the anchor: in a 100x50 node with a middle
    // anchor, node point (60, 30) becomes (10, 5). convertToWorldSpaceAR adds the same offset back
    // before converting.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2();
}

// --- opacity and colour ---------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    // The parent's displayed value already contains what it inherits, so looking one level up is
    // enough.
    uint8_t parentOpacity = (_parent && _parent->_cascadeOpacityEnabled) ? _parent->_displayedOpacity : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // An own opacity of 128 under a parent at 128 shows as 64. The result goes into a separate
    // field so that the value set by the caller survives changes of the parent.
    _displayedOpacity = mul255(_realOpacity, parentOpacity);
    // Without cascading, the children do not depend on this node's value and the walk stops here.
    if (_cascadeOpacityEnabled)
        for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacityEnabled == enabled) return;
    _cascadeOpacityEnabled = enabled;
    // Each child starts again from its own value, so switching cascading off undoes the inherited
    // part.
    for (Node* child : _children) child->updateDisplayedOpacity(enabled ? _displayedOpacity : 255);
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    Color3B parentColor = (_parent && _parent->_cascadeColorEnabled) ? _parent->_displayedColor : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Works per channel, as for opacity: a red of 200 under a parent's red of 128 shows as 100,
    // and white leaves the colour as it is.
    _displayedColor = Color3B(mul255(_realColor.r, parentColor.r), mul255(_realColor.g, parentColor.g),
                              mul255(_realColor.b, parentColor.b));
    if (_cascadeColorEnabled)
        for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColorEnabled == enabled) return;
    _cascadeColorEnabled = enabled;
    for (Node* child : _children) child->updateDisplayedColor(enabled ? _displayedColor : Color3B::WHITE);
}

// --- user data ------------------------------------------------------------

void Node::setUserObject(Ref* object) {
    // Retaining before releasing keeps the object alive when the same one is set again. Null
    // clears the slot.
    if (object) object->retain();
    if (_userObject) _userObject->release();
    _userObject = object;
}

// --- lifecycle ------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child that a hook adds to this node enters through
    // insertChild.
    _running = true;
    _transitionFinished = false;
    // Lets timers, actions and listeners that were set up before entering begin to run.
    resume();
    RefVector<Node*> children = _children;
    for (Node* child : children)
        if (child->_parent == this && !child->_running) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    // Also tells insertChild to send this hook at once to children added from now on.
    _transitionFinished = true;
    RefVector<Node*> children = _children;
    for (Node* child : children)
        if (child->_parent == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    RefVector<Node*> children = _children;
    for (Node* child : children)
        if (child->_parent == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    // Cleared before the children exit, so a child added by one of their hooks does not enter a
    // node that is leaving.
    _running = false;
    _transitionFinished = false;
    // Pausing holds the timers and actions without dropping them; dropping is the work of cleanup.
    pause();
    RefVector<Node*> children = _children;
    for (Node* child : children)
        if (child->_parent == this && child->_running) child->onExit();
}

void Node::cleanup() {
    // Drops the work registered for this node and then for its whole subtree. It neither unlinks
    // children nor changes the running state, so it can follow onExit in a removal.
    stopAllActions();
    unscheduleAllCallbacks();
    if (EventDispatcher* e = getEventDispatcher()) e->removeEventListenersForTarget(this);
    RefVector<Node*> children = _children;
    for (Node* child : children) child->cleanup();
}

// --- scheduling -----------------------------------------------------------

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback holds a bare pointer to this node, so it must be unscheduled before the node is
    // gone; cleanup and the destructor both do that. Passing the paused flag makes an update
    // scheduled on a paused node wait for resume.
    getScheduler()->scheduleUpdate(this, priority, _paused, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, REPEAT_FOREVER, 0.f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    // The key and this node together name the timer, and unschedule and isScheduled look it up by
    // the same pair.
    getScheduler()->schedule(callback, this, interval, repeat, delay, _paused, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    // A repeat count of 0 means a single call, made once the delay has passed.
    schedule(callback, 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { getScheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const { return getScheduler()->isScheduled(key, this); }

void Node::pause() {
    // The flag is kept as well as passed on, because timers and actions added later take their
    // starting state from it. The children are not paused by this call; onExit reaches them by its
    // own walk.
    _paused = true;
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    _paused = false;
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

// --- actions --------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: no action given");
        return nullptr;
    }
    // On a paused node the action is added but held until resume, so actions may be given to a
    // node before it enters the scene.
    getActionManager()->addAction(action, this, _paused);
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    if (action) getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { getActionManager()->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const { return getActionManager()->getNumberOfRunningActionsInTarget(this); }

// --- drawing --------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // Skips the whole subtree. Its world caches may go stale meanwhile, but the dirty flags and
    // the comparison with the parent's matrix catch that at the next visit.
    if (!_visible) return;
    if (_children.empty()) {
        // A leaf (most of what a scene draws): nothing else to place.
        draw(renderer, worldTransformFor(parentTransform));
        return;
    }
    // A copy: what a child's visit or draw does to this node shows next frame.
    const AffineTransform world = worldTransformFor(parentTransform);
    // Indexes and a fresh size each time: a draw may change the children.
    const std::vector<Node*>& children = _children.data();
    // One index runs through both loops, with the node's own draw between them: children at z -1,
    // 0 and 2 give the order -1, this node, 0, 2.
    size_t i = 0;
    for (; i < children.size(); ++i) {
        Node* child = children[i];
        if (child->_localZOrder >= 0) break;
        child->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < children.size(); ++i) {
        // The bound is tested first, so with 10 children the early fetch happens for indexes 0 and
        // 1 and is left out from index 2 on.
        if (i + kVisitAhead < children.size()) children[i + kVisitAhead]->prefetchForVisit();
        children[i]->visit(renderer, world);
    }
}

void Node::prefetchForVisit() const {
    const char* self = reinterpret_cast<const char*>(this);
    // Prefetches are hints that do not change the program's state or fault on a bad address. They
    // aim at the fields a visit reads first, and at the bytes just past Node, where a subclass's
    // own fields may begin.
    __builtin_prefetch(self);
    __builtin_prefetch(&_transform);
    __builtin_prefetch(&_worldParentTransform);
    __builtin_prefetch(reinterpret_cast<const char*>(&_worldParentTransform + 1) - 1);  // its last byte
    __builtin_prefetch(self + sizeof(Node));
}

void Node::draw(Renderer*, const AffineTransform&) {}

void Node::appendInDrawingOrder(std::vector<Node*>& out) {
    // Follows the same order as visit, but without the visibility test, so hidden nodes and their
    // subtrees are listed too. The pointers are added without a reference, so the list is good for
    // as long as the nodes live.
    size_t i = 0;
    for (; i < _children.size(); ++i) {
        Node* child = _children.at(i);
        if (child->_localZOrder >= 0) break;
        child->appendInDrawingOrder(out);
    }
    out.push_back(this);
    for (; i < _children.size(); ++i) _children.at(i)->appendInDrawingOrder(out);
}

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }

ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }

EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

}  // namespace eng

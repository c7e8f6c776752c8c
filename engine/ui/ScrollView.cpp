/*
 * Lets a finger or a caller move a container node behind a fixed window. The container's position
 * is the only record of the scroll offset, and touches, glides and timed moves all change it
 * through applyOffset, which then tells the subclass and the delegate. A touch first halts
 * whatever motion is running, then drags, and on release either starts a glide or springs the
 * content back into range. update advances a timed move or, when there is none, the glide, so both
 * need the updates that onEnter schedules.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
constexpr double kTimeEpsilon = 1e-6;
constexpr float kGlideDecay = 0.95f;     // per 1/60 s
constexpr float kGlideStop = 1.f;        // points per 1/60 s
constexpr float kOverscrollStop = 0.2f;  // of the view: a glide past an end stops there
}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    ScrollView* view = new ScrollView();
    if (view->initWithViewSize(viewSize, container)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    // The container must exist before any size or offset call, since those fall back to zero or do
    // nothing without one.
    setContainer(container ? container : Node::create());
    setViewSize(viewSize);
    _listener = EventListenerTouchOneByOne::create();
    // This reference keeps the listener alive while it is unregistered, between exit and re-entry;
    // the destructor releases it.
    _listener->retain();
    _listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    _listener->setEnabled(_touchEnabled);
    return true;
}

void ScrollView::onEnter() {
    Layer::onEnter();
    // Registered on every entry: a removal with clean-up drops listeners and
    // updates, and a table may be taken out and put back.
    if (!_listener->isRegistered()) getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
    scheduleUpdate();
}

// Forgets the finger as well, because a _touchId left set would make onTouchBegan refuse every
// later touch. A timed move is not cleared here.
void ScrollView::onExit() {
    _touchId = -1;
    _dragging = false;
    _touchMoved = false;
    _gliding = false;
    Layer::onExit();
}

// The listener's callbacks capture this, so it has to leave the dispatcher before the view is
// gone. It is still null when Layer::init failed.
ScrollView::~ScrollView() {
    if (_listener) {
        if (_listener->isRegistered()) getEventDispatcher()->removeEventListener(_listener);
        _listener->release();
    }
}

// Calls the Node version explicitly, because setContentSize is overridden here to resize the
// container instead.
void ScrollView::setViewSize(const Size& size) { Node::setContentSize(size); }

Rect ScrollView::getViewRect() const {
    const Size& v = getViewSize();
    return getNodeToWorldTransform().apply(Rect(0, 0, v.width, v.height));
}

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // A renderer without scissor support gives null, and the view is then drawn uncut. Each push
    // is matched by the pop after the children are drawn.
    auto* scissor = _clippingToBounds ? dynamic_cast<ScissorRenderer*>(renderer) : nullptr;
    if (scissor && isVisible()) {
        const Size& v = getViewSize();
        scissor->pushScissor(parentTransform.concat(getNodeToParentTransform()).apply(Rect(0, 0, v.width, v.height)));
        Layer::visit(renderer, parentTransform);
        scissor->popScissor();
        return;
    }
    Layer::visit(renderer, parentTransform);
}

// Null is ignored, so a container once set can be replaced but not taken away.
void ScrollView::setContainer(Node* container) {
    if (!container || container == _container) return;
    if (_container) removeChild(_container, true);
    _container = container;
    _container->setIgnoreAnchorPointForPosition(false);
    // With a zero anchor the position is the content's bottom-left corner, also when scaled, which
    // the offset range relies on.
    _container->setAnchorPoint(Vec2::ZERO);
    addChild(_container);
}

void ScrollView::setContentSize(const Size& size) {
    if (_container) _container->setContentSize(size);
}

const Size& ScrollView::getContentSize() const {
    return _container ? _container->getContentSize() : Size::ZERO;
}

void ScrollView::setTouchEnabled(bool enabled) {
    _touchEnabled = enabled;
    if (_listener) _listener->setEnabled(enabled);
    if (!enabled) {
        _touchId = -1;
        _dragging = false;
        _touchMoved = false;
    }
}

Vec2 ScrollView::getContentOffset() const { return _container ? _container->getPosition() : Vec2::ZERO; }

// Uses the scaled content size: a view 300 high over content 1000 high gives -700 at scale 1 and
// -1700 at scale 2.
Vec2 ScrollView::getMinContainerOffset() const {
    const Size& v = getViewSize();
    if (!_container) return Vec2::ZERO;
    const Size& c = _container->getContentSize();
    return Vec2(v.width - c.width * _container->getScaleX(), v.height - c.height * _container->getScaleY());
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    Vec2 lo = getMinContainerOffset(), hi = getMaxContainerOffset();
    // When the content is smaller than the view the minimum wins: top-aligned.
    return Vec2(std::max(std::min(offset.x, hi.x), lo.x), std::max(std::min(offset.y, hi.y), lo.y));
}

void ScrollView::applyOffset(const Vec2& offset) {
    if (!_container) return;
    _container->setPosition(offset);
    onScroll();
    if (_delegate) _delegate->scrollViewDidScroll(this);
}

// Stops a glide first, as update would otherwise carry on from the new offset.
void ScrollView::setContentOffset(const Vec2& offsetIn, bool animated) {
    _gliding = false;
    Vec2 offset = _bounceable ? offsetIn : clampOffset(offsetIn);
    if (animated) {
        setContentOffsetInDuration(offset, BOUNCE_DURATION);
        return;
    }
    _animating = false;
    applyOffset(offset);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    _gliding = false;
    // Written as a negation so that a NaN duration also takes the immediate path and never reaches
    // the division in update.
    if (!(duration > 0.f)) {
        _animating = false;
        applyOffset(offset);
        return;
    }
    _animating = true;
    _animFrom = getContentOffset();
    _animTo = offset;
    _animElapsed = 0.0;
    _animDuration = duration;
}

void ScrollView::relocateContainer(bool animated) {
    Vec2 now = getContentOffset();
    Vec2 target = clampOffset(now);
    // Content already in range is left alone, so no needless move starts and the delegate hears
    // nothing.
    if (target != now) setContentOffset(target, animated);
}

bool ScrollView::acceptsTouchAt(const Vec2& worldPoint) const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return getViewRect().containsPoint(worldPoint);
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // One finger at a time: a second touch is refused until the first ends.
    if (!_touchEnabled || _touchId != -1 || !acceptsTouchAt(touch->getLocation())) return false;
    _touchId = touch->getId();
    _dragging = true;
    _touchMoved = false;
    _gliding = false;
    _animating = false;
    _touchStart = touch->getLocation();
    _lastMove = Vec2::ZERO;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (touch->getId() != _touchId || !_dragging) return;
    if (!_touchMoved) {
        if (touch->getLocation().distance(_touchStart) < SCROLL_THRESHOLD) return;
        // Crossing the threshold starts the drag without a jump.
        _touchMoved = true;
        return;
    }
    // Both points go through the view's space, so content keeps up with the finger in a scaled
    // view: at scale 2, 10 world points become 5.
    Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    if (_direction == Direction::VERTICAL) delta.x = 0.f;
    if (_direction == Direction::HORIZONTAL) delta.y = 0.f;
    if (_direction == Direction::NONE) delta = Vec2::ZERO;
    Vec2 offset = getContentOffset() + delta;
    if (!_bounceable) offset = clampOffset(offset);
    // Measured after clamping, so pushing against the end of a view that does not bounce leaves
    // zero and starts no glide on release.
    _lastMove = offset - getContentOffset();
    applyOffset(offset);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (touch->getId() != _touchId) return;
    _touchId = -1;
    if (_dragging && _touchMoved && _lastMove != Vec2::ZERO) {
        _gliding = true;
        _glide = _lastMove;
    } else {
        // Also needed for a plain tap: onTouchBegan may have halted a spring-back halfway, and
        // this resumes it.
        relocateContainer(true);
    }
    _dragging = false;
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }

void ScrollView::update(float dt) {
    if (_animating) {
        _animElapsed += double(dt);
        // The tolerance ends the move when summed frame times fall a hair short of the duration.
        float t = _animElapsed >= _animDuration - kTimeEpsilon ? 1.f : float(_animElapsed / _animDuration);
        Vec2 offset = _animFrom + (_animTo - _animFrom) * t;
        if (t >= 1.f) {
            offset = _animTo;
            // Cleared before applyOffset, so that a new move started from onScroll or the delegate
            // is not cancelled.
            _animating = false;
        }
        applyOffset(offset);
        return;
    }
    if (!_gliding || dt <= 0.f) return;
    const float frames = dt * 60.f;
    Vec2 offset = getContentOffset() + _glide * frames;
    // The power makes the slowdown independent of frame rate: a 1/30 s step counts as 2 frames and
    // keeps 0.95 * 0.95 = 0.9025 of the speed. A glide starting at 20 points per frame drops below
    // the stop speed after about 59 frames.
    _glide *= std::pow(kGlideDecay, frames);
    Vec2 clamped = clampOffset(offset);
    if (!_bounceable) offset = clamped;
    const Size& v = getViewSize();
    // In a view 200 high the glide gives up once it is more than 40 points past an end.
    bool farOut = std::fabs(offset.x - clamped.x) > v.width * kOverscrollStop ||
                  std::fabs(offset.y - clamped.y) > v.height * kOverscrollStop;
    // Has to be compared before applyOffset, after which the two offsets would match anyway.
    bool stuck = !_bounceable && offset == getContentOffset();
    applyOffset(offset);
    if (farOut || stuck || (std::fabs(_glide.x) <= kGlideStop && std::fabs(_glide.y) <= kGlideStop)) {
        _gliding = false;
        relocateContainer(true);
    }
}

}  // namespace eng

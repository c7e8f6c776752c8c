#pragma once
// A window onto a larger container node that the player drags.
//
// Sizes: the view size is the node's own size (its bounding box and anchor
// use it); getContentSize/setContentSize speak of the container, the
// scrolled content. The content offset is the container's position in the
// view: (0, 0) shows the content's bottom-left corner at the view's
// bottom-left; the offsets that keep the view filled run from
// getMinContainerOffset() (view size minus content size) to
// getMaxContainerOffset() (0, 0). When the content is smaller than the view
// the minimum wins, so the content sits at the view's top.
//
// Dragging: a touch that begins inside the view (all ancestors visible)
// is claimed but not swallowed; once it has moved more than
// SCROLL_THRESHOLD points it drags the container along the scroll
// direction. A bounceable view may be pulled past its ends and springs back
// when let go; a released drag keeps gliding and slows down. The delegate
// hears every offset change.
#include "engine/base/Geometry.h"
#include "engine/render/ScissorRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TableLayout.h"

namespace eng {

class EventListenerTouchOneByOne;
class ScrollView;
struct Touch;
class Event;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

class ScrollView : public Layer {
public:
    using Direction = ScrollDirection;
    static constexpr float SCROLL_THRESHOLD = 7.f;  // points a touch moves before it drags
    static constexpr float BOUNCE_DURATION = 0.15f;

    // container: nullptr makes an empty node.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr);
    ~ScrollView() override;

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return Node::getContentSize(); }
    // The view's rectangle in world space.
    Rect getViewRect() const;

    Node* getContainer() const { return _container; }
    void setContainer(Node* container);
    // The container's size.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setBounceable(bool bounceable) { _bounceable = bounceable; }
    bool isBounceable() const { return _bounceable; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // Whether drawing should be cut to the view (for renderers that can).
    void setClippingToBounds(bool clipping) { _clippingToBounds = clipping; }
    bool isClippingToBounds() const { return _clippingToBounds; }

    // Animated moves take BOUNCE_DURATION on the game clock. A view that is
    // not bounceable keeps the offset inside its range.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 getContentOffset() const;
    Vec2 getMinContainerOffset() const;
    Vec2 getMaxContainerOffset() const { return Vec2::ZERO; }
    bool isDragging() const { return _dragging; }
    bool isTouchMoved() const { return _touchMoved; }
    // A glide or an animated move is under way.
    bool isScrolling() const { return _gliding || _animating; }

    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }

    void update(float dt) override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
    void onEnter() override;
    void onExit() override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

protected:
    ScrollView() = default;
    // Called after every change of the offset (before the delegate).
    virtual void onScroll() {}
    Vec2 clampOffset(const Vec2& offset) const;
    // Springs back into range when pulled past an end.
    void relocateContainer(bool animated);
    void applyOffset(const Vec2& offset);
    // A point in world space inside the view and every ancestor visible.
    bool acceptsTouchAt(const Vec2& worldPoint) const;

    Node* _container = nullptr;  // a child
    Direction _direction = Direction::BOTH;
    ScrollViewDelegate* _delegate = nullptr;
    EventListenerTouchOneByOne* _listener = nullptr;
    bool _bounceable = true;
    bool _touchEnabled = true;
    bool _clippingToBounds = true;
    int _touchId = -1;
    bool _dragging = false;
    bool _touchMoved = false;
    Vec2 _touchStart;       // world space
    Vec2 _lastMove;         // container movement of the last drag step
    bool _gliding = false;
    Vec2 _glide;            // points per 1/60 s
    bool _animating = false;
    Vec2 _animFrom, _animTo;
    double _animElapsed = 0.0, _animDuration = 0.0;
};

}  // namespace eng

/*
 * Places nodes by matching a point on the node to a point on a target, both given as fractions of
 * width and height. The sibling and parent helpers choose the fractions and end in layout(), which
 * does the arithmetic and sets the position. Sizes are read at the moment of the call, so a later
 * change of scale, content or target position needs a new call. fitScreen works on scale alone.
 */
#include "utils/LayoutUtil.h"

#include "common/Screen.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

using eng::Node;
using eng::Vec2;

void LayoutUtil::layout(Node* node, float ax, float ay, Node* target, float tx, float ty, bool inParent, float dx,
                        float dy) {
    if (!node || !target) {
        eng::log("LayoutUtil::layout: %s is missing", node ? "the target" : "the node");
        return;
    }
    Vec2 targetPoint;
    if (inParent) {
        // A child's position is measured in its parent's own space, before the parent's scale, so
        // the content size counts here and the parent's position and anchor do not.
        const eng::Size& size = target->getContentSize();
        targetPoint = Vec2(tx * size.width, ty * size.height);
    } else {
        const eng::Rect box = target->getBoundingBox();
        const Vec2& anchor = target->getAnchorPoint();
        // The position marks the anchor, so the way to the wanted point is the difference of
        // fractions times the box. A target at x 100, anchor 0.5, width 40 and tx 1 gives 100 +
        // 0.5 * 40 = 120, its right edge.
        targetPoint = Vec2(target->getPositionX() + (tx - anchor.x) * box.size.width,
                           target->getPositionY() + (ty - anchor.y) * box.size.height);
    }
    const eng::Rect box = node->getBoundingBox();
    const Vec2& anchor = node->getAnchorPoint();
    // The same step backwards, from the wanted point to the node's anchor. With the point at 120,
    // ax 0, anchor 0.5 and width 20, x becomes 120 + 10 = 130, so the left edge lies on 120.
    node->setPosition(targetPoint.x - (ax - anchor.x) * box.size.width + dx,
                      targetPoint.y - (ay - anchor.y) * box.size.height + dy);
}

void LayoutUtil::layoutLeft(Node* node, Node* target, float dx, float dy) {
    // Opposite edges meet: the node's right edge (1) on the target's left edge (0), with both
    // centred vertically.
    layout(node, 1.f, 0.5f, target, 0.f, 0.5f, false, dx, dy);
}
void LayoutUtil::layoutRight(Node* node, Node* target, float dx, float dy) {
    layout(node, 0.f, 0.5f, target, 1.f, 0.5f, false, dx, dy);
}
void LayoutUtil::layoutTop(Node* node, Node* target, float dx, float dy) {
    layout(node, 0.5f, 0.f, target, 0.5f, 1.f, false, dx, dy);
}
void LayoutUtil::layoutBottom(Node* node, Node* target, float dx, float dy) {
    layout(node, 0.5f, 1.f, target, 0.5f, 0.f, false, dx, dy);
}
void LayoutUtil::layoutCenter(Node* node, Node* target, float dx, float dy) {
    layout(node, 0.5f, 0.5f, target, 0.5f, 0.5f, false, dx, dy);
}

namespace {
void inParent(Node* node, float fx, float fy, float dx, float dy) {
    if (!node) {
        eng::log("LayoutUtil: no node to place");
        return;
    }
    if (!node->getParent()) {
        eng::log("LayoutUtil: the node has no parent to be placed in");
        return;
    }
    // The same fractions serve both sides, so edge meets edge inside the parent; (1, 1) puts the
    // node's top right corner on the parent's.
    LayoutUtil::layout(node, fx, fy, node->getParent(), fx, fy, true, dx, dy);
}
}  // namespace

void LayoutUtil::layoutParentLeft(Node* node, float dx, float dy) { inParent(node, 0.f, 0.5f, dx, dy); }
void LayoutUtil::layoutParentRight(Node* node, float dx, float dy) { inParent(node, 1.f, 0.5f, dx, dy); }
void LayoutUtil::layoutParentTop(Node* node, float dx, float dy) { inParent(node, 0.5f, 1.f, dx, dy); }
void LayoutUtil::layoutParentBottom(Node* node, float dx, float dy) { inParent(node, 0.5f, 0.f, dx, dy); }
void LayoutUtil::layoutParentCenter(Node* node, float dx, float dy) { inParent(node, 0.5f, 0.5f, dx, dy); }
void LayoutUtil::layoutParentLeftTop(Node* node, float dx, float dy) { inParent(node, 0.f, 1.f, dx, dy); }
void LayoutUtil::layoutParentRightTop(Node* node, float dx, float dy) { inParent(node, 1.f, 1.f, dx, dy); }
void LayoutUtil::layoutParentLeftBottom(Node* node, float dx, float dy) { inParent(node, 0.f, 0.f, dx, dy); }
void LayoutUtil::layoutParentRightBottom(Node* node, float dx, float dy) { inParent(node, 1.f, 0.f, dx, dy); }

// Changes the size of the bounding box, so call it before a layout that depends on that size.
void LayoutUtil::fitScreen(Node* node) {
    if (!node) return;
    Screen* screen = Screen::getCurrentScreen();
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    if (!screen || !view) {
        eng::log("LayoutUtil::fitScreen: no %s yet", screen ? "view" : "screen metrics");
        return;
    }
    const eng::Size frame = view->getFrameSize();
    // Keeps the aspect ratio below from dividing by zero.
    if (frame.height <= 0.f) return;
    if (frame.width / frame.height >= Screen::MIN_ASPECT_RATIO) {
        node->setScaleX(screen->getFitScreenScaleX());
        node->setScaleY(screen->getFitScreenScaleY());
    }
}

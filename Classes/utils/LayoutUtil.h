#pragma once
// Placement of a node relative to a sibling or to its parent, and fitting a
// picture to the screen. Offsets are in design units; bounding boxes include
// scale.
#include "engine/scene/Node.h"

class LayoutUtil {
public:
    // Puts the node's point at fractions (ax, ay) of its bounding box on the
    // point at fractions (tx, ty) of the target, plus (dx, dy). With inParent
    // the target is the node's parent and its point is taken in its own
    // content; otherwise the target is a sibling and its point is taken in
    // the parent's coordinates. Nothing happens (logged) without a node or
    // target.
    static void layout(eng::Node* node, float ax, float ay, eng::Node* target, float tx, float ty, bool inParent,
                       float dx = 0.f, float dy = 0.f);

    // Just outside the named side of a sibling.
    static void layoutLeft(eng::Node* node, eng::Node* target, float dx = 0.f, float dy = 0.f);
    static void layoutRight(eng::Node* node, eng::Node* target, float dx = 0.f, float dy = 0.f);
    static void layoutTop(eng::Node* node, eng::Node* target, float dx = 0.f, float dy = 0.f);
    static void layoutBottom(eng::Node* node, eng::Node* target, float dx = 0.f, float dy = 0.f);
    static void layoutCenter(eng::Node* node, eng::Node* target, float dx = 0.f, float dy = 0.f);

    // Against the named side or corner of the node's parent, inside it.
    static void layoutParentLeft(eng::Node* node, float dx = 0.f, float dy = 0.f);
    static void layoutParentRight(eng::Node* node, float dx = 0.f, float dy = 0.f);
    static void layoutParentTop(eng::Node* node, float dx = 0.f, float dy = 0.f);
    static void layoutParentBottom(eng::Node* node, float dx = 0.f, float dy = 0.f);
    static void layoutParentCenter(eng::Node* node, float dx = 0.f, float dy = 0.f);
    static void layoutParentLeftTop(eng::Node* node, float dx = 0.f, float dy = 0.f);
    static void layoutParentRightTop(eng::Node* node, float dx = 0.f, float dy = 0.f);
    static void layoutParentLeftBottom(eng::Node* node, float dx = 0.f, float dy = 0.f);
    static void layoutParentRightBottom(eng::Node* node, float dx = 0.f, float dy = 0.f);

    // When the window frame is at least as wide as the design ratio, scales
    // the node by the screen's fit-screen factors; otherwise leaves it.
    static void fitScreen(eng::Node* node);
};

#pragma once
// Anchors by type, scaling of components, and placing components laid out
// for the fixed 1024 x 614 layout on the device's window.
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

enum AnchorPointType {
    ANCHOR_LEFT_BOTTOM = 0,
    ANCHOR_RIGHT_BOTTOM = 1,
    ANCHOR_CENTER = 2,
    ANCHOR_RIGHT_TOP = 3,
    ANCHOR_LEFT_TOP = 4,
    ANCHOR_LEFT_MIDDLE = 5,
    ANCHOR_RIGHT_MIDDLE = 6,
    ANCHOR_MIDDLE_BOTTOM = 7,
};

class ComponentsUtil {
public:
    // Texels per design unit of the engine's pictures. The engine sizes a
    // texture by its pixels and leaves the device's pixel density to the
    // view's design resolution, so there is no other factor to apply.
    static constexpr float CONTENT_SCALE_FACTOR = 1.f;

    // Any other type gives the centre.
    static void setAnchorPoint(eng::Node* node, int type);
    // Both scales multiplied by the factor.
    static void scaleComp(eng::Node* node, float factor);
    // On a pad the point as it is; elsewhere the point scaled by the fixed
    // layout's factors (GameStatus::getScaleX4IOS / getScaleY4IOS).
    static void setPosition4IOS(eng::Node* node, const eng::Vec2& point);
    // Anchor by type, place with setPosition4IOS, then scale by the fixed
    // layout's factors: uniform takes the smaller of the two for both axes.
    static void layoutUI(eng::Node* node, const eng::Vec2& point, int anchorType, bool uniform);
};

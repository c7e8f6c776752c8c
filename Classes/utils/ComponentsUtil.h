#pragma once
// Anchors by type and scaling of components.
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
    // Any other type gives the centre.
    static void setAnchorPoint(eng::Node* node, int type);
    // Both scales multiplied by the factor.
    static void scaleComp(eng::Node* node, float factor);
};

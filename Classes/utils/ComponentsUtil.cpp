/*
 * Adjusts a node's anchor or scale in place, ignoring a null node.
 */
#include "utils/ComponentsUtil.h"

void ComponentsUtil::setAnchorPoint(eng::Node* node, int type) {
    if (!node) return;
    // Starts at the centre, which is what an unknown type keeps.
    eng::Vec2 anchor(0.5f, 0.5f);
    switch (type) {
        case ANCHOR_LEFT_BOTTOM: anchor = {0.f, 0.f}; break;
        case ANCHOR_RIGHT_BOTTOM: anchor = {1.f, 0.f}; break;
        case ANCHOR_CENTER: anchor = {0.5f, 0.5f}; break;
        case ANCHOR_RIGHT_TOP: anchor = {1.f, 1.f}; break;
        case ANCHOR_LEFT_TOP: anchor = {0.f, 1.f}; break;
        case ANCHOR_LEFT_MIDDLE: anchor = {0.f, 0.5f}; break;
        case ANCHOR_RIGHT_MIDDLE: anchor = {1.f, 0.5f}; break;
        case ANCHOR_MIDDLE_BOTTOM: anchor = {0.5f, 0.f}; break;
        default: break;
    }
    node->setAnchorPoint(anchor);
}

void ComponentsUtil::scaleComp(eng::Node* node, float factor) {
    if (!node) return;
    // Works on the current scales, so calls add up: factor 0.5 twice gives a quarter of the size.
    // Unequal or negative scales keep their proportion and sign.
    node->setScale(node->getScaleX() * factor, node->getScaleY() * factor);
}

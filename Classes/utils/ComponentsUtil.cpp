#include "utils/ComponentsUtil.h"

#include <algorithm>

#include "common/GameStatus.h"

void ComponentsUtil::setAnchorPoint(eng::Node* node, int type) {
    if (!node) return;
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
    node->setScale(node->getScaleX() * factor, node->getScaleY() * factor);
}

void ComponentsUtil::setPosition4IOS(eng::Node* node, const eng::Vec2& point) {
    if (!node) return;
    const GameStatus* status = GameStatus::getInstance();
    if (status->getIsPad()) {
        node->setPosition(point);
        return;
    }
    node->setPosition(point.x * status->getScaleX4IOS(), point.y * status->getScaleY4IOS());
}

void ComponentsUtil::layoutUI(eng::Node* node, const eng::Vec2& point, int anchorType, bool uniform) {
    if (!node) return;
    setAnchorPoint(node, anchorType);
    setPosition4IOS(node, point);
    const GameStatus* status = GameStatus::getInstance();
    const float scaleX = status->getScaleX4IOS();
    const float scaleY = status->getScaleY4IOS();
    if (uniform) {
        const float scale = std::min(scaleX, scaleY) * CONTENT_SCALE_FACTOR;
        node->setScale(scale, scale);
    } else {
        node->setScale(scaleX * CONTENT_SCALE_FACTOR, scaleY * CONTENT_SCALE_FACTOR);
    }
}

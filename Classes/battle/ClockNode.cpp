/*
 * Builds the clock icon and its time label, then rewrites the text from the battle scene's game
 * time on each frame.
 */
#include "battle/ClockNode.h"

#include <cstdio>

#include "Base/LabelEx.h"
#include "battle/MainGameScene.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "engine/sprite/Sprite.h"
#include "utils/LayoutUtil.h"

ClockNode* ClockNode::create() {
    return eng::createWithInit<ClockNode>();
}

ClockNode::~ClockNode() { ResourceManager::getInstance()->releaseResources(this); }

bool ClockNode::init() {
    if (!eng::Node::init()) return false;
    setContentSize(eng::Size(50.f, 30.f));
    _clockIcon = ResourceManager::getInstance()->createSprite(this, "images/ui/quest/quest_clock.png", false);
    _timeLabel = LabelManager::createLabel("", 0, 28, eng::Color3B(255, 255, 255), false);
    if (!_clockIcon || !_timeLabel) return false;
    _timeLabel->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
    addChild(_clockIcon);
    addChild(_timeLabel);
    LayoutUtil::layoutParentLeft(_clockIcon);
    scheduleUpdate();
    return true;
}

std::string ClockNode::formatTime(float seconds) {
    const int s = seconds > 0.f ? int(seconds) : 0;
    // 125.9 seconds give 2 and 5, so "02:05"; a negative time gives "00:00". From 100 minutes on
    // the minutes take more digits, and 16 characters hold even the largest int.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", s / 60, s % 60);
    return buffer;
}

void ClockNode::update(float) {
    eng::Node* display = getParent();
    // The clock must hang exactly two levels below the battle scene; anywhere else the label keeps
    // its last text.
    auto* scene = display ? dynamic_cast<MainGameScene*>(display->getParent()) : nullptr;
    if (!scene) return;
    _text = formatTime(scene->getGameTime());
    _timeLabel->setString(_text);
    LayoutUtil::layoutRight(_timeLabel, _clockIcon, 5.f, -6.f);
}

/*
 * A timer holds one reference to a picture node, takes its content size and forwards colour and
 * opacity to it, while drawing submits the timer itself to the renderer. Percentage, midpoint and
 * change rate are clamped as they are set, so the region getters scale unit shapes computed from
 * bounded values. The two actions look up the timer when they start and then write a linear blend
 * through setPercentage on each update.
 */
#include "engine/draw/ProgressTimer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/draw/ProgressGeometry.h"
#include "engine/render/Renderer.h"

namespace eng {

ProgressTimer* ProgressTimer::create(Node* sprite) {
    ProgressTimer* timer = new ProgressTimer();
    if (timer->initWithSprite(sprite)) {
        timer->autorelease();
        return timer;
    }
    delete timer;
    return nullptr;
}

bool ProgressTimer::initWithSprite(Node* sprite) {
    if (!sprite) {
        log("ProgressTimer: no picture given");
        return false;
    }
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSprite(sprite);
    return true;
}

ProgressTimer::~ProgressTimer() {
    if (_sprite) _sprite->release();
}

void ProgressTimer::setSprite(Node* sprite) {
    if (sprite == _sprite) return;
    // The new picture is retained before the old one is released, since the old one may hold the
    // last other reference to it.
    if (sprite) sprite->retain();
    if (_sprite) _sprite->release();
    _sprite = sprite;
    setContentSize(_sprite ? _sprite->getContentSize() : Size::ZERO);
    if (_sprite) {
        _sprite->setColor(getColor());
        _sprite->setOpacity(getOpacity());
    }
}

void ProgressTimer::setPercentage(float percentage) { _percentage = std::clamp(percentage, 0.f, 100.f); }

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    _midpoint = Vec2(std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    _barChangeRate = Vec2(std::clamp(rate.x, 0.f, 1.f), std::clamp(rate.y, 0.f, 1.f));
}

// Scales the unit rectangle by the content size: a unit width of 0.5 on a picture 200 points wide
// gives 100. The timer's type is not consulted.
Rect ProgressTimer::getBarRegion() const {
    Rect unit = progressBarRegion(_percentage, _midpoint, _barChangeRate);
    const Size& s = getContentSize();
    return Rect(unit.origin.x * s.width, unit.origin.y * s.height, unit.size.width * s.width,
                unit.size.height * s.height);
}

std::vector<Vec2> ProgressTimer::getRadialRegion() const {
    std::vector<Vec2> pts = progressRadialRegion(_percentage, _midpoint, _reverse);
    const Size& s = getContentSize();
    for (Vec2& p : pts) p = Vec2(p.x * s.width, p.y * s.height);
    return pts;
}

// The node keeps the colour too, so that setSprite can apply it to a picture given later.
void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    if (_sprite) _sprite->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (_sprite) _sprite->setOpacity(opacity);
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& worldTransform) {
    if (renderer && _sprite && _percentage > 0.f) renderer->drawNode(this, worldTransform);
}

// --- actions -----------------------------------------------------------------

ProgressTo* ProgressTo::create(float duration, float percentage) {
    ProgressTo* a = new ProgressTo();
    if (a->init(duration, percentage)) {
        a->autorelease();
        return a;
    }
    delete a;
    return nullptr;
}

// The goal is stored unclamped: with 150 and a start at 0, the timer reaches 100 at two thirds of
// the time and stays there.
bool ProgressTo::init(float duration, float percentage) {
    if (!initWithDuration(duration)) return false;
    _to = percentage;
    return true;
}

// The copy carries the goal but not the start value, which it reads from its own target when it is
// started.
ProgressTo* ProgressTo::clone() const { return ProgressTo::create(_duration, _to); }

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _timer = dynamic_cast<ProgressTimer*>(target);
    if (!_timer) log("ProgressTo: the target is not a progress timer");
    _from = _timer ? _timer->getPercentage() : 0.f;
}

void ProgressTo::update(float t) {
    // From 20 to 80, t = 0.25 gives 35.
    if (_timer) _timer->setPercentage(_from + (_to - _from) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    ProgressFromTo* a = new ProgressFromTo();
    if (a->init(duration, from, to)) {
        a->autorelease();
        return a;
    }
    delete a;
    return nullptr;
}

bool ProgressFromTo::init(float duration, float from, float to) {
    if (!initWithDuration(duration)) return false;
    _from = from;
    _to = to;
    return true;
}

ProgressFromTo* ProgressFromTo::clone() const { return ProgressFromTo::create(_duration, _from, _to); }

ProgressFromTo* ProgressFromTo::reverse() const { return ProgressFromTo::create(_duration, _to, _from); }

// Leaves _from as init set it, so clone and reverse give the same result before and after a start.
// With a target of another kind, update does nothing.
void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _timer = dynamic_cast<ProgressTimer*>(target);
    if (!_timer) log("ProgressFromTo: the target is not a progress timer");
}

void ProgressFromTo::update(float t) {
    if (_timer) _timer->setPercentage(_from + (_to - _from) * t);
}

}  // namespace eng

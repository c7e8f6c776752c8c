/*
 * Changes a node's position, scale, rotation, opacity or color step by step as a progress value t
 * runs towards 1. init stores the duration and the requested values, startWithTarget reads the
 * node's current state as the starting point, and update(t) computes the value for t and writes it
 * to the node. startWithTarget therefore has to run before update, and running it again takes a
 * fresh start. clone and reverse use only the requested values, never what was read from a node,
 * so they work before, during and after a run.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {

// Rounds instead of cutting off: 0 to 255 at t = 0.5 is 127.5, which becomes 128. The clamp
// matters when t lies outside 0 to 1, because converting a float that does not fit into uint8_t is
// undefined.
uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    float v = float(from) + (float(to) - float(from)) * t;
    v = std::clamp(std::round(v), 0.f, 255.f);
    return uint8_t(v);
}

void applyScale(Node* target, float sx, float sy) {
    if (sx == sy) {
        target->setScale(sx);
    } else {
        target->setScaleX(sx);
        target->setScaleY(sy);
    }
}

}  // namespace

// --- MoveBy / MoveTo -------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createWithInit<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
    if (!initWithDuration(duration)) return false;
    _delta = delta;
    return true;
}

MoveBy* MoveBy::clone() const { return MoveBy::create(_duration, _delta); }

MoveBy* MoveBy::reverse() const { return MoveBy::create(_duration, -_delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both start out equal, so the first update counts as drift only what moved the node after
    // this point.
    _startPosition = _previousPosition = target->getPosition();
    _endPosition = _startPosition + _delta;
    _drift = Vec2::ZERO;
}

void MoveBy::update(float t) {
    if (!_target) return;
    // Whatever the node moved since our last write was done by others and is added to the drift.
    // Example on x with start 0 and delta 100: t = 0.25 writes 25, something else pushes the node
    // to 30, so at t = 0.5 the drift is 5 and the result 0 + 5 + 50 = 55. The run then ends at
    // 105.
    _drift += _target->getPosition() - _previousPosition;
    // The stored end is used at t = 1 because start + (target - start) can miss the target by a
    // float rounding error, which would show in MoveTo.
    Vec2 pos = t == 1.f ? _endPosition + _drift : _startPosition + _drift + _delta * t;
    _target->setPosition(pos);
    _previousPosition = pos;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createWithInit<MoveTo>(duration, position); }

bool MoveTo::init(float duration, const Vec2& position) {
    if (!initWithDuration(duration)) return false;
    _targetPosition = position;
    return true;
}

MoveTo* MoveTo::clone() const { return MoveTo::create(_duration, _targetPosition); }

void MoveTo::startWithTarget(Node* target) {
    // The base call has to come first, as it reads the _startPosition that the delta is measured
    // from. It also derives an end from the old _delta, which the exact target replaces below.
    MoveBy::startWithTarget(target);
    _delta = _targetPosition - _startPosition;
    _endPosition = _targetPosition;
}

// --- JumpBy / JumpTo -------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createWithInit<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    // Zero is accepted and gives a straight move, since the arc term in update is then 0.
    if (jumps < 0) {
        log("JumpBy: refused %d jumps", jumps);
        return false;
    }
    if (!initWithDuration(duration)) return false;
    _delta = delta;
    _height = height;
    _jumps = jumps;
    return true;
}

JumpBy* JumpBy::clone() const { return JumpBy::create(_duration, _delta, _height, _jumps); }

JumpBy* JumpBy::reverse() const { return JumpBy::create(_duration, -_delta, _height, _jumps); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = _previousPosition = target->getPosition();
    _endPosition = _startPosition + _delta;
    _drift = Vec2::ZERO;
}

void JumpBy::update(float t) {
    if (!_target) return;
    _drift += _target->getPosition() - _previousPosition;
    Vec2 pos;
    if (t == 1.f) {
        pos = _endPosition + _drift;
    } else {
        // frac is the progress within the current hop, and 4 * frac * (1 - frac) is a parabola
        // that is 0 at both ends and 1 in the middle. With 2 jumps, t = 0.25 gives frac 0.5 and
        // the full height, and t = 0.5 gives frac 0, the landing between the hops. The straight
        // move by _delta is added on top.
        float frac = std::fmod(t * float(_jumps), 1.f);
        float y = _height * 4.f * frac * (1.f - frac) + _delta.y * t;
        float x = _delta.x * t;
        pos = _startPosition + _drift + Vec2(x, y);
    }
    _target->setPosition(pos);
    _previousPosition = pos;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createWithInit<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    // The zero delta only holds until startWithTarget knows the start position and can work out
    // the real one.
    if (!JumpBy::init(duration, Vec2::ZERO, height, jumps)) return false;
    _targetPosition = position;
    return true;
}

JumpTo* JumpTo::clone() const { return JumpTo::create(_duration, _targetPosition, _height, _jumps); }

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    _delta = _targetPosition - _startPosition;
    _endPosition = _targetPosition;
}

// --- ScaleTo / ScaleBy -----------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return createWithInit<ScaleTo>(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createWithInit<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    if (!initWithDuration(duration)) return false;
    _endScaleX = scaleX;
    _endScaleY = scaleY;
    return true;
}

ScaleTo* ScaleTo::clone() const { return ScaleTo::create(_duration, _endScaleX, _endScaleY); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startScaleX = target->getScaleX();
    _startScaleY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!_target) return;
    if (t == 1.f) {
        applyScale(_target, _endScaleX, _endScaleY);
    } else {
        applyScale(_target, _startScaleX + (_endScaleX - _startScaleX) * t,
                   _startScaleY + (_endScaleY - _startScaleY) * t);
    }
}

ScaleBy* ScaleBy::create(float duration, float factor) { return createWithInit<ScaleBy>(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createWithInit<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    // The factors passed as end scales are replaced by products in startWithTarget. They are also
    // kept in fields of their own, so that clone, reverse and a restart do not pick up those
    // products.
    if (!ScaleTo::init(duration, factorX, factorY)) return false;
    _factorX = factorX;
    _factorY = factorY;
    return true;
}

ScaleBy* ScaleBy::clone() const { return ScaleBy::create(_duration, _factorX, _factorY); }

ScaleBy* ScaleBy::reverse() const {
    if (_factorX == 0.f || _factorY == 0.f) return nullptr;
    // A factor of 1.5 takes scale 2 to 3, and the reverse's 1 / 1.5 takes 3 back to 2, apart from
    // float rounding.
    return ScaleBy::create(_duration, 1.f / _factorX, 1.f / _factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    _endScaleX = _startScaleX * _factorX;
    _endScaleY = _startScaleY * _factorY;
}

// --- RotateTo / RotateBy ---------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) { return createWithInit<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
    if (!initWithDuration(duration)) return false;
    _endAngle = degrees;
    return true;
}

RotateTo* RotateTo::clone() const { return RotateTo::create(_duration, _endAngle); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startAngle = target->getRotation();
    // fmod drops whole turns but keeps the sign, leaving a value between -360 and 360; the two
    // corrections then pick the shorter way. From 350 to 10 degrees the difference is -340, which
    // becomes +20. Exactly 180 or -180 is left alone and keeps its direction.
    float diff = std::fmod(_endAngle - _startAngle, 360.f);
    if (diff > 180.f) diff -= 360.f;
    if (diff < -180.f) diff += 360.f;
    _diff = diff;
}

void RotateTo::update(float t) {
    if (!_target) return;
    // In the 350 to 10 example the blend heads for 370 and the last update writes 10, which is the
    // same direction on screen.
    _target->setRotation(t == 1.f ? _endAngle : _startAngle + _diff * t);
}

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    return createWithInit<RotateBy>(duration, deltaDegrees);
}

bool RotateBy::init(float duration, float deltaDegrees) {
    if (!initWithDuration(duration)) return false;
    _delta = deltaDegrees;
    return true;
}

RotateBy* RotateBy::clone() const { return RotateBy::create(_duration, _delta); }

RotateBy* RotateBy::reverse() const { return RotateBy::create(_duration, -_delta); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startAngle = target->getRotation();
}

void RotateBy::update(float t) {
    if (!_target) return;
    // The delta is not reduced to one turn, so 720 degrees makes two full turns, unlike in
    // RotateTo.
    _target->setRotation(_startAngle + _delta * t);
}

// --- fades -----------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createWithInit<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
    if (!initWithDuration(duration)) return false;
    _toOpacity = opacity;
    return true;
}

FadeTo* FadeTo::clone() const { return FadeTo::create(_duration, _toOpacity); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _fromOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!_target) return;
    _target->setOpacity(t == 1.f ? _toOpacity : lerpByte(_fromOpacity, _toOpacity, t));
}

FadeIn* FadeIn::create(float duration) { return createWithInit<FadeIn>(duration); }

// Sets only the end value. The fade begins at the node's current opacity, so a node already at 255
// shows no change.
bool FadeIn::init(float duration) { return FadeTo::init(duration, 255); }

FadeIn* FadeIn::clone() const { return FadeIn::create(_duration); }

FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

FadeOut* FadeOut::create(float duration) { return createWithInit<FadeOut>(duration); }

bool FadeOut::init(float duration) { return FadeTo::init(duration, 0); }

FadeOut* FadeOut::clone() const { return FadeOut::create(_duration); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

// --- TintTo ----------------------------------------------------------------

TintTo* TintTo::create(float duration, const Color3B& color) { return createWithInit<TintTo>(duration, color); }

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return createWithInit<TintTo>(duration, Color3B(r, g, b));
}

bool TintTo::init(float duration, const Color3B& color) {
    if (!initWithDuration(duration)) return false;
    _to = color;
    return true;
}

TintTo* TintTo::clone() const { return TintTo::create(_duration, _to); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    if (t == 1.f) {
        _target->setColor(_to);
        return;
    }
    // Each channel is blended and rounded on its own.
    _target->setColor(Color3B(lerpByte(_from.r, _to.r, t), lerpByte(_from.g, _to.g, t), lerpByte(_from.b, _to.b, t)));
}

// --- DelayTime -------------------------------------------------------------

DelayTime* DelayTime::create(float duration) { return createWithInit<DelayTime>(duration); }

bool DelayTime::init(float duration) { return initWithDuration(duration); }

DelayTime* DelayTime::clone() const { return DelayTime::create(_duration); }

// A pause is the same backwards, so the reverse is a delay of equal length.
DelayTime* DelayTime::reverse() const { return DelayTime::create(_duration); }

}  // namespace eng

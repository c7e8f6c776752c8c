#include "engine/actions/ActionEase.h"

#include <cmath>

#include "engine/actions/ActionComposite.h"
#include "engine/base/Log.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;

ActionInterval* cloneOf(const ActionInterval* a) { return static_cast<ActionInterval*>(a->clone()); }
ActionInterval* reverseOf(const ActionInterval* a) { return static_cast<ActionInterval*>(a->reverse()); }

}  // namespace

// --- ActionEase ------------------------------------------------------------

bool ActionEase::init(ActionInterval* action) {
    if (!action) {
        log("ActionEase: refused a null action");
        return false;
    }
    if (dynamic_cast<RepeatForever*>(action)) {
        log("ActionEase: refused a RepeatForever (it never ends)");
        return false;
    }
    if (!initWithDuration(action->getDuration())) return false;
    _inner = action;
    _inner->retain();
    return true;
}

ActionEase::~ActionEase() {
    if (_inner) _inner->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

float ActionEase::ease(float t) const {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    return curve(t);
}

void ActionEase::update(float t) { _inner->update(ease(t)); }

bool EaseRateAction::init(ActionInterval* action, float rate) {
    if (!std::isfinite(rate) || rate <= 0.f) {
        log("EaseRateAction: refused rate %g (must be above 0)", double(rate));
        return false;
    }
    if (!ActionEase::init(action)) return false;
    _rate = rate;
    return true;
}

void EaseRateAction::setRate(float rate) {
    if (!std::isfinite(rate) || rate <= 0.f) {
        log("EaseRateAction::setRate: refused rate %g", double(rate));
        return;
    }
    _rate = rate;
}

// --- by rate ---------------------------------------------------------------

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return createWithInit<EaseIn>(action, rate); }
EaseIn* EaseIn::clone() const { return EaseIn::create(cloneOf(_inner), _rate); }
ActionEase* EaseIn::reverse() const {
    ActionInterval* r = reverseOf(_inner);
    return r ? EaseOut::create(r, _rate) : nullptr;
}
float EaseIn::curve(float t) const { return std::pow(t, _rate); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return createWithInit<EaseOut>(action, rate); }
EaseOut* EaseOut::clone() const { return EaseOut::create(cloneOf(_inner), _rate); }
ActionEase* EaseOut::reverse() const {
    ActionInterval* r = reverseOf(_inner);
    return r ? EaseIn::create(r, _rate) : nullptr;
}
float EaseOut::curve(float t) const { return std::pow(t, 1.f / _rate); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) { return createWithInit<EaseInOut>(action, rate); }
EaseInOut* EaseInOut::clone() const { return EaseInOut::create(cloneOf(_inner), _rate); }
ActionEase* EaseInOut::reverse() const {
    ActionInterval* r = reverseOf(_inner);
    return r ? EaseInOut::create(r, _rate) : nullptr;
}
float EaseInOut::curve(float t) const {
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, _rate);
    return 1.f - 0.5f * std::pow(2.f - t, _rate);
}

// --- sine ------------------------------------------------------------------

EaseSineIn* EaseSineIn::create(ActionInterval* action) { return createWithInit<EaseSineIn>(action); }
EaseSineIn* EaseSineIn::clone() const { return EaseSineIn::create(cloneOf(_inner)); }
ActionEase* EaseSineIn::reverse() const {
    ActionInterval* r = reverseOf(_inner);
    return r ? EaseSineOut::create(r) : nullptr;
}
float EaseSineIn::curve(float t) const { return 1.f - std::cos(t * kPi / 2.f); }

EaseSineOut* EaseSineOut::create(ActionInterval* action) { return createWithInit<EaseSineOut>(action); }
EaseSineOut* EaseSineOut::clone() const { return EaseSineOut::create(cloneOf(_inner)); }
ActionEase* EaseSineOut::reverse() const {
    ActionInterval* r = reverseOf(_inner);
    return r ? EaseSineIn::create(r) : nullptr;
}
float EaseSineOut::curve(float t) const { return std::sin(t * kPi / 2.f); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) { return createWithInit<EaseSineInOut>(action); }
EaseSineInOut* EaseSineInOut::clone() const { return EaseSineInOut::create(cloneOf(_inner)); }
ActionEase* EaseSineInOut::reverse() const {
    ActionInterval* r = reverseOf(_inner);
    return r ? EaseSineInOut::create(r) : nullptr;
}
float EaseSineInOut::curve(float t) const { return -0.5f * (std::cos(kPi * t) - 1.f); }

// --- back ------------------------------------------------------------------

EaseBackIn* EaseBackIn::create(ActionInterval* action) { return createWithInit<EaseBackIn>(action); }
EaseBackIn* EaseBackIn::clone() const { return EaseBackIn::create(cloneOf(_inner)); }
ActionEase* EaseBackIn::reverse() const {
    ActionInterval* r = reverseOf(_inner);
    return r ? EaseBackOut::create(r) : nullptr;
}
float EaseBackIn::curve(float t) const { return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot); }

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return createWithInit<EaseBackOut>(action); }
EaseBackOut* EaseBackOut::clone() const { return EaseBackOut::create(cloneOf(_inner)); }
ActionEase* EaseBackOut::reverse() const {
    ActionInterval* r = reverseOf(_inner);
    return r ? EaseBackIn::create(r) : nullptr;
}
float EaseBackOut::curve(float t) const {
    t -= 1.f;
    return t * t * ((kBackOvershoot + 1.f) * t + kBackOvershoot) + 1.f;
}

// --- exponential -----------------------------------------------------------

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    return createWithInit<EaseExponentialIn>(action);
}
EaseExponentialIn* EaseExponentialIn::clone() const { return EaseExponentialIn::create(cloneOf(_inner)); }
ActionEase* EaseExponentialIn::reverse() const {
    ActionInterval* r = reverseOf(_inner);
    return r ? EaseExponentialOut::create(r) : nullptr;
}
float EaseExponentialIn::curve(float t) const { return std::pow(2.f, 10.f * (t - 1.f)); }

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    return createWithInit<EaseExponentialOut>(action);
}
EaseExponentialOut* EaseExponentialOut::clone() const { return EaseExponentialOut::create(cloneOf(_inner)); }
ActionEase* EaseExponentialOut::reverse() const {
    ActionInterval* r = reverseOf(_inner);
    return r ? EaseExponentialIn::create(r) : nullptr;
}
float EaseExponentialOut::curve(float t) const { return 1.f - std::pow(2.f, -10.f * t); }

// --- elastic and bounce ----------------------------------------------------

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return createWithInit<EaseElasticOut>(action, period);
}
bool EaseElasticOut::init(ActionInterval* action, float period) {
    if (!std::isfinite(period) || period <= 0.f) {
        log("EaseElasticOut: refused period %g (must be above 0)", double(period));
        return false;
    }
    if (!ActionEase::init(action)) return false;
    _period = period;
    return true;
}
EaseElasticOut* EaseElasticOut::clone() const { return EaseElasticOut::create(cloneOf(_inner), _period); }
float EaseElasticOut::curve(float t) const {
    const float s = _period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / _period) + 1.f;
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) { return createWithInit<EaseBounceOut>(action); }
EaseBounceOut* EaseBounceOut::clone() const { return EaseBounceOut::create(cloneOf(_inner)); }
float EaseBounceOut::curve(float t) const {
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace eng

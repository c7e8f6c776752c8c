/*
 * Eases pass progress through a curve before handing it to the inner action. ActionEase takes its
 * duration from that action, and on each update ease() settles the end points and leaves the
 * values between to the virtual curve(), which the Ease template binds to one of the functions in
 * easing. The inner action is driven through update() alone, so it has to be started and stopped
 * along with the ease.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

#include "engine/actions/ActionComposite.h"
#include "engine/base/Log.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;

// A rate or a period: finite and above 0, or refused with a log line.
bool aboveZero(float value, const char* refusal) {
    if (std::isfinite(value) && value > 0.f) return true;
    log("%s %g (must be above 0)", refusal, double(value));
    return false;
}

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
    // The reference is taken only after every check has passed, so the destructor releases exactly
    // what was retained.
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

// Some curves miss their end points: exponentialIn(0) is 2^-10, about 0.001. Only the input is
// limited, so results outside 0 to 1 still get through.
float ActionEase::ease(float t) const {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    return curve(t);
}

void ActionEase::update(float t) { _inner->update(ease(t)); }

bool EaseRateAction::init(ActionInterval* action, float rate) {
    // The rate is tested first, so a bad one is refused before the action is retained.
    if (!aboveZero(rate, "EaseRateAction: refused rate") || !ActionEase::init(action)) return false;
    _rate = rate;
    return true;
}

void EaseRateAction::setRate(float rate) {
    // A refused value keeps the old rate. A new one counts from the next update, as the curve
    // reads it on each call.
    if (aboveZero(rate, "EaseRateAction::setRate: refused rate")) _rate = rate;
}

bool EasePeriodAction::init(ActionInterval* action, float period) {
    if (!aboveZero(period, "EasePeriodAction: refused period") || !ActionEase::init(action)) return false;
    _period = period;
    return true;
}

// --- the curves --------------------------------------------------------------

namespace easing {

float in(float t, float rate) { return std::pow(t, rate); }

// Undoes in(): at rate 2, in(0.5) is 0.25 and out(0.25) is 0.5.
float out(float t, float rate) { return std::pow(t, 1.f / rate); }

float inOut(float t, float rate) {
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, rate);
    // Both halves meet at 0.5. At rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return 1.f - 0.5f * std::pow(2.f - t, rate);
}

float sineIn(float t, float) { return 1.f - std::cos(t * kPi / 2.f); }

float sineOut(float t, float) { return std::sin(t * kPi / 2.f); }

float sineInOut(float t, float) { return -0.5f * (std::cos(kPi * t) - 1.f); }

// Negative until t reaches about 0.63 (1.70158 / 2.70158); t = 0.5 gives about -0.088.
float backIn(float t, float) { return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot); }

float backOut(float t, float) {
    t -= 1.f;
    return t * t * ((kBackOvershoot + 1.f) * t + kBackOvershoot) + 1.f;
}

float exponentialIn(float t, float) { return std::pow(2.f, 10.f * (t - 1.f)); }

float exponentialOut(float t, float) { return 1.f - std::pow(2.f, -10.f * t); }

float elasticOut(float t, float period) {
    // A quarter period of shift puts the sine at -1 for t = 0, so the curve starts from 0.
    const float s = period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) + 1.f;
}

float bounceOut(float t, float) {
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

}  // namespace easing

}  // namespace eng

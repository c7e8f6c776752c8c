#pragma once
// Eases: wrap an interval action and reshape its progress. Every ease maps
// 0 to 0 and 1 to 1 exactly (so the wrapped action still lands on its end
// value); in between some overshoot (back, elastic).
//
// Each ease is one instance of the Ease template: its curve function, the
// curve its reverse() uses (the mirror, or none), and the parameter the
// curve takes (none, a rate, a period). The public names (EaseIn,
// EaseSineOut, ...) are aliases of those instances.
#include <type_traits>

#include "engine/actions/Action.h"

namespace eng {

class ActionEase : public ActionInterval {
public:
    // Refuses a null action and one that never ends (RepeatForever).
    bool init(ActionInterval* action);
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return _inner; }
    // The eased progress for t in [0, 1].
    float ease(float t) const;

protected:
    virtual float curve(float t) const = 0;
    ActionInterval* _inner = nullptr;
};

// Eases with a rate (an exponent); the rate must be finite and above 0.
class EaseRateAction : public ActionEase {
public:
    bool init(ActionInterval* action, float rate);
    float getRate() const { return _rate; }
    void setRate(float rate);

protected:
    float _rate = 2.f;
};

// Eases with a period (in units of the duration); finite and above 0.
class EasePeriodAction : public ActionEase {
public:
    bool init(ActionInterval* action, float period);
    float getPeriod() const { return _period; }

protected:
    float _period = 0.3f;
};

// The curves, for t strictly between 0 and 1 (ease() answers the end
// points itself). The second argument is the rate or the period of the
// eases that take one and is ignored by the others.
namespace easing {
using Curve = float (*)(float t, float parameter);

float in(float t, float rate);            // t^rate
float out(float t, float rate);           // t^(1/rate)
float inOut(float t, float rate);         // (2t)^rate / 2, mirrored for the second half
float sineIn(float t, float);             // 1 - cos(t pi/2)
float sineOut(float t, float);            // sin(t pi/2)
float sineInOut(float t, float);          // (1 - cos(t pi)) / 2
float backIn(float t, float);             // pulls back a little before going (overshoot 1.70158)
float backOut(float t, float);            // goes a little past the end and comes back
float exponentialIn(float t, float);      // 2^(10(t-1))
float exponentialOut(float t, float);     // 1 - 2^(-10t)
float elasticOut(float t, float period);  // a spring settling on the end
float bounceOut(float t, float);          // bounces on the end like a dropped ball
}  // namespace easing

enum class EaseParameter { NONE, RATE, PERIOD };

// Whether an Ease has a mirror curve (nullptr: none). A specialisation, not
// a comparison: some builds do not fold a function address compared with
// null into a constant.
template <easing::Curve C>
inline constexpr bool hasMirrorCurve = true;
template <>
inline constexpr bool hasMirrorCurve<nullptr> = false;

template <easing::Curve CurveFn, easing::Curve MirrorFn, EaseParameter P>
class Ease final
    : public std::conditional_t<P == EaseParameter::RATE, EaseRateAction,
                                std::conditional_t<P == EaseParameter::PERIOD, EasePeriodAction, ActionEase>> {
public:
    static Ease* create(ActionInterval* action)
        requires(P == EaseParameter::NONE)
    {
        return make(action, 0.f);
    }
    static Ease* create(ActionInterval* action, float rate)
        requires(P == EaseParameter::RATE)
    {
        return make(action, rate);
    }
    static Ease* create(ActionInterval* action, float period = 0.3f)
        requires(P == EaseParameter::PERIOD)
    {
        return make(action, period);
    }

    Ease* clone() const override { return make(static_cast<ActionInterval*>(this->_inner->clone()), parameter()); }
    // The mirror curve around the reverse of the inner action (the same
    // curve for the symmetric ones); nullptr for a curve without a mirror or
    // an inner action without a reverse.
    ActionEase* reverse() const override {
        if constexpr (!hasMirrorCurve<MirrorFn>) {
            return nullptr;
        } else {
            auto* r = static_cast<ActionInterval*>(this->_inner->reverse());
            return r ? Ease<MirrorFn, CurveFn, P>::make(r, parameter()) : nullptr;
        }
    }

protected:
    float curve(float t) const override { return CurveFn(t, parameter()); }

private:
    template <easing::Curve, easing::Curve, EaseParameter>
    friend class Ease;

    static Ease* make(ActionInterval* action, float parameter) {
        if constexpr (P == EaseParameter::NONE) {
            return createWithInit<Ease>(action);
        } else {
            return createWithInit<Ease>(action, parameter);
        }
    }
    float parameter() const {
        if constexpr (P == EaseParameter::RATE) return this->_rate;
        if constexpr (P == EaseParameter::PERIOD) return this->_period;
        return 0.f;
    }
};

using EaseIn = Ease<easing::in, easing::out, EaseParameter::RATE>;
using EaseOut = Ease<easing::out, easing::in, EaseParameter::RATE>;
using EaseInOut = Ease<easing::inOut, easing::inOut, EaseParameter::RATE>;
using EaseSineIn = Ease<easing::sineIn, easing::sineOut, EaseParameter::NONE>;
using EaseSineOut = Ease<easing::sineOut, easing::sineIn, EaseParameter::NONE>;
using EaseSineInOut = Ease<easing::sineInOut, easing::sineInOut, EaseParameter::NONE>;
using EaseBackIn = Ease<easing::backIn, easing::backOut, EaseParameter::NONE>;
using EaseBackOut = Ease<easing::backOut, easing::backIn, EaseParameter::NONE>;
using EaseExponentialIn = Ease<easing::exponentialIn, easing::exponentialOut, EaseParameter::NONE>;
using EaseExponentialOut = Ease<easing::exponentialOut, easing::exponentialIn, EaseParameter::NONE>;
using EaseElasticOut = Ease<easing::elasticOut, nullptr, EaseParameter::PERIOD>;
using EaseBounceOut = Ease<easing::bounceOut, nullptr, EaseParameter::NONE>;

}  // namespace eng

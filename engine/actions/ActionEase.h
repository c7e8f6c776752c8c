#pragma once
// Eases: wrap an interval action and reshape its progress. Every ease maps
// 0 to 0 and 1 to 1 exactly (so the wrapped action still lands on its end
// value); in between some overshoot (back, elastic).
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

// t^rate.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    ActionEase* reverse() const override;  // EaseOut with the same rate
protected:
    float curve(float t) const override;
};

// t^(1/rate).
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    ActionEase* reverse() const override;  // EaseIn with the same rate
protected:
    float curve(float t) const override;
};

// In for the first half, out for the second: (2t)^rate / 2, mirrored.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    ActionEase* reverse() const override;
protected:
    float curve(float t) const override;
};

class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    EaseSineIn* clone() const override;
    ActionEase* reverse() const override;
protected:
    float curve(float t) const override;
};

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    EaseSineOut* clone() const override;
    ActionEase* reverse() const override;
protected:
    float curve(float t) const override;
};

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    EaseSineInOut* clone() const override;
    ActionEase* reverse() const override;
protected:
    float curve(float t) const override;
};

// Pulls back a little before going (overshoot 1.70158).
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;
protected:
    float curve(float t) const override;
};

// Goes a little past the end and comes back.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;
protected:
    float curve(float t) const override;
};

// 2^(10(t-1)).
class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);
    EaseExponentialIn* clone() const override;
    ActionEase* reverse() const override;
protected:
    float curve(float t) const override;
};

// 1 - 2^(-10t).
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    EaseExponentialOut* clone() const override;
    ActionEase* reverse() const override;
protected:
    float curve(float t) const override;
};

// A spring settling on the end; period in units of the duration.
class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    bool init(ActionInterval* action, float period);
    EaseElasticOut* clone() const override;
    float getPeriod() const { return _period; }
protected:
    float curve(float t) const override;
    float _period = 0.3f;
};

// Bounces on the end like a dropped ball.
class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    EaseBounceOut* clone() const override;
protected:
    float curve(float t) const override;
};

}  // namespace eng

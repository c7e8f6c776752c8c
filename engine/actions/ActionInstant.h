#pragma once
// Instant actions: they take no time and do their work in the step (or, in a
// sequence or spawn, in the update) that reaches them.
#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace eng {

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override;
    ActionInstant* reverse() const override;  // a Hide
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override;
    ActionInstant* reverse() const override;  // a Show
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    bool init() { return true; }
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
    void update(float t) override;
};

// Removes the target from its parent, by default with clean-up (which stops
// the target's actions, this one and the sequence holding it included).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    RemoveSelf* clone() const override;
    void update(float t) override;

protected:
    bool _cleanup = true;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    Place* clone() const override;
    void update(float t) override;

protected:
    Vec2 _position;
};

// Calls a function. The action (and the sequence holding it) stays alive for
// the whole call, so the function may remove the target, stop its actions or
// run new ones.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> func);
    bool init(std::function<void()> func);
    CallFunc* clone() const override;
    CallFunc* reverse() const override;
    void update(float t) override;

protected:
    std::function<void()> _function;
};

// Calls a function with the target.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> func);
    bool init(std::function<void(Node*)> func);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;
    void update(float t) override;

protected:
    std::function<void(Node*)> _function;
};

}  // namespace eng

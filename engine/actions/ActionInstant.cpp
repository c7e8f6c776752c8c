/*
 * Actions that do their work in a single update call and ignore the progress value passed to it.
 * Each create goes through createWithInit, init keeps the parameters if there are some, and update
 * applies the effect to _target or calls the stored function. clone and reverse build new actions
 * from the stored parameters and leave the original as it is.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

Show* Show::create() { return createWithInit<Show>(); }
Show* Show::clone() const { return Show::create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::update(float) {
    if (_target) _target->setVisible(true);
}

Hide* Hide::create() { return createWithInit<Hide>(); }
Hide* Hide::clone() const { return Hide::create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::update(float) {
    if (_target) _target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return createWithInit<ToggleVisibility>(); }
ToggleVisibility* ToggleVisibility::clone() const { return ToggleVisibility::create(); }
ToggleVisibility* ToggleVisibility::reverse() const { return ToggleVisibility::create(); }
// Works from the visibility found at that moment, so a second update undoes the first, while
// repeating Show or Hide changes nothing. This is why the reverse is simply another toggle.
void ToggleVisibility::update(float) {
    if (_target) _target->setVisible(!_target->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createWithInit<RemoveSelf>(cleanup); }
bool RemoveSelf::init(bool cleanup) {
    _cleanup = cleanup;
    return true;
}
RemoveSelf* RemoveSelf::clone() const { return RemoveSelf::create(_cleanup); }
void RemoveSelf::update(float) {
    // Must stay the last step: clean-up also stops this action, so no member should be read after
    // the call.
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

Place* Place::create(const Vec2& position) { return createWithInit<Place>(position); }
bool Place::init(const Vec2& position) {
    _position = position;
    return true;
}
Place* Place::clone() const { return Place::create(_position); }
void Place::update(float) {
    if (_target) _target->setPosition(_position);
}

CallFunc* CallFunc::create(std::function<void()> func) { return createWithInit<CallFunc>(std::move(func)); }
bool CallFunc::init(std::function<void()> func) {
    _function = std::move(func);
    return true;
}
CallFunc* CallFunc::clone() const { return CallFunc::create(_function); }
CallFunc* CallFunc::reverse() const { return CallFunc::create(_function); }
void CallFunc::update(float) {
    // Runs without a target too. The test is needed because calling an empty std::function throws
    // std::bad_function_call.
    if (_function) _function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> func) { return createWithInit<CallFuncN>(std::move(func)); }
bool CallFuncN::init(std::function<void(Node*)> func) {
    _function = std::move(func);
    return true;
}
CallFuncN* CallFuncN::clone() const { return CallFuncN::create(_function); }
CallFuncN* CallFuncN::reverse() const { return CallFuncN::create(_function); }
void CallFuncN::update(float) {
    // The function gets _target as it stands, nullptr included.
    if (_function) _function(_target);
}

}  // namespace eng

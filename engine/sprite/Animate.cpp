/*
 * Turns an interval action's progress t into sprite frames. initWithAnimation converts the delays
 * into start times between 0 and 1 of one pass, startWithTarget resets the position, and update
 * moves it forward, setting the frames whose start has been reached. stop puts back the frame that
 * startWithTarget kept, if there is one.
 */
#include "engine/sprite/Animate.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Scheduler.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"

namespace eng {

Animate* Animate::create(Animation* animation) {
    auto* a = new Animate();
    if (!a->initWithAnimation(animation)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) {
        log("Animate: no animation");
        return false;
    }
    // A loop count of 0 plays once; update applies the same rule.
    const unsigned loops = animation->getLoops() == 0 ? 1u : animation->getLoops();
    if (!initWithDuration(animation->getDuration() * float(loops))) return false;
    // Retained before the old one is released, so passing the animation already held cannot free
    // it in between.
    animation->retain();
    if (_animation) _animation->release();
    _animation = animation;

    _splitTimes.clear();
    const float total = animation->getTotalDelayUnits();
    float accumulated = 0;
    for (AnimationFrame* f : animation->getFrames()) {
        // Delay units 1, 2 and 1 give the starts 0, 0.25 and 0.75. A total of 0 makes every frame
        // start at 0.
        _splitTimes.push_back(total > 0 ? accumulated / total : 0.f);
        accumulated += f->getDelayUnits();
    }
    return true;
}

Animate::~Animate() {
    if (_animation) _animation->release();
    if (_originalFrame) _originalFrame->release();
}

Animate* Animate::clone() const { return create(_animation->clone()); }

Animate* Animate::reverse() const {
    // Reorders a clone, so this action's own animation keeps its order. Each frame takes its delay
    // along.
    Animation* copy = _animation->clone();
    RefVector<AnimationFrame*> reversed;
    const auto& frames = copy->getFrames();
    for (size_t i = frames.size(); i > 0; --i) reversed.pushBack(frames.at(i - 1));
    copy->setFrames(reversed);
    return create(copy);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (_originalFrame) {
        _originalFrame->release();
        _originalFrame = nullptr;
    }
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (!sprite) log("Animate: the target is not a sprite; no frame will change");
    if (sprite && _animation->getRestoreOriginalFrame()) {
        _originalFrame = sprite->getSpriteFrame();
        if (_originalFrame) _originalFrame->retain();
    }
    _nextFrame = 0;
    _executedLoops = 0;
    _currentFrameIndex = -1;
}

void Animate::stop() {
    if (_originalFrame) {
        if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setSpriteFrame(_originalFrame);
        _originalFrame->release();
        _originalFrame = nullptr;
    }
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (!sprite) return;
    const unsigned loops = _animation->getLoops() == 0 ? 1u : _animation->getLoops();
    // With 2 loops, t = 0.75 becomes 1.5: pass 1, half done. At t = 1 the wrap is skipped, as it
    // would give 0 and hold back the last frames.
    if (t < 1.f) {
        t *= float(loops);
        const unsigned loop = unsigned(t);
        if (loop > _executedLoops) {
            _nextFrame = 0;
            ++_executedLoops;
        }
        t = std::fmod(t, 1.f);
    }
    // A frame starts once its start time is reached, allowing for the same
    // rounding slack as the action's own end.
    const double pass = double(_duration) / double(loops);
    const float slack = pass > 0 ? float(TIME_EPSILON / pass) : 0.f;
    const auto& frames = _animation->getFrames();
    // Catches up after a long step: with four equal frames and t = 0.6, a fresh pass sets frames
    // 0, 1 and 2, and 2 stays visible.
    for (size_t i = _nextFrame; i < frames.size(); ++i) {
        if (_splitTimes[i] <= t + slack) {
            sprite->setSpriteFrame(frames.at(i)->getSpriteFrame());
            _currentFrameIndex = int(i);
            _nextFrame = i + 1;
        } else {
            break;
        }
    }
}

}  // namespace eng

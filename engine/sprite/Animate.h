#pragma once
// Plays a frame animation on a sprite: frame i is shown from the moment the
// delays of the frames before it have passed, so `Animate` of n frames with
// a delay d per frame shows its last frame after (n - 1) x d and is done
// after n x d seconds (times the animation's loops) of game time. With the
// animation's restore flag the sprite shows its earlier frame again when
// the action ends or is stopped.
#include <vector>

#include "engine/actions/Action.h"
#include "engine/sprite/Animation.h"

namespace eng {

class SpriteFrame;

class Animate : public ActionInterval {
public:
    // nullptr (with a log line) for no animation.
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return _animation; }
    // The index of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return _currentFrameIndex; }

    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Animate() = default;

    Animation* _animation = nullptr;        // retained
    SpriteFrame* _originalFrame = nullptr;  // retained while running with the restore flag
    std::vector<float> _splitTimes;         // start of each frame, 0..1 of one pass
    size_t _nextFrame = 0;
    unsigned _executedLoops = 0;
    int _currentFrameIndex = -1;
};

}  // namespace eng

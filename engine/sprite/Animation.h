#pragma once
// Frame animations: a list of sprite frames, each shown for its delay units
// times the animation's delay per unit. Played by the Animate action.
#include <string>

#include "engine/base/RefContainers.h"
#include "engine/sprite/SpriteFrame.h"

namespace eng {

class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
    ~AnimationFrame() override;

    SpriteFrame* getSpriteFrame() const { return _frame; }
    void setSpriteFrame(SpriteFrame* frame);
    float getDelayUnits() const { return _delayUnits; }
    void setDelayUnits(float units) { _delayUnits = units; }
    AnimationFrame* clone() const;

private:
    SpriteFrame* _frame = nullptr;  // retained
    float _delayUnits = 1.f;
};

class Animation : public Ref {
public:
    static Animation* create();
    // Each frame one unit long; `delay` seconds per frame; played `loops`
    // times by one Animate.
    static Animation* createWithSpriteFrames(const RefVector<SpriteFrame*>& frames, float delay = 0.f,
                                             unsigned loops = 1);
    static Animation* create(const RefVector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // A frame of the picture file (the whole texture).
    bool addSpriteFrameWithFile(const std::string& file);

    const RefVector<AnimationFrame*>& getFrames() const { return _frames; }
    void setFrames(const RefVector<AnimationFrame*>& frames);
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float delay) { _delayPerUnit = delay; }
    float getTotalDelayUnits() const { return _totalDelayUnits; }
    // One pass: total delay units x delay per unit.
    float getDuration() const { return _totalDelayUnits * _delayPerUnit; }
    unsigned getLoops() const { return _loops; }
    void setLoops(unsigned loops) { _loops = loops; }
    // Whether the sprite shows its frame from before when the animation ends.
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    Animation* clone() const;

private:
    RefVector<AnimationFrame*> _frames;
    float _delayPerUnit = 0.f;
    float _totalDelayUnits = 0.f;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

// Animations by name. GL thread only.
class AnimationCache {
public:
    static AnimationCache* getInstance();
    void addAnimation(Animation* animation, const std::string& name);
    Animation* getAnimation(const std::string& name) const { return _animations.at(name); }
    void removeAnimation(const std::string& name) { _animations.erase(name); }
    void removeAllAnimations() { _animations.clear(); }
    size_t size() const { return _animations.size(); }

private:
    AnimationCache() = default;
    RefMap<std::string, Animation*> _animations;
};

}  // namespace eng

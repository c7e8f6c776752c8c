/*
 * Builds the frame lists that Animate plays and keeps named animations in one shared cache. The
 * total of delay units is stored beside the list and updated whenever frames are added or
 * replaced, because getDuration multiplies it by the delay per unit. Sprite frames are reference
 * counted and may be shared by several animations.
 */
#include "engine/sprite/Animation.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace eng {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    auto* f = new AnimationFrame();
    f->setSpriteFrame(frame);
    f->_delayUnits = delayUnits;
    f->autorelease();
    return f;
}

AnimationFrame::~AnimationFrame() {
    if (_frame) _frame->release();
}

void AnimationFrame::setSpriteFrame(SpriteFrame* frame) {
    if (frame == _frame) return;
    // Retain comes before release, in case the old frame holds the last reference to the new one.
    if (frame) frame->retain();
    if (_frame) _frame->release();
    _frame = frame;
}

AnimationFrame* AnimationFrame::clone() const { return create(_frame, _delayUnits); }

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const RefVector<SpriteFrame*>& frames, float delay, unsigned loops) {
    Animation* a = create();
    // Null entries are skipped by addSpriteFrame and add no time: three valid frames with a delay
    // of 0.2 make a pass of 0.6 seconds.
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->_delayPerUnit = delay;
    a->_loops = loops;
    return a;
}

Animation* Animation::create(const RefVector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops) {
    Animation* a = create();
    a->setFrames(frames);
    a->_delayPerUnit = delayPerUnit;
    a->_loops = loops;
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    _frames.pushBack(AnimationFrame::create(frame, 1.f));
    _totalDelayUnits += 1.f;
}

bool Animation::addSpriteFrameWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
    return true;
}

void Animation::setFrames(const RefVector<AnimationFrame*>& frames) {
    _frames = frames;
    // Summed afresh from the new list, since the old total belongs to the replaced frames.
    _totalDelayUnits = 0.f;
    for (AnimationFrame* f : _frames) _totalDelayUnits += f->getDelayUnits();
}

Animation* Animation::clone() const {
    Animation* a = create();
    RefVector<AnimationFrame*> frames;
    // Each AnimationFrame is copied, so changing a delay in the clone leaves this animation alone;
    // the sprite frames themselves are shared. setFrames works out the total, so it is not copied
    // below.
    for (AnimationFrame* f : _frames) frames.pushBack(f->clone());
    a->setFrames(frames);
    a->_delayPerUnit = _delayPerUnit;
    a->_loops = _loops;
    a->_restoreOriginalFrame = _restoreOriginalFrame;
    return a;
}

AnimationCache* AnimationCache::getInstance() {
    static AnimationCache instance;
    return &instance;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    // A null animation or an empty name is ignored without a log line.
    if (animation && !name.empty()) _animations.insert(name, animation);
}

}  // namespace eng

/*
 * Replaces the base projectile's look with frame animations while keeping its flight and hit test.
 * The constructor sets speed, test offset and first picture before init() builds the body from
 * them. Both actions are created once with the pictures, retained, and replayed on each reuse from
 * the pool. The burst's last step calls boomFinished(), which sends the ball to remove().
 */
#include "sprite/bullet/NightGhostMagicball.h"

#include <cstdio>

#include "common/ResourceManager.h"
#include "engine/actions/Actions.h"
#include "engine/sprite/Animate.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"

NightGhostMagicball* NightGhostMagicball::createNightGhostMagicball(const PointF& start, int power, int type) {
    return eng::createWithInit<NightGhostMagicball>(start, power, type, true);
}

NightGhostMagicball::NightGhostMagicball() {
    _speed = 600.f;
    // A ball whose node is at x 700 is tested against the wall at x 600.
    _attackOffset = -100.f;
    _picturePath = frameName(MOVE_FRAME, 1);
}

NightGhostMagicball::~NightGhostMagicball() {
    // Balances the retain() in init(); either pointer is null if init() did not get that far, and
    // the flight also if it had no frames.
    if (_moveAction) _moveAction->release();
    if (_boomAction) _boomAction->release();
}

std::string NightGhostMagicball::frameName(const char* pattern, int n) {
    char name[160];
    // The pattern must hold one int conversion: %03d turns 1 into 001. Names longer than the
    // buffer are cut.
    std::snprintf(name, sizeof(name), pattern, n);
    return name;
}

eng::Node* NightGhostMagicball::createBody(int /*type*/) {
    return ResourceManager::getInstance()->createSprite(this, _picturePath, false);
}

namespace {

// The name function comes in as a pointer because frameName is protected and this free function
// cannot reach it.
eng::Animation* framesAnimation(eng::Node* owner, const char* pattern, int count, float delay,
                                std::string (*name)(const char*, int)) {
    eng::RefVector<eng::SpriteFrame*> frames;
    for (int i = 1; i <= count; ++i) {
        // A picture that cannot be loaded is skipped, which shortens the animation; null is
        // returned only when none loads.
        if (eng::SpriteFrame* frame = ResourceManager::getInstance()->createFrame(owner, name(pattern, i), false))
            frames.pushBack(frame);
    }
    if (frames.empty()) return nullptr;
    return eng::Animation::createWithSpriteFrames(frames, delay);
}

}  // namespace

bool NightGhostMagicball::init(const PointF& start, int power, int type, bool withPictures) {
    if (!MonsterBullet::init(start, power, type, withPictures)) return false;
    if (withPictures) {
        if (eng::Animation* move = framesAnimation(this, MOVE_FRAME, MOVE_FRAMES, FRAME_TIME, &frameName)) {
            _moveAction = eng::RepeatForever::create(eng::Animate::create(move));
            // Without this reference the action would be freed once it stopped running, and a
            // reused ball could not play it again.
            _moveAction->retain();
        }
        // The ball bursts where it is tested, not on the skeletal burst.
        if (_explosion) {
            // The base init() has just added its skeletal explosion, which must go before the
            // sprite takes its place in _explosion.
            _explosion->removeFromParentAndCleanup(true);
            _explosion = nullptr;
        }
        eng::Sprite* burst = ResourceManager::getInstance()->createSprite(this, frameName(BOOM_FRAME, 1), false);
        if (burst) {
            // Shifted by the test offset so that the burst appears at the point that touched the
            // target.
            burst->setPosition(_attackOffset, 0.f);
            burst->setVisible(false);
            addChild(burst);
            _explosion = burst;
        }
        eng::Animation* boomFrames = framesAnimation(this, BOOM_FRAME, BOOM_FRAMES, FRAME_TIME, &frameName);
        std::vector<eng::FiniteTimeAction*> steps;
        if (boomFrames) steps.push_back(eng::Animate::create(boomFrames));
        // Added even when no frames loaded, so the sequence still ends in remove(). With all eight
        // frames it runs after 0.8 s.
        steps.push_back(eng::CallFunc::create([this] { boomFinished(); }));
        _boomAction = eng::Sequence::create(steps);
        _boomAction->retain();
    }
    if (_body && _moveAction) {
        // One action object serves each flight, so a run left from the last one is stopped before
        // it starts again.
        _body->stopAction(_moveAction);
        _body->runAction(_moveAction);
    }
    return true;
}

void NightGhostMagicball::boom() {
    if (_body) _body->setVisible(false);
    // With nothing to play, the ball is finished at once instead of staying in the scene.
    if (!_explosion || !_boomAction) {
        boomFinished();
        return;
    }
    _explosion->setVisible(true);
    _explosion->stopAction(_boomAction);
    _explosion->runAction(_boomAction);
}

void NightGhostMagicball::boomFinished() {
    remove();
}

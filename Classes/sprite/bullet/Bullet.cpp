/*
 * Moves a projectile and looks for hits once per frame. update calls move, which works out the
 * next position from the motion law and leaves it to the hit test to set it, so a projectile with
 * neither test stays put. A hit calls boom, which derived classes fill in, while a projectile
 * outside its bounds goes to disappear. Registration in BulletManager begins in init and ends on
 * either way out of the tree.
 */
#include "sprite/bullet/Bullet.h"

#include <cmath>

#include "engine/scene/Director.h"
#include "sprite/bullet/BulletField.h"
#include "sprite/bullet/BulletManager.h"
#include "sprite/monster/Monster.h"

bool Bullet::init() {
    if (!eng::Node::init()) return false;
    BulletManager::getInstance()->addBullet(this);
    scheduleUpdate();
    return true;
}

void Bullet::update(float dt) {
    move(dt);
}

void Bullet::removeFromParentAndCleanup(bool cleanup) {
    // The registry may hold the last reference.
    retain();
    eng::Node::removeFromParentAndCleanup(cleanup);
    unregisterBullet();
    release();
}

void Bullet::onExit() {
    eng::Node::onExit();
    // A scene torn down with its projectiles still flying: they leave with it.
    retain();
    unregisterBullet();
    // Releasing at the end of the frame keeps the object alive for the caller that is still taking
    // the tree down.
    autorelease();
}

void Bullet::unregisterBullet() {
    // Both removal and onExit come here, so one projectile can be unregistered more than once.
    BulletManager::getInstance()->removeBullet(this);
}

BulletField* Bullet::getField() const {
    eng::Node* layer = getParent();
    // The field must be exactly two levels up; otherwise the projectile still flies but hits no
    // monster.
    return layer ? dynamic_cast<BulletField*>(layer->getParent()) : nullptr;
}

void Bullet::move(float dt) {
    _prevPosition = getPosition();
    if (!isBulletValid()) {
        disappear();
        return;
    }
    const PointF p = _prevPosition;
    switch (_motionLaw) {
        case MOTION_STRAIGHT: {
            const eng::Vec2 step = _velocity * dt;
            _stepLength = step.length();
            _nextPosition = p + step;
            break;
        }
        case MOTION_GRAVITY:
            _nextPosition.x = p.x + _velocity.x * dt;
            // The position uses the velocity from before this frame's gravity. With a vertical
            // speed of 100, gravity -200 and dt 0.5, it rises 50 - 25 = 25, and the speed then
            // becomes 0.
            _nextPosition.y = p.y + _velocity.y * dt + 0.5f * _gravity * dt * dt;
            _velocity.y += _gravity * dt;
            break;
        case MOTION_ACCELERATED:
            _nextPosition = p + _velocity * dt + _acceleration * (0.5f * dt * dt);
            _velocity += _acceleration * dt;
            break;
        default:
            _nextPosition = p;
            break;
    }
    if (_hitTest == HIT_SWEEP) {
        detectSmoothCollision();
    } else if (_hitTest == HIT_FIXED_POINT) {
        detectFixedPoint();
    }
}

bool Bullet::isBulletValid() const {
    if (_motionLaw == MOTION_ACCELERATED) return true;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const eng::Vec2& p = getPosition();
    if (p.x < -OUT_MARGIN || p.x > win.width + OUT_MARGIN) return false;
    if (p.y < -OUT_MARGIN || p.y > win.height + OUT_MARGIN) return false;
    // A straight shot is gone as soon as it passes the top of the window.
    if (_motionLaw == MOTION_STRAIGHT && p.y > win.height) return false;
    return true;
}

bool Bullet::detectSmoothCollision() {
    _stepLength = (_nextPosition - _prevPosition).length();
    const float speed = _velocity.length();
    const eng::Vec2 direction = speed > 0.f ? _velocity / speed : eng::Vec2(0.f, 0.f);
    const PointF start = getPosition();
    // The next position itself is offset 0 of the following frame.
    for (float offset = 0.f; offset < _stepLength; offset += SWEEP_STEP) {
        setPosition(start + direction * offset);
        if (detectCollision()) return true;
    }
    setPosition(_nextPosition);
    return false;
}

bool Bullet::detectCollision() {
    BulletField* field = getField();
    if (!field) return false;
    const PointF attack = getAttackPosition();
    // A copy: a hit may end monsters' lives.
    const std::vector<Monster*> monsters = field->getBulletTargets();
    for (Monster* monster : monsters) {
        if (_physical && monster->isPhysicalImmune()) continue;
        if (!monster->getWeakPart().containsPoint(attack)) continue;
        if (_hitIds.count(monster->getMonsterID())) continue;
        boom(attack, monster);
        // A piercing projectile goes on to the other monsters and reports false, so the sweep
        // continues along the rest of the step.
        if (!_pierce) return true;
    }
    return false;
}

bool Bullet::detectFixedPoint() {
    _stepLength = (_nextPosition - _prevPosition).length();
    // With a step of 30, a target 25 away is reached: the projectile snaps onto it and explodes
    // there with no monster given.
    if ((_targetPoint - _prevPosition).length() <= _stepLength) {
        setPosition(_targetPoint);
        boom(_targetPoint, nullptr);
        return true;
    }
    setPosition(_nextPosition);
    return false;
}

void Bullet::calcSpeed() {
    const float width = eng::Director::getInstance()->getWinSize().width;
    const eng::Vec2& p = getPosition();
    const float tx = _targetPoint.x;
    const float ty = _targetPoint.y;
    if (width - p.x == 0.f) return;
    _velocity.x = _velocity.x * tx / (width - p.x);
    if (_velocity.x == 0.f) return;
    const float t = std::fabs(tx - p.x) / _velocity.x;
    if (t == 0.f) return;
    // Solves the fall equation for the starting vertical speed: a target 50 higher, with gravity
    // -200 and t 1, needs 50 + 100 = 150.
    _velocity.y = ((ty - p.y) - 0.5f * _gravity * t * t) / t;
}

void Bullet::disappear() {
    removeFromParentAndCleanup(true);
}

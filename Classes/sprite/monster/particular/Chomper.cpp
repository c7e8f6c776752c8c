/*
 * Flies a thrown seed by hand-made physics, then turns it into a flower that attacks on a timer.
 * startMove sets speed and acceleration, update steps the flight through move(dt), and the first
 * moveFinished waits half a second before born. The sprite's growth animation then reports to
 * bornFinished, which calls moveFinished again to reach the base behaviour. _inFlight separates
 * those two calls, while _isSeed selects the hit box. The field position holds x, and the height
 * above the ground is the sprite's own y.
 */
#include "sprite/monster/particular/Chomper.h"

#include <algorithm>

#include "battle/RandomManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "sprite/monster/MonsterField.h"
#include "sprite/monster/MonsterSpriteProperty.h"
#include "sprite/monster/particular/ChomperSprite.h"
#include "utils/GameUtil.h"

Chomper* Chomper::create(const MonsterConfigItem* row, MonsterSpriteProperty* property, const PointF& position, int hp,
                         int attack) {
    return eng::createWithInit<Chomper>(row, property, position, hp, attack);
}

bool Chomper::init(const PointF& position, int hp, int attack) {
    _inFlight = true;
    _isSeed = true;
    _velocity = PointF();
    _acceleration = PointF();
    _groundOffset = PointF(-25.f, 15.f);
    return Monster::init(position, hp, attack);
}

void Chomper::update(float dt) {
    if (waitToEnter(dt)) return;
    if (isDead()) return;
    _surviveTime += dt;
    updateSpeedManager(dt);
    if (_monsterStatus == MONSTER_STATUS_MOVING) {
        move(dt);
    } else if (_monsterStatus == MONSTER_STATUS_IDLE) {
        // The flower shoots whatever the distance.
        _attackTimer -= dt * getAttackSpdMgr()->getRate();
        if (_attackTimer <= 0.f) {
            setStatus(MONSTER_STATUS_ATTACK_RAISE);
            _attackTimer = _attackInterval;
        }
    }
}

void Chomper::asSeed() {
    if (auto* sprite = dynamic_cast<ChomperSprite*>(_sprite)) sprite->asSeed();
    _isSeed = true;
    _groundOffset = PointF(-25.f, 15.f);
    if (_shadow) _shadow->setScale(0.5f);
}

void Chomper::asFlower() {
    if (auto* sprite = dynamic_cast<ChomperSprite*>(_sprite)) sprite->asFlower();
    _isSeed = false;
}

void Chomper::startMove() {
    // Comes first because it sets the _groundOffset the flight bounces on and the centred picture.
    asSeed();
    // The seed starts 200 above its shadow.
    _sprite->setPosition(3.f, 200.f);
    const int r = RandomManager::getMonsterLocationNextInt(200, getVirtual());
    // One draw sets both the speed and _hoverX, so a slower throw goes with a larger _hoverX: r =
    // 0 gives f = 1 and speed 500, r = 100 gives f = 0.8, speed 400 and _hoverX 700.
    const float f = static_cast<float>(1.0 - r / 500.0);
    _velocity = PointF(-500.f * f, 0.f);
    _hoverX = static_cast<float>(r + 600);
    // The horizontal speed reaches 0 after t seconds.
    const float t = (windowWidth() - _hoverX + 100.f) / (500.f * f);
    // Starting speed divided by t: with r = 100 and a window 1136 wide, t is 536 / 400 = 1.34
    // seconds and the x acceleration about 298.5. Gravity is scaled by f too, here -640.
    _acceleration = PointF(500.f * f / t, -800.f * f);
    _monsterStatus = MONSTER_STATUS_MOVING;
    _secondAttackMode = 5;
    _sprite->playAnimation(MONSTER_STATUS_MOVING);
}

void Chomper::move(float dt) {
    // Uses the speed from the start of the step, so the position must be worked out before
    // _velocity.x is changed on the next line.
    const double x = getPositionX() + _velocity.x * static_cast<double>(dt) + 0.5 * _acceleration.x * dt * dt;
    _velocity.x += _acceleration.x * dt;
    float h = _sprite->getPositionY();
    const float next = h + _velocity.y * dt + 0.5f * _acceleration.y * dt * dt;
    if (next >= _groundOffset.y) {
        h = next;
        _velocity.y += _acceleration.y * dt;
    } else {
        // It hits the ground inside this step and bounces back up at half speed.
        const float s = _velocity.y < 0.f ? 1.f : -1.f;
        float t1 = 0.f, t2 = 0.f;
        if (GameUtil::getDualSecondPowerRegulation(0.5f * _acceleration.y, _velocity.y, s * (h - _groundOffset.y), t1,
                                                   t2) > 0) {
            // The height equation has two roots; the larger is taken as the moment of impact.
            const float t0 = std::max(t1, t2);
            if (dt > t0) {
                // With height 20, speed -300, gravity -800 and a step of 0.02, the ground at 15 is
                // reached after about 0.0163 seconds at speed -313. The seed leaves at +156.5 and
                // rises for the remaining 0.0037 seconds, to about 15.6.
                _velocity.y = -0.5f * (_velocity.y + _acceleration.y * t0);
                const float rest = dt - t0;
                h = _velocity.y * rest + 0.5f * _acceleration.y * rest * rest + 15.f;
            }
        }
    }
    setPositionX(static_cast<float>(x));
    _sprite->setPositionY(h);
    // The flight starts with a negative x speed and brakes; the sign change marks its end,
    // whatever the height is then.
    if (_velocity.x > 0.f) moveFinished();
}

void Chomper::move() {
    moveFinished();
}

void Chomper::moveFinished() {
    if (_inFlight) {
        // Leaving MOVING stops update from stepping the flight again during the half second before
        // born.
        _monsterStatus = MONSTER_STATUS_STOPPED;
        runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([this] { born(); })));
        _inFlight = false;
        return;
    }
    Monster::moveFinished();
}

void Chomper::born() {
    // Must precede the width test below: getWeakPart answers with the seed's box while _isSeed is
    // true.
    asFlower();
    if (_shadow) _shadow->setScale(1.f);
    const float width = windowWidth();
    const float weakWidth = getWeakPart().size.width;
    // With a width of 1136 and a weak part 100 wide, a flower at x 1100 would reach 1150, so it is
    // set back to 1036.
    if (getPositionX() + weakWidth / 2 > width) setPositionX(width - weakWidth);
    if (auto* sprite = dynamic_cast<ChomperSprite*>(_sprite)) sprite->born();
    _monsterStatus = MONSTER_STATUS_STOPPED;
}

void Chomper::bornFinished() {
    _attackTimer = _attackInterval;
    moveFinished();
    if (!isDead()) _sprite->playAnimation(MONSTER_STATUS_STOPPED);
}

eng::Rect Chomper::getWeakPart() {
    if (!_isSeed) return Monster::getWeakPart();
    // The sprite's box is relative to the monster, so the monster's position is added; the box
    // thus follows the seed's height.
    const eng::Rect box = _sprite->getBoundingBox();
    _weakPart =
        eng::Rect(getPositionX() + box.origin.x, getPositionY() + box.origin.y, box.size.width, box.size.height);
    return _weakPart;
}

void Chomper::beHitRepel(int damage, float /*distance*/, bool critical) {
    beHit(damage, critical);
}

void Chomper::pauseMonster() {
    // Pauses are counted: after two of them, the first resume changes nothing and the second one
    // wakes the node and its picture.
    if (_pauseCount == 0) {
        pause();
        _sprite->pause();
    }
    ++_pauseCount;
}

void Chomper::resumeMonster() {
    --_pauseCount;
    if (_pauseCount == 0 && !isDead()) {
        resume();
        _sprite->resume();
        // A seed in flight or a plant still growing just continues where it was held. Calling
        // move() for it would run moveFinished early and cut the flight short.
        if (_monsterStatus != MONSTER_STATUS_STOPPED && _monsterStatus != MONSTER_STATUS_MOVING) {
            // The flower takes up its attacks again.
            _monsterStatus = MONSTER_STATUS_WAITING;
            move();
        }
    } else if (_pauseCount < 0) {
        eng::log("pause monster error");
    }
}

void Chomper::die() {
    if (isDead()) return;
    // A pause holds the node and its picture: the death animation and the
    // end of the debuffs would never run, and the chomper would stay.
    if (_pauseCount > 0) {
        resume();
        _sprite->resume();
    }
    Monster::die();
}

/*
 * Flies a node in a straight line and hits each monster id at most once on the way. initFlight
 * works out the velocity and the hit rectangle and starts the picture's growing, whose end calls
 * startFlight; update runs only from then on, testing for hits before it moves. Targets are found
 * through the parent's parent, so outside a battle scene's container the projectile flies without
 * hitting.
 */
#include "sprite/skill/PiercingProjectile.h"

#include <cmath>

#include "battle/MainGameScene.h"
#include "common/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "sprite/monster/Monster.h"
#include "utils/GameUtil.h"

namespace {
constexpr int LAUNCH_SHAKE = 5;
}

bool PiercingProjectile::initFlight(PointF start, float angle, SkillAttribute* attribute, eng::Node* picture,
                                    const Flight& flight) {
    if (!attribute || !picture || !eng::Node::init()) return false;
    _attribute = attribute;
    _knockBack = flight.knockBack;
    _sound = flight.sound;
    _start = start;
    setPosition(start);
    setRotation(angle);
    // Rotation is clockwise but sine and cosine count the other way, hence the minus: an angle of
    // -90 gives the direction (0, 1), straight up.
    const float a = -angle * 0.017453292f;
    const PointF direction(std::cos(a), std::sin(a));
    _velocity = direction * SPEED;

    picture->setScale(1.f, 0.f);
    picture->setOpacity(0);
    // The spawn lasts as long as the longer of the two times, so the flight waits for both growing
    // and fading in.
    picture->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(flight.growTime, 1.f, 1.f), eng::FadeIn::create(flight.fadeTime)),
        eng::CallFunc::create([this] { startFlight(); })));

    _hitIds.clear();
    // The corners of the hit rectangle centred on the start point, turned
    // with the flight.
    const PointF across(-direction.y, direction.x);
    const PointF along = direction * (flight.length / 2.f);
    const PointF side = across * (flight.width / 2.f);
    // The corners go round the rectangle in order. With angle 0, length 100 and width 40 they are
    // (-50, -20), (50, -20), (50, 20) and (-50, 20) from the start.
    _baseShape = {start - along - side, start + along - side, start + along + side, start - along + side};
    return true;
}

MainGameScene* PiercingProjectile::getScene() const {
    return getParent() ? dynamic_cast<MainGameScene*>(getParent()->getParent()) : nullptr;
}

void PiercingProjectile::startFlight() {
    MainGameScene* scene = getScene();
    // A replayed scene gets no sound or shake, but the flight goes on all the same.
    if (scene && !scene->getVirtual()) {
        SoundManager::getInstance()->playEffect(_sound);
        scene->shakeWorld(LAUNCH_SHAKE, ShakeContainer::ShakeMode(0));
    }
    _flying = true;
    scheduleUpdate();
}

void PiercingProjectile::update(float dt) {
    // The hit shape moves by the distance flown from the start point.
    const PointF flown = getPosition() - _start;
    // Rebuilt from the unmoved base shape every frame, so rounding errors don't pile up.
    _shape.resize(_baseShape.size());
    for (size_t i = 0; i < _baseShape.size(); ++i) _shape[i] = _baseShape[i] + flown;

    if (MainGameScene* scene = getScene()) {
        for (Monster* monster : scene->getBulletTargets()) {
            const int id = monster->getMonsterID();
            // Without this check a monster would be hit again in every frame the shape overlaps
            // it.
            if (_hitIds.count(id)) continue;
            if (!GameUtil::judgePolygonIntersect(GameUtil::getPolygonOfRectangle(monster->getWeakPart()), _shape))
                continue;
            _hitIds.insert(id);
            monster->beHitBySkill(_attribute, _knockBack);
        }
    }

    // A frame of 1/60 s covers about 33 units, so a much shorter hit rectangle could leave gaps
    // between two tests.
    const PointF p = getPosition() + _velocity * dt;
    setPosition(p);
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    // The centre decides, not the picture's edges: the projectile goes once its middle is past the
    // border.
    if (p.x > window.width || p.y > window.height || p.x < 0.f || p.y < 0.f) {
        _baseShape.clear();
        _shape.clear();
        _flying = false;
        unscheduleUpdate();
        removeFromParentAndCleanup(true);  // last: this may be the last reference
    }
}

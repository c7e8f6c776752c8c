/*
 * Throws a spinning cube at a fixed point and resolves the whole hit at once on landing. init()
 * prepares the arc and the growing body; boom() stops the flight, swaps the body for a blast and
 * hurts the monsters in the circle. The node then lives only until the blast animation completes.
 */
#include "sprite/bullet/IceCubeBullet.h"

#include "common/GameCommon.h"
#include "common/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "sprite/bullet/BulletField.h"
#include "sprite/monster/Monster.h"
#include "utils/GameUtil.h"

IceCubeBullet* IceCubeBullet::create(SkillAttribute* attribute, int radius, PointF start, PointF target,
                                     bool isVirtual) {
    return eng::createWithInit<IceCubeBullet>(attribute, radius, start, target, isVirtual);
}

bool IceCubeBullet::init(SkillAttribute* attribute, int radius, PointF start, PointF target, bool isVirtual) {
    if (!attribute) return false;
    _targetPoint = target;
    _attribute = attribute;
    _radius = radius;
    _virtual = isVirtual;
    setPosition(start);
    _gravity = GRAVITY;
    _velocity.x = SPEED_X;
    // calcSpeed() takes no arguments, so the members describing the flight, such as start, target,
    // gravity and horizontal speed, are filled in first.
    calcSpeed();
    if (eng::Armature* body = eng::Armature::create("ice_cube")) {
        body->getAnimation()->play("play", -1, 1);
        // The two actions run side by side: the cube grows from nothing to 1.5 in 0.2 s while
        // turning once a second.
        body->setScale(0.f);
        body->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.f, 360.f)));
        body->runAction(eng::ScaleTo::create(0.2f, 1.5f));
        addChild(body);
        _body = body;
    }
    if (!Bullet::init()) return false;
    if (!isVirtual) SoundManager::getInstance()->playEffect("sound/skill/icecube_launch.mp3");
    return true;
}

void IceCubeBullet::boom(const PointF& point, Monster*) {
    // The node outlives its landing while the blast plays, so a second call must not deal the
    // damage again.
    if (_landed) return;
    _landed = true;
    unscheduleUpdate();
    if (_body) {
        _body->removeFromParentAndCleanup(true);
        _body = nullptr;
    }
    // From here on the node is sorted by the height of the landing point.
    setLocalZOrder(GameCommon::getBattleZOrder(point.y));
    if (!_virtual) SoundManager::getInstance()->playEffect("sound/skill/icecube_boom.mp3");
    // The circle is turned into a polygon once, then tested against each monster's weak rectangle,
    // also as a polygon.
    const std::vector<PointF> area = GameUtil::getPolygonOfCircle(float(_radius), 20, point);
    if (BulletField* field = getField()) {
        for (Monster* monster : field->getBulletTargets()) {
            if (GameUtil::judgePolygonIntersect(GameUtil::getPolygonOfRectangle(monster->getWeakPart()), area))
                monster->beHitBySkill(_attribute, 0.f);
        }
    }
    eng::Armature* blast = eng::Armature::create("ice_cube_boom");
    // Without a blast no completion event would come to remove the node; the damage is already
    // done by now.
    if (!blast) {
        removeFromParentAndCleanup(true);
        return;
    }
    blast->setScale(1.5f);
    addChild(blast);
    // Removed by an action, not inside the animation's own call-back.
    blast->getAnimation()->setMovementEventCallFunc(
        [this](eng::Armature*, eng::MovementEventType type, const std::string&) {
            if (type == eng::MovementEventType::COMPLETE) runAction(eng::RemoveSelf::create());
        });
    blast->getAnimation()->play("play");
}

/*
 * An arrow is set up idle by init, given its speed and bow by moveTo, and moved by Bullet's update
 * only while its status is ARROW_FLYING. moveTo does not change the status, so setArrowStatus has
 * to start the flight. A hit goes through boom, which hides the arrow and delays disappear; an
 * arrow that leaves the valid area reaches disappear directly.
 */
#include "sprite/bullet/Arrow.h"

#include <cmath>

#include "common/GameResources.h"
#include "common/RecycleManager.h"
#include "common/ResourceManager.h"
#include "common/Screen.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "sprite/monster/Monster.h"
#include "sprite/weapon/Bow.h"
#include "utils/ComponentsUtil.h"

Arrow* Arrow::createArrow(int kind, const PointF& start, float rotation) {
    return eng::createWithInit<Arrow>(kind, start, rotation, true);
}

Arrow::~Arrow() {
    ResourceManager::getInstance()->releaseResources(this);
}

bool Arrow::init(int kind, const PointF& start, float rotation, bool withPicture) {
    if (withPicture) {
        const std::string path = GameResources::getArrowImg(kind);
        eng::Sprite* picture = ResourceManager::getInstance()->createSprite(this, path, false);
        if (!picture) {
            eng::log("Arrow: no picture %s", path.c_str());
            return false;
        }
        setContentSize(picture->getContentSize());
        picture->setPosition(picture->getContentSize().width / 2, picture->getContentSize().height / 2);
        addChild(picture);
        _body = picture;
    }
    _attrId = kind;
    _arrowStatus = ARROW_IDLE;
    // An arrow from the pool must not skip the monsters of its previous flight.
    _hitIds.clear();
    setRotation(rotation);
    // Node rotation runs clockwise in degrees, the trigonometry counterclockwise in radians. A
    // rotation of -90 gives the direction (0, 1), straight up.
    const float theta = -rotation * 0.017453292f;
    _direction = eng::Vec2(std::cos(theta), std::sin(theta));
    _velocity = _direction * _speed;
    // The tail at the start point.
    ComponentsUtil::layoutUI(this, start, ANCHOR_LEFT_MIDDLE, true);
    return Bullet::init();
}

void Arrow::moveTo(float speed, Bow* bow) {
    setVisible(true);
    _speed = speed * Screen::getCurrentScreen()->getFitScreenScaleX();
    _moving = true;
    _ownerBow = bow;
    _velocity = _direction * _speed;
}

void Arrow::update(float dt) {
    if (_arrowStatus == ARROW_FLYING) Bullet::update(dt);
}

PointF Arrow::getAttackPosition() const {
    // A bounding box 100 wide puts the tested point 90 ahead of the position along the flight
    // direction.
    return getPosition() + _direction * (getBoundingBox().size.width * 0.9f);
}

void Arrow::boom(const PointF& /*point*/, Monster* monster) {
    if (monster) {
        monster->beHitByEquip(_equipAttribute, 1.f);
        if (!monster->getVirtual()) SoundManager::getInstance()->playEffect(SoundsConst::BEHIT);
    }
    // Idle stops update at once, so the hidden arrow cannot move or hit again during the delay
    // before it leaves the tree.
    _arrowStatus = ARROW_IDLE;
    setVisible(false);
    runAction(eng::Sequence::create(eng::DelayTime::create(DISAPPEAR_DELAY),
                                    eng::CallFunc::create([this] { disappear(); })));
}

void Arrow::disappear() {
    // The bow's list and the registry may hold the last references.
    retain();
    if (_ownerBow) {
        Bow* bow = _ownerBow;
        // Cleared before the call, so the arrow goes to the pool without a pointer to its former
        // bow.
        _ownerBow = nullptr;
        bow->removeArrow(this);
    }
    RecycleManager::getInstance()->recycleArrow(this);
    Bullet::disappear();
    release();
}

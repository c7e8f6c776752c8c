/*
 * Stretches a wall picture to a given height and moves it up and down at a fixed x, once init has
 * made the picture.
 */
#include "sprite/skill/AimWall.h"

#include "common/Constants.h"
#include "common/ResourceManager.h"
#include "engine/sprite/Scale9Sprite.h"
#include "utils/VigilorUtil.h"

AimWall::~AimWall() { ResourceManager::getInstance()->releaseResources(this); }

bool AimWall::init() {
    if (!eng::Node::init()) return false;
    _wall = VigilorUtil::createScale9Sprite("images/game/magic/magic_area_wall.png", 98, 200, 48, 98, 48, 98);
    if (!_wall) return false;
    addChild(_wall);
    return true;
}

void AimWall::setHeight(float height) {
    _height = height;
    // The picture is 50 taller than the stored height: 300 draws 350, while getHeight still
    // returns 300.
    _wall->setPreferredSize(eng::Size(98.f, height + 50.f));
}

void AimWall::aimAt(PointF target) { setPosition(float(Constants::MONSTER_HIT_WALL_X) + 40.f, target.y); }

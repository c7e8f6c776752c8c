/*
 * Creates the blade picture, passes it with the flight values to the base class, and attaches it
 * as a child only once that has succeeded.
 */
#include "sprite/skill/WindBlade.h"

#include "common/ResourceManager.h"
#include "engine/sprite/Sprite.h"

WindBlade* WindBlade::create(PointF start, float angle, SkillAttribute* attribute) {
    return eng::createWithInit<WindBlade>(start, angle, attribute);
}

WindBlade::~WindBlade() {
    // Pairs with createSprite in init, which was given this object as the owner.
    ResourceManager::getInstance()->releaseResources(this);
}

bool WindBlade::init(PointF start, float angle, SkillAttribute* attribute) {
    _blade = ResourceManager::getInstance()->createSprite(this, PICTURE, false);
    if (!_blade) return false;
    static constexpr Flight flight{150.f, 150.f, KNOCK_BACK, 0.2f, 0.1f, "sound/skill_shoot.mp3"};
    if (!initFlight(start, angle, attribute, _blade, flight)) return false;
    _blade->setBlendFunc(eng::BlendFunc::ADDITIVE);
    addChild(_blade);
    return true;
}

/*
 * Assembles a disc from two layers of four copies of a quarter picture and scales the whole node
 * to a wanted radius. init stores the unscaled diameter as the content size, which setRadius
 * divides by, so init has to come first.
 */
#include "sprite/skill/AimCircle.h"

#include "common/ResourceManager.h"
#include "engine/render/BlendFunc.h"
#include "engine/sprite/Sprite.h"

AimCircle::~AimCircle() { ResourceManager::getInstance()->releaseResources(this); }

bool AimCircle::init() {
    if (!eng::Node::init()) return false;
    eng::Size quarter;
    for (const char* path : {"images/game/magic/magic_area_circle_gradient.png", "images/game/magic/magic_area_circle.png"}) {
        for (int i = 0; i < 4; ++i) {
            eng::Sprite* part = ResourceManager::getInstance()->createSprite(this, path, false);
            if (!part) return false;
            part->setBlendFunc(eng::BlendFunc::ADDITIVE);
            part->setAnchorPoint(eng::Vec2(0.f, 0.f));
            part->setPosition(0.f, 0.f);
            // Each quarter is anchored at its own corner on the shared origin, so turns of 0, 90,
            // 180 and 270 degrees close the circle.
            part->setRotation(90.f * float(i));
            addChild(part);
            quarter = part->getContentSize();
        }
    }
    setContentSize(eng::Size(quarter.width * 2.f, quarter.height * 2.f));
    return true;
}

void AimCircle::setRadius(float radius) {
    _radius = radius;
    const float width = getContentSize().width;
    // For a content width of 400, a radius of 300 gives a scale of 1.5. A zero width leaves the
    // scale alone and avoids dividing by zero.
    if (width > 0.f) setScale(2.f * radius / width);
}

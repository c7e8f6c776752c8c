/*
 * Lays out two horizontal edges from a repeated picture turned on its side, running right from the
 * node. init fixes the number of pictures from the window width and the wall line, setWidth places
 * the edges above and below the node, and aimAt moves the node along the wall line. setWidth needs
 * the edges that init makes.
 */
#include "sprite/skill/AimRow.h"

#include "common/Constants.h"
#include "common/ResourceManager.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"

static constexpr const char* RECT_PICTURE = "images/game/magic/magic_area_rect.png";

AimRow::~AimRow() { ResourceManager::getInstance()->releaseResources(this); }

bool AimRow::init() {
    if (!eng::Node::init()) return false;
    ResourceManager* resources = ResourceManager::getInstance();
    eng::Sprite* probe = resources->createSprite(this, RECT_PICTURE, false);
    if (!probe || probe->getContentSize().height <= 0.f) return false;
    const float sh = probe->getContentSize().height;
    const float wall = float(Constants::MONSTER_HIT_WALL_X);
    // Once turned, a picture's height runs along the row, so the height is the step. With 860 to
    // cover and pictures 100 high this gives 8 + 1 = 9.
    const int n = int((eng::Director::getInstance()->getWinSize().width - wall) / sh) + 1;
    _upper = eng::Node::create();
    _lower = eng::Node::create();
    if (!_upper || !_lower) return false;
    _upper->setAnchorPoint(eng::Vec2(0.f, 1.f));
    _lower->setAnchorPoint(eng::Vec2(0.f, 0.f));
    for (int i = 0; i < n; ++i) {
        eng::Sprite* up = resources->createSprite(this, RECT_PICTURE, false);
        eng::Sprite* down = resources->createSprite(this, RECT_PICTURE, false);
        if (!up || !down) return false;
        // Dashes run along the edge: each picture turned onto its side.
        up->setBlendFunc(eng::BlendFunc::ADDITIVE);
        up->setRotation(90.f);
        up->setPosition(float(i) * sh, 0.f);
        _upper->addChild(up);
        down->setBlendFunc(eng::BlendFunc::ADDITIVE);
        // Turned the other way from the upper edge, so that the two edges mirror each other across
        // the row.
        down->setRotation(-90.f);
        down->setPosition(float(i) * sh, 0.f);
        _lower->addChild(down);
    }
    addChild(_upper);
    addChild(_lower);
    return true;
}

void AimRow::setWidth(float width) {
    _width = width;
    // The offsets are relative to the node: a width of 200 puts the edges at 100 and -100, and
    // they follow when aimAt moves it.
    _upper->setPositionY(width / 2.f);
    _lower->setPositionY(-width / 2.f);
}

void AimRow::aimAt(PointF target) { setPosition(float(Constants::MONSTER_HIT_WALL_X), target.y); }

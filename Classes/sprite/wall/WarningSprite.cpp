/*
 * Lays out two tiled bars at the top and bottom of a 250-point-high strip with a picture between
 * them. The bars begin scrolling in opposite directions as soon as init has run, while the colour
 * tinting waits for startAction. Each scroll moves by exactly one tile and jumps back, which looks
 * endless because the tiles are identical.
 */
#include "sprite/wall/WarningSprite.h"

#include "common/Constants.h"
#include "common/ResourceManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"

WarningSprite* WarningSprite::create() { return eng::createWithInit<WarningSprite>(); }

WarningSprite::~WarningSprite() { ResourceManager::getInstance()->releaseResources(this); }

// Returns a row of tiles and, through tileWidth, the distance the caller must scroll. Without the
// tile picture the width is 0 and the bar stays empty.
eng::Node* WarningSprite::createBar(float& tileWidth) {
    const float width = eng::Director::getInstance()->getWinSize().width;
    eng::Node* bar = eng::Node::create();
    bar->setCascadeColorEnabled(true);
    eng::Sprite* first = ResourceManager::getInstance()->createSprite(this, BAR_TILE, false);
    tileWidth = first ? first->getContentSize().width : 0.f;
    const float height = first ? first->getContentSize().height : 0.f;
    // The spare tiles cover the scrolling. With a width of 960 and tiles of 100 this gives 12
    // tiles, 1200 points; the bottom bar slides from -100 to -200, and its right end at 1000 still
    // lies past the screen edge.
    const int n = tileWidth > 0.f ? int(width / tileWidth + 3.f) : 0;
    for (int i = 0; i < n; ++i) {
        eng::Sprite* tile = i == 0 ? first : ResourceManager::getInstance()->createSprite(this, BAR_TILE, false);
        tile->setAnchorPoint(eng::Vec2(0.f, 0.f));
        tile->setPosition(float(i) * tileWidth, 0.f);
        bar->addChild(tile);
    }
    bar->setContentSize(eng::Size(float(n) * tileWidth, height));
    return bar;
}

bool WarningSprite::init() {
    if (!eng::Node::init()) return false;
    const eng::Size size(eng::Director::getInstance()->getWinSize().width, 250.f);
    setContentSize(size);
    setCascadeColorEnabled(true);
    float tile = 0.f;
    _topBar = createBar(tile);
    _topBar->setAnchorPoint(eng::Vec2(0.f, 1.f));
    _topBar->setPosition(-tile, size.height);
    addChild(_topBar);
    // Place restores the exact start after every pass, so no rounding error builds up over the
    // repeats.
    _topBar->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(0.5f, eng::Vec2(tile, 0.f)), eng::Place::create(_topBar->getPosition()))));
    _bottomBar = createBar(tile);
    _bottomBar->setAnchorPoint(eng::Vec2(0.f, 0.f));
    _bottomBar->setPosition(-tile, 0.f);
    addChild(_bottomBar);
    _bottomBar->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(0.5f, eng::Vec2(-tile, 0.f)), eng::Place::create(_bottomBar->getPosition()))));
    _picture = ResourceManager::getInstance()->createSprite(this, PICTURE, false);
    if (!_picture) _picture = eng::Sprite::create();
    _picture->setScale(1.2f);
    _picture->setPosition(size.width / 2.f + Constants::MONSTER_HIT_WALL_X * 0.5f, size.height / 2.f - 25.f);
    addChild(_picture);
    return true;
}

void WarningSprite::startAction() {
    // Each node needs an action of its own; the bars pass their colour on to their tiles through
    // the cascade set in createBar.
    for (eng::Node* node : {_topBar, _bottomBar, static_cast<eng::Node*>(_picture)}) {
        node->runAction(eng::RepeatForever::create(eng::Sequence::create(eng::TintTo::create(0.5f, 255, 255, 0),
                                                                         eng::TintTo::create(0.5f, 255, 0, 0))));
    }
}

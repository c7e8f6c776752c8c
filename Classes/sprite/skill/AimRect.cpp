/*
 * Builds two columns of a repeated picture and shows them through a stencil band. init makes the
 * columns and an empty stencil, setSize moves the columns apart and draws the band, and
 * setPosition limits x with the width stored by setSize. Call setSize before setPosition, and set
 * the position again after a change of width, since setSize does not repeat the limiting.
 */
#include "sprite/skill/AimRect.h"

#include "common/GameCommon.h"
#include "common/ResourceManager.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/DrawNode.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"

static constexpr const char* RECT_PICTURE = "images/game/magic/magic_area_rect.png";

AimRect::~AimRect() { ResourceManager::getInstance()->releaseResources(this); }

bool AimRect::init() {
    if (!eng::Node::init()) return false;
    ResourceManager* resources = ResourceManager::getInstance();
    // Made only to measure the picture; it is not added to the node.
    eng::Sprite* probe = resources->createSprite(this, RECT_PICTURE, false);
    if (!probe) return false;
    const float sw = probe->getContentSize().width;
    const float sh = probe->getContentSize().height;
    if (sh <= 0.f) return false;
    const float winH = eng::Director::getInstance()->getWinSize().height;
    // Rounds down and adds two, so the column is longer than the window is high: 640 with pictures
    // 100 high gives 6 + 2 = 8.
    const int n = int(winH / sh) + 2;
    _left = eng::Node::create();
    _right = eng::Node::create();
    _stencil = eng::DrawNode::create();
    _clipper = eng::ClippingNode::create(_stencil);
    if (!_left || !_right || !_clipper) return false;
    for (int i = 0; i < n; ++i) {
        // Spreads the pictures around y 0: with n = 8 and sh = 100 they go from 400 down to -300.
        const float y = (float(n) / 2.f - float(i)) * sh;
        eng::Sprite* l = resources->createSprite(this, RECT_PICTURE, false);
        eng::Sprite* r = resources->createSprite(this, RECT_PICTURE, false);
        if (!l || !r) return false;
        l->setBlendFunc(eng::BlendFunc::ADDITIVE);
        l->setPosition(sw / 2.f, y);
        _left->addChild(l);
        r->setBlendFunc(eng::BlendFunc::ADDITIVE);
        // The right column is the left one turned half round. Its pictures sit half a width to the
        // left of their edge and the left column's half a width to the right of theirs, so both
        // lie inside the band's width.
        r->setRotation(180.f);
        r->setPosition(-sw / 2.f, y);
        _right->addChild(r);
    }
    _clipper->addChild(_left);
    _clipper->addChild(_right);
    addChild(_clipper);
    return true;
}

void AimRect::setSize(float width, float height) {
    _width = width;
    _height = height;
    _left->setPosition(-width / 2.f, 0.f);
    _right->setPosition(width / 2.f, 0.f);
    const float winW = eng::Director::getInstance()->getWinSize().width;
    _stencil->clear();
    // The band reaches a full window width to either side, so wherever the node stands in the
    // window only the height cuts the columns.
    _stencil->drawSolidPoly({PointF(-winW, height / 2.f), PointF(-winW, -height / 2.f), PointF(winW, -height / 2.f),
                             PointF(winW, height / 2.f)},
                            eng::Color4F(1.f, 1.f, 1.f, 1.f));
}

void AimRect::setPosition(const PointF& position) {
    const eng::Rect area = GameCommon::getBattleArea();
    PointF p = position;
    // With an area from 0 to 960 and a width of 300, x 900 becomes 810 and x 100 becomes 150. The
    // right edge is tested first, so a band crossing both edges is fitted to the right one.
    if (p.x + _width / 2.f > area.getMaxX())
        p.x = area.getMaxX() - _width / 2.f;
    else if (p.x - _width / 2.f < area.getMinX())
        p.x = area.getMinX() + _width / 2.f;
    eng::Node::setPosition(p);
}

/*
 * Shows two additive pictures through a stencil shaped like an arc, with a marker along each side,
 * and turns them all toward a target. init builds the clipper around a stencil that is still
 * empty; setAngleRange then draws the arc and turns the sides, so it needs init first. Arc and
 * sides lie evenly about the node's positive x axis, which is why aimAt has only to rotate the
 * node.
 */
#include "sprite/skill/AimFan.h"

#include <cmath>

#include "common/ResourceManager.h"
#include "engine/actions/Actions.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/DrawNode.h"
#include "engine/render/BlendFunc.h"
#include "engine/sprite/Sprite.h"
#include "utils/GameUtil.h"

namespace {
constexpr float ARC_RADIUS = 600.f;
constexpr int ARC_POINTS = 30;
constexpr float SIDE_LENGTH = 750.f;
constexpr float DEGREES_PER_RADIAN = 57.29578f;
}  // namespace

AimFan::~AimFan() { ResourceManager::getInstance()->releaseResources(this); }

bool AimFan::init() {
    if (!eng::Node::init()) return false;
    ResourceManager* resources = ResourceManager::getInstance();
    _stencil = eng::DrawNode::create();
    _clipper = eng::ClippingNode::create(_stencil);
    _gradient = resources->createSprite(this, "images/game/magic/magic_area_circle_gradient.png", false);
    _fan = resources->createSprite(this, "images/game/magic/magic_area_fan.png", false);
    if (!_stencil || !_clipper || !_gradient || !_fan) return false;
    for (eng::Sprite* s : {_gradient, _fan}) {
        s->setBlendFunc(eng::BlendFunc::ADDITIVE);
        s->setAnchorPoint(eng::Vec2(0.f, 0.f));
        s->setPosition(0.f, 0.f);
        // Anchored at its lower left corner, the picture fills the quadrant from 0 to 90 degrees.
        // Turning it 45 degrees clockwise centres it on the x axis, from -45 to 45.
        s->setRotation(45.f);
        _clipper->addChild(s);
    }
    // The clipper's own scale multiplies with this one, so the gradient ends at 3 times its
    // picture size and the fan at 1.5.
    _gradient->setScale(2.f);
    _clipper->setScale(1.5f);
    setContentSize(_fan->getContentSize());
    addChild(_clipper);
    for (eng::Sprite*& side : _sides) {
        side = resources->createSprite(this, "images/game/magic/magic_area_side.png", false);
        if (!side) return false;
        side->setAnchorPoint(eng::Vec2(0.f, 0.5f));
        side->setBlendFunc(eng::BlendFunc::ADDITIVE);
        const float w = side->getContentSize().width;
        // Stretches the length only: a picture 250 wide gets a factor of 3. The sides are children
        // of the node, not of the clipper, so neither the stencil nor the clipper's scale touches
        // them.
        if (w > 0.f) side->setScaleX(SIDE_LENGTH / w);
        side->setPosition(0.f, 0.f);
        addChild(side);
    }
    return true;
}

void AimFan::setAngleRange(float angle) {
    if (std::fabs(angle - _angle) < 0.00001f) return;
    _angle = angle;
    // The arc wants radians and the side markers degrees: for an angle of 60 the arc runs from
    // about -0.52 to 0.52, and the markers turn to -30 and 30.
    const float half = angle / 2.f / DEGREES_PER_RADIAN;
    const std::vector<PointF> arc = GameUtil::getPolygonOfCircleArc(ARC_RADIUS, ARC_POINTS, -half, half);
    // Drawing adds to what the stencil already holds, so without this a narrower angle would still
    // show the wider arc before it.
    _stencil->clear();
    _stencil->drawPolygon(arc, eng::Color4F(0.5f, 0.5f, 0.5f, 0.5f), 0.f, eng::Color4F(0.f, 0.f, 0.f, 0.f));
    _sides[0]->setRotation(-angle / 2.f);
    _sides[1]->setRotation(angle / 2.f);
}

void AimFan::aimAt(PointF target) {
    const PointF p = getPosition();
    const float degrees = -std::atan2(target.y - p.y, target.x - p.x) * DEGREES_PER_RADIAN;
    runAction(eng::Sequence::create(eng::RotateTo::create(0.01f, degrees),
                                    eng::CallFunc::create([this] { finishedAimAt(); })));
}

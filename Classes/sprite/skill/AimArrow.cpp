/*
 * Turns and stretches one additive arrow picture toward a target point. init must succeed before
 * aimAt, because it makes the picture and reads _baseLength from it. aimAt sets the length at
 * once, while the turn runs as a very short action that ends by calling finishedAimAt.
 */
#include "sprite/skill/AimArrow.h"

#include <algorithm>
#include <cmath>

#include "common/ResourceManager.h"
#include "engine/actions/Actions.h"
#include "engine/render/BlendFunc.h"
#include "engine/sprite/Scale9Sprite.h"
#include "utils/VigilorUtil.h"

namespace {
constexpr float DEGREES_PER_RADIAN = 57.29578f;
// The part of the distance to the finger the arrow leaves uncovered.
constexpr float GAP = 120.f;
}  // namespace

AimArrow::~AimArrow() { ResourceManager::getInstance()->releaseResources(this); }

bool AimArrow::init() {
    if (!eng::Node::init()) return false;
    _arrow = VigilorUtil::createScale9Sprite("images/game/magic/magic_direction_arrow.png", 170, 128, 10, 5, 130, 5);
    if (!_arrow) return false;
    _arrow->setAnchorPoint(eng::Vec2(0.f, 0.5f));
    _arrow->setPosition(20.f, 0.f);
    _arrow->setBlendFunc(eng::BlendFunc::ADDITIVE);
    _baseLength = _arrow->getContentSize().width;
    addChild(_arrow);
    return true;
}

float AimArrow::getLength() const { return _arrow->getPreferredSize().width; }

void AimArrow::aimAt(PointF target) {
    const PointF p = getPosition();
    // A target 500 away gives a length of 380. Closer than GAP the difference is negative, and the
    // floor keeps the picture at its own width.
    const float length = std::max(target.distance(p) - GAP, _baseLength);
    _arrow->setPreferredSize(eng::Size(length, _arrow->getPreferredSize().height));
    // atan2 counts counter-clockwise and node rotation clockwise, hence the minus: a target
    // straight above gives -90.
    const float degrees = -std::atan2(target.y - p.y, target.x - p.x) * DEGREES_PER_RADIAN;
    runAction(eng::Sequence::create(eng::RotateTo::create(0.01f, degrees),
                                    eng::CallFunc::create([this] { finishedAimAt(); })));
}

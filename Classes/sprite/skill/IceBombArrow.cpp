/*
 * Shoots an arrow picture from the bow and, on its arrival, sets off widening rings of blasts that
 * hurt and push monsters. Control runs as a chain of callbacks: cast builds the arrow and opens it
 * up, launchFinished sends it off, moveFinished hides it and starts the waves, startBoom schedules
 * its own next wave, and iceBoom handles one blast point. If the picture can't be made, cast jumps
 * straight to moveFinished. The target travels inside the lambdas and not through _target, so
 * overlapping casts keep their own aim.
 */
#include "sprite/skill/IceBombArrow.h"

#include <algorithm>
#include <cmath>

#include "battle/MainGameScene.h"
#include "common/Constants.h"
#include "common/FlashManager.h"
#include "common/ResourceManager.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "sprite/monster/Monster.h"
#include "sprite/weapon/Bow.h"

namespace {
constexpr const char* ARROW_PICTURE = "images/game/skills/ice_arrow.png";
constexpr const char* ARROW_TRAIL = "effects/trail/trail_huge_arrow.plist";
}  // namespace

IceBombArrow* IceBombArrow::create() {
    return eng::createWithInit<IceBombArrow>();
}

IceBombArrow::~IceBombArrow() {
    // The arrows' actions hold a raw pointer to this skill, so they have to be stopped before the
    // skill's memory goes.
    for (size_t i = 0; i < _arrows.size(); ++i) {
        eng::Sprite* arrow = _arrows.at(i);
        arrow->cleanup();
        arrow->removeFromParent();
    }
    ResourceManager::getInstance()->releaseResources(this);
}

bool IceBombArrow::init() {
    if (!eng::Node::init()) return false;
    // Loaded in the name of this skill; the destructor gives it back under the same key.
    ResourceManager::getInstance()->loadTexture(this, ARROW_PICTURE, false);
    setCastType(CAST_CIRCLE);
    return true;
}

void IceBombArrow::setLevel(int level) {
    // The clamped level is what gets stored, so getLevel stays within 1 to 3 here: the range
    // becomes 400, 600 or 800, and a bomb has 2, 3 or 4 waves.
    Skill::setLevel(std::clamp(level, 1, 3));
    setCastType(CAST_CIRCLE);
    setRange(200.f + 200.f * float(getLevel()));
}

void IceBombArrow::cast(PointF target) {
    _target = target;
    MainGameScene* scene = getScene();
    eng::Node* bowNode = scene ? scene->getBow() : nullptr;
    if (auto* bow = dynamic_cast<Bow*>(bowNode)) bow->aimAt(target, false);
    // Without a bow in hand the bomb bursts where it was aimed.
    const PointF from = bowNode ? bowNode->getPosition() : target;
    playSound("sound/skill_launch.mp3");

    eng::Sprite* arrow = eng::Sprite::create(ARROW_PICTURE);
    if (!arrow) {
        moveFinished(nullptr, target);
        return;
    }
    const PointF d = target - from;
    // Node rotation is clockwise in degrees, hence the minus: d = (300, 300) gives -45, up and to
    // the right. The length test avoids 0 / 0 when start and target coincide, as they do without a
    // bow.
    const float angle = d.length() > 0.f ? -std::atan(d.y / d.x) * 57.29578f : 0.f;
    arrow->setRotation(angle);
    arrow->setPosition(from);
    if (eng::ParticleSystem* trail = eng::ParticleSystem::create(ARROW_TRAIL)) {
        // Particles already emitted stay where they were born instead of moving with the arrow,
        // which is what draws the trail.
        trail->setPositionType(eng::ParticleSystem::PositionType::FREE);
        trail->setPosition(0.f, 0.f);
        arrow->addChild(trail);
    }
    // Starts flat and transparent; the first 0.1 s of the action opens it to full height and
    // opacity.
    arrow->setScale(2.f, 0.f);
    arrow->setOpacity(0);
    addEffect(arrow, float(ARROW_Z), false);
    // From here until moveFinished the destructor can find the arrow and stop its callbacks.
    _arrows.pushBack(arrow);
    arrow->runAction(
        eng::Sequence::create(eng::Spawn::create(eng::ScaleTo::create(0.1f, 2.f, 2.f), eng::FadeIn::create(0.1f)),
                              eng::CallFunc::create([this] { playSound("sound/skill_shoot.mp3"); }),
                              eng::CallFunc::create([this, arrow, target] { launchFinished(arrow, target); })));
}

void IceBombArrow::launchFinished(eng::Sprite* arrow, PointF target) {
    // The flight time follows from the distance to keep the speed constant: 1000 units take 0.5 s.
    const float time = arrow->getPosition().distance(target) / ARROW_SPEED;
    arrow->runAction(
        eng::Sequence::create(eng::MoveTo::create(time, target),
                              eng::CallFunc::create([this, arrow, target] { moveFinished(arrow, target); })));
}

void IceBombArrow::moveFinished(eng::Sprite* arrow, PointF target) {
    if (arrow) {
        // Taken out by an action: this runs inside one of the arrow's own.
        arrow->setVisible(false);
        arrow->runAction(eng::RemoveSelf::create());
        // RemoveSelf doesn't call back into the skill, so the destructor no longer needs to know
        // this arrow.
        _arrows.eraseObject(arrow);
    }
    // These two counters only report progress through the getters; the chain of waves itself runs
    // on k and the level.
    _wavesDone = 0;
    _wavesTotal = getLevel() + 1;
    startBoom(target, 0);
    playSound("sound/skill/icearrow_boom.mp3");
}

void IceBombArrow::startBoom(PointF target, int k) {
    // Each bomb carries its own target and wave, so a second cast while one
    // still bursts leaves that one's waves where they were.
    const int total = getLevel() + 1;
    if (k >= total) return;
    const int n = blastsInWave(k);
    const float radius = RING_STEP * float(k);
    for (int j = 1; j <= n; ++j) {
        // Spreads the n blasts evenly over a full turn: wave 1 has 5 of them, 72 degrees apart. In
        // wave 0 the radius is 0, so its one blast lands on the target whatever the angle.
        const double a = 2.0 * M_PI * double(j) / double(n);
        iceBoom(target + PointF(float(std::cos(a)), float(std::sin(a))) * radius);
    }
    _wavesDone = k + 1;
    if (k + 1 < total)
        runAfter(WAVE_INTERVAL, [this, target, k] { startBoom(target, k + 1); });
}

void IceBombArrow::iceBoom(PointF p) {
    const float h = eng::Director::getInstance()->getWinSize().height;
    // A blast dropped here makes no picture, sound, shake or hit, but its wave still counts and
    // the next one still follows.
    if (p.x < float(Constants::MONSTER_HIT_WALL_X) || p.y > h / 2.f + Constants::MONSTER_DESIGN_RANGE_Y / 2.f) return;
    if (eng::Armature* blast = createEffect("iceboom", PointF(0.5f, 0.4f), p)) {
        blast->setScale(1.5f);
        addEffect(blast, p.y);
        blast->getAnimation()->play("play");
        FlashManager::playCompleteAutoRemove(blast);
    }
    playSound("sound/skill/ice_pick.mp3");
    shake(5);
    // Nothing remembers who was hit, so blasts add up: a monster staying on the target is within
    // 150 of the centre blast and of all five blasts of ring 1, which lie 130 away.
    for (Monster* monster : getLiveMonsters())
        if (monster->getPosition().distance(p) <= BLAST_RADIUS) monster->beHitBySkill(getAttribute(), KNOCK_BACK);
}

/*
 * Runs a cast as a chain of timed rings. cast stores the target and resets the counters, startBoom
 * lays one ring and schedules itself for the next, and appear sets one spike, strikes around it
 * and plays the sound. The pending ring carries a tag so that cast can stop it, while spikes
 * already scheduled keep the points they were given.
 */
#include "sprite/skill/StonePicks.h"

#include <algorithm>
#include <cmath>

#include "common/Constants.h"
#include "common/SoundsConst.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Director.h"
#include "sprite/monster/Monster.h"

namespace {
// Tags the pending next ring, so that a new cast takes over the rings.
constexpr int NEXT_RING_TAG = 0x5170;
constexpr float HALF_LANE = 175.f;
}  // namespace

StonePicks* StonePicks::create() { return eng::createWithInit<StonePicks>(); }

bool StonePicks::init() {
    if (!Skill::init()) return false;
    setCastType(CAST_CIRCLE);
    return true;
}

void StonePicks::setLevel(int level) {
    level = std::clamp(level, 1, 3);
    Skill::setLevel(level);
    setCastType(CAST_CIRCLE);
    setRange(150.f * float(level) + 150.f);
}

void StonePicks::cast(PointF target) {
    // Two chains would otherwise share _wavesDone and _target, and both would lay rings around the
    // new target.
    stopActionByTag(NEXT_RING_TAG);
    _target = target;
    _wavesDone = 0;
    _wavesTotal = getLevel();
    startBoom();
}

void StonePicks::startBoom() {
    if (_wavesDone >= _wavesTotal) return;
    const int k = _wavesDone;
    const int n = spikesInRing(k);
    const float radius = RING_STEP * float(k);
    for (int j = 0; j < n; ++j) {
        // Ring 1 has n = 5, so its spikes stand at 72, 144, 216, 288 and 360 degrees. Ring 0 has
        // radius 0, so its angle does not matter.
        const double angle = 2.0 * M_PI * double(j + 1) / double(n);
        const PointF p = _target + PointF(float(std::cos(angle)), float(std::sin(angle))) * radius;
        if (j == 0) {
            appear(p);
        } else {
            // The point is captured by value, so a later cast that moves _target does not move
            // this spike. Ring 2's tenth spike comes 0.9 s after its ring starts.
            runAfter(SPIKE_INTERVAL * float(j), [this, p] { appear(p); });
        }
    }
    ++_wavesDone;
    // After the last ring this still schedules one more call, which the check at the top ends.
    runAfter(RING_INTERVAL, [this] { startBoom(); })->setTag(NEXT_RING_TAG);
}

void StonePicks::appear(PointF p) {
    // No spike behind the wall line or above the lane.
    const float laneTop = eng::Director::getInstance()->getWinSize().height / 2.f + HALF_LANE;
    // A point dropped here also strikes nobody and makes no sound.
    if (p.x < float(Constants::MONSTER_HIT_WALL_X) || p.y > laneTop) return;
    if (eng::Armature* spike = createEffect("stonepicks", PointF(0.5f, 0.2f), p)) {
        spike->setScale(1.2f);
        spike->getAnimation()->setMovementEventCallFunc(
            [this](eng::Armature* armature, eng::MovementEventType type, const std::string&) {
                if (type == eng::MovementEventType::COMPLETE) appearFinished(armature);
            });
        addEffect(spike, p.y);
        spike->getAnimation()->play("play");
    }
    for (Monster* m : getLiveMonsters()) {
        if (m->getPosition().distance(p) <= HIT_RADIUS) m->beHitBySkill(getAttribute(), KNOCK_BACK);
    }
    playSound(SoundsConst::STONE_PICK);
}

void StonePicks::appearFinished(eng::Node* spike) {
    if (!spike) return;
    spike->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.5f), eng::FadeOut::create(0.2f), eng::RemoveSelf::create()));
}

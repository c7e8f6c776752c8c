/*
 * Moves the tornadoes with actions and does the striking separately, in update. cast starts each
 * tornado with its own delay, and the centre one of a wave also goes into _tornadoes, indexed by
 * wave. A tornado that has grown turns the frame updates on; update then compares the tracked
 * positions with the monsters, notes hits in _hitWave and switches itself off once no tracked
 * tornado is running. A new cast takes over the slots it fills, so the tornadoes it replaces
 * strike no more.
 */
#include "sprite/skill/TornadoSkill.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/Constants.h"
#include "common/SoundsConst.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/scene/Director.h"
#include "sprite/monster/Monster.h"

namespace {
constexpr float WALL_X = float(Constants::MONSTER_HIT_WALL_X);
constexpr float RECT_HEIGHT = 500.f;
// A tornado strikes a monster it has left this far behind.
constexpr float PASSED_BY = 100.f;
constexpr float KNOCK_BACK = 200.f;
constexpr float TRAVEL = 1500.f;
constexpr float TRAVEL_TIME = 1.5f;
// Past this a wave's centre tornado is taken off the field.
constexpr float GONE_X = 1500.f;
constexpr float WAVE_DELAY = 0.5f;
constexpr float RING_DELAY = 0.05f;
constexpr float GROW_TIME = 0.2f;
// Shorter than GROW_TIME, so a tornado reaches its full opacity halfway through growing.
constexpr float FADE_TIME = 0.1f;
constexpr uint8_t OPACITY = 180;
constexpr float ANIMATION_SPEED = 0.6f;
}  // namespace

TornadoSkill* TornadoSkill::create() {
    return eng::createWithInit<TornadoSkill>();
}

TornadoSkill::~TornadoSkill() {
    for (eng::Armature*& tornado : _tornadoes)
        if (tornado) tornado->release();
}

int TornadoSkill::getWaveCount() const {
    return std::clamp(_level, 1, MAX_WAVES);
}

eng::Armature* TornadoSkill::getTrackedTornado(int wave) const {
    return wave >= 0 && wave < MAX_WAVES ? _tornadoes[size_t(wave)] : nullptr;
}

void TornadoSkill::setLevel(int level) {
    Skill::setLevel(level);
    const int waves = getWaveCount();
    if (waves < 3) {
        setCastType(CAST_ROW);
        // Gives 200 and 350. Like the 500 of the rectangle, this is twice the waveReach of the
        // level's last wave (100, 175, 250), so the aimed strip matches what can be hit.
        setRange(150.f * float(waves) + 50.f);
    } else {
        setCastType(CAST_RECT);
        setRange(RECT_HEIGHT);
        setWidth(eng::Director::getInstance()->getWinSize().width - WALL_X);
    }
}

void TornadoSkill::cast(PointF target) {
    _target = target;
    const int waves = getWaveCount();
    for (int i = 0; i < waves; ++i) {
        float offset = 0.f;
        for (int j = 0; j <= i; ++j) {
            startTornado(offset, i, j);
            if (j >= 1) startTornado(-offset, i, j);
            // The steps shrink outwards: wave 2 has tornadoes at 0, +-100 and +-190 from the row.
            offset += (1.f - 0.1f * float(j)) * 100.f;
        }
    }
    // Without this, monsters hit by the previous cast would count as already struck by the same
    // waves of this one.
    _hitWave.clear();
}

void TornadoSkill::track(int wave, eng::Armature* tornado) {
    eng::Armature*& slot = _tornadoes[size_t(wave)];
    // Retaining before the old one is released keeps the tornado alive even if both are the same.
    if (tornado) tornado->retain();
    // A tornado of an earlier cast still on its way stays a picture.
    if (slot) slot->release();
    slot = tornado;
}

void TornadoSkill::startTornado(float offset, int wave, int ring) {
    eng::Armature* tornado = createEffect("tornado", PointF(0.5f, 0.35f), PointF());
    if (!tornado) return;
    const float y = _target.y + offset;
    // The width must be read before the scale drops to 0 below.
    tornado->setPosition(PointF(WALL_X + tornado->getBoundingBox().size.width / 2.f - 50.f, y));
    addEffect(tornado, y - 50.f);
    tornado->getAnimation()->play("play", -1, 1);
    tornado->getAnimation()->setSpeedScale(ANIMATION_SPEED);
    if (ring == 0) track(wave, tornado);
    tornado->setScale(0.f);
    tornado->setOpacity(0);
    // Every tornado leaves the field at the end of its run; the centre ones
    // usually go earlier, past GONE_X.
    tornado->runAction(eng::Sequence::create(
        eng::DelayTime::create(float(wave) * WAVE_DELAY + float(ring) * RING_DELAY),
        eng::Spawn::create(
            {eng::ScaleTo::create(GROW_TIME, 1.f - 0.1f * float(ring)), eng::FadeTo::create(FADE_TIME, OPACITY)}),
        eng::CallFunc::create([this] { onTornadoGrown(); }), eng::MoveBy::create(TRAVEL_TIME, PointF(TRAVEL, 0.f)),
        eng::RemoveSelf::create()));
}

// Runs for the side tornadoes too. Scheduling here restarts the updates if update had switched
// itself off after an earlier cast.
void TornadoSkill::onTornadoGrown() {
    scheduleUpdate();
    playSound(SoundsConst::TORNADO);
    shake(8);
}

void TornadoSkill::update(float) {
    const std::vector<Monster*> monsters = getLiveMonsters();
    bool running = false;
    for (int i = 0; i < MAX_WAVES; ++i) {
        eng::Armature* tornado = _tornadoes[size_t(i)];
        if (!tornado) continue;
        // The slot's own reference keeps the node valid, so it can still be asked for its parent
        // after leaving the field.
        if (!tornado->getParent()) {  // taken off the field by someone else
            track(i, nullptr);
            continue;
        }
        const float x = tornado->getPositionX();
        const float reach = waveReach(i);
        for (Monster* monster : monsters) {
            const auto hit = _hitWave.find(monster->getMonsterID());
            // Wave numbers only rise per monster: after a hit by wave 1, neither wave 1 nor wave 0
            // can hit it again, but wave 2 can.
            if (hit != _hitWave.end() && hit->second >= i) continue;
            // With the tornado at x = 700, a monster at 599 is struck and one at 600 is not yet.
            if (monster->getPositionX() >= x - PASSED_BY) continue;
            if (std::fabs(monster->getMonsterCenterPos().y - _target.y) > reach) continue;
            monster->beHitBySkill(_attribute, KNOCK_BACK);
            _hitWave[monster->getMonsterID()] = i;
        }
        if (x > GONE_X) {
            tornado->removeFromParent();
            track(i, nullptr);
        } else {
            // A tornado still waiting out its delay counts as running, which keeps the updates
            // going between waves.
            running = true;
        }
    }
    if (!running) unscheduleUpdate();
}

/*
 * Gives the big bosses their death jump, the explosion left on the parent, and the common frame
 * steps of the floating kinds. A floating boss calls updateFloating before its own logic, and goes
 * on when that returns true. drawNextAction and coolDown share _attackTimer: an attack can be
 * drawn once coolDown has brought it to 0.
 */
#include "sprite/monster/particular/BossMonster.h"

#include <algorithm>

#include "battle/RandomManager.h"
#include "common/FlashManager.h"
#include "common/FlashsConst.h"
#include "common/Screen.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/sprite/Sprite.h"
#include "sprite/monster/MonsterField.h"
#include "sprite/monster/MonsterTarget.h"

BossMonster::BossMonster() {
    // The explosion is played on the parent after the boss has gone back to
    // its pool; the set stays loaded with the boss.
    FlashManager::loadFlash(this, FlashsConst::BOSS_DEAD);
}

void BossMonster::die() {
    // Monster::die has its own work, but without this test a second call would start another jump
    // on top of the first.
    if (isDead()) return;
    Monster::die();
    dieJump();
}

void BossMonster::dieJump() {
    PointF target = getPosition() + PointF(250.f, 0.f);
    // Half the body stays inside the right edge: with a width of 1136 and a body 200 wide, a boss
    // at x 1000 lands at 1036, not 1250.
    target.x = std::min(target.x, windowWidth() - getBodySize().width / 2);
    runAction(eng::Sequence::create(eng::JumpTo::create(0.6f, target, 70.f, 1), eng::CallFunc::create([this] {
                                        if (MonsterField* field = getField()) field->shakeField(4.f, 0);
                                    })));
    // The shadow slides flat to the same point in the same 0.6 seconds, so the two meet again when
    // the arc ends.
    if (_shadow) _shadow->runAction(eng::MoveTo::create(0.6f, target));
}

void BossMonster::showDeadEffect() {
    eng::Node* parent = getParent();
    if (!parent) return;
    PointF at = getMonsterCenterPos();
    for (const char* name : {DEAD_LINE_ARMATURE, DEAD_BURST_ARMATURE}) {
        eng::Armature* effect = eng::Armature::create(name);
        if (!effect) continue;
        // Played once: a looping play never completes and would never go.
        FlashManager::playCompleteAutoRemove(effect);
        parent->addChild(effect, 1024);
        effect->setPosition(at);
        effect->getAnimation()->play("play", -1, 0);
    }
}

float BossMonster::randomBossLaneY() {
    return static_cast<float>(
               RandomManager::getBossLocationNextInt(static_cast<int>(BOSS_DESIGN_RANGE_Y), getVirtual())) +
           BOSS_DESIGN_MIN_Y + Screen::getCurrentScreen()->getMarginHeight();
}

bool BossMonster::wallStands() const {
    return _target && !_target->isWallCrash();
}

bool BossMonster::updateFloating(float dt) {
    if (!_target) {
        if (MonsterField* field = getField()) _target = field->getMonsterTarget();
    }
    if (_monsterStatus == MONSTER_STATUS_WAITING) {
        _waitTime -= dt;
        if (_waitTime > 0.f) return false;
        setVisible(true);
        _monsterStatus = MONSTER_STATUS_IDLE;
        _attackTimer = _attackInterval;
        _baseMove = getMove();
        return false;
    }
    return !isDead();
}

BossMonster::NextAction BossMonster::drawNextAction() {
    // Drawn before the timer is tested, so a hover uses up one number of the stream just as an
    // attack does.
    const int r = RandomManager::getBossActionNextInt(10, getVirtual());
    if (_attackTimer > 0.f) return NEXT_HOVER;
    return r < 7 ? NEXT_ATTACK : NEXT_SPECIAL_ATTACK;
}

void BossMonster::coolDown(float dt) {
    _attackTimer = std::max(_attackTimer - dt * getAttackSpdMgr()->getRate(), 0.f);
}

void BossMonster::restoreBaseMove() {
    // Before the first entry _baseMove is -1, and the configured move is left alone.
    if (_baseMove >= 0) _move = _baseMove;
}

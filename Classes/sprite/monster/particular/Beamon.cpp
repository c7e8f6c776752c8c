/*
 * Runs the boss through a cycle of leap, roar and charge, kept in three flags that together make
 * it untouchable. beHit starts the cycle when the health percentage drops below the threshold.
 * jumpFinished hands over to the BeamonSprite, whose roar ends by calling roarCloseFinished, and
 * that starts the charge. The charge is an ordinary move with a faster base speed and a farther
 * destination; moveFinished lands the blow and clears the state.
 */
#include "sprite/monster/particular/Beamon.h"

#include "common/ResourceManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "controllers/MonsterController.h"
#include "engine/actions/Actions.h"
#include "sprite/monster/MonsterDebuffContainer.h"
#include "sprite/monster/MonsterField.h"
#include "sprite/monster/particular/BeamonSprite.h"

Beamon* Beamon::create(const MonsterConfigItem* row, MonsterSpriteProperty* property, const PointF& position, int hp,
                       int attack) {
    return eng::createWithInit<Beamon>(row, property, position, hp, attack);
}

bool Beamon::init(const PointF& position, int hp, int attack) {
    _roaring = false;
    _leaping = false;
    _charging = false;
    // Reset before the base init; setBossParam puts in the real step and threshold, so it has to
    // follow these lines.
    _nextThreshold = 100;
    _skillStep = -1;
    setRepelImmune(false);
    setNoSlowAfterRepel(false);
    getMoveSpdMgr()->setBase(1.f);
    return BossMonster::init(position, hp, attack);
}

void Beamon::setBossParam(int grade) {
    BossMonster::setBossParam(grade);
    _skillStep = MonsterController::getSkillParam(grade);
    // A step of 25 puts the first threshold at 75.
    _nextThreshold = 100 - _skillStep;
}

void Beamon::update(float dt) {
    const bool onField = _monsterStatus != MONSTER_STATUS_WAITING && _monsterStatus != MONSTER_STATUS_DEAD;
    // While leaping or roaring even the survival time stands still; the actions and the sprite
    // carry the sequence on.
    if (onField && (_leaping || _roaring)) return;
    if (onField && _charging) {
        // No attack rhythm while it charges; the speed factors still advance.
        _surviveTime += dt;
        updateSpeedManager(dt);
        return;
    }
    BossMonster::update(dt);
}

void Beamon::beHit(int damage, bool critical) {
    if (isUntouchable()) {
        _sprite->showShield();
        return;
    }
    BossMonster::beHit(damage, critical);
    // Whole percentages, compared strictly: with 1000 full points and a threshold of 75, 750 left
    // gives 75 and does nothing, while 749 gives 74 and starts the skill.
    if (_skillStep != -1 && !isDead() && !_roaring && getFullHp() > 0 && _hp * 100 / getFullHp() < _nextThreshold) {
        startSkill();
        // One step per skill, however deep the blow. A fall from 100 to 40 percent with a step of
        // 25 leaves the threshold at 50, so the next hit that hurts after the charge starts
        // another.
        _nextThreshold -= _skillStep;
    }
}

void Beamon::beHitRepel(int damage, float distance, bool critical) {
    // Nothing pushes it while it leaps, roars or charges.
    if (isUntouchable()) {
        // beHit sees the same state and just flashes the shield.
        beHit(damage, critical);
        return;
    }
    BossMonster::beHitRepel(damage, distance, critical);
}

void Beamon::startSkill() {
    _debuffs->removeAllDebuff();
    // Stopped actions don't call their finishing callbacks, so the move action and the walk and
    // repel flags are cleared by hand.
    stopAllActions();
    setMoveAction(nullptr);
    _walkRunning = false;
    _repelling = false;
    _sprite->stopAllActions();
    // Half the sprite's width in from the right edge.
    jump(windowWidth() - _sprite->getBoundingBox().size.width / 2);
}

void Beamon::jump(float x) {
    if (_leaping) return;
    const PointF target(x, randomBossLaneY());
    // The time grows with the distance: a full window width takes 0.8 s, half of it 0.4 s.
    const float duration = static_cast<float>(getPosition().distance(target) * 0.8 / windowWidth());
    runAction(eng::Sequence::create(eng::JumpTo::create(duration, target, 50.f, 1),
                                    eng::CallFunc::create([this] { jumpFinished(); })));
    if (_shadow) _shadow->runAction(eng::MoveTo::create(duration, target));
    _leaping = true;
}

void Beamon::jumpFinished() {
    _roaring = true;
    _leaping = false;
    if (auto* sprite = dynamic_cast<BeamonSprite*>(_sprite)) {
        _monsterStatus = MONSTER_STATUS_IDLE;
        sprite->roarRaise();
    } else {
        // Without a BeamonSprite nothing would report the end of a roar, so the charge starts at
        // once.
        roarCloseFinished();
    }
}

void Beamon::roarCloseFinished() {
    _charging = true;
    // Must be false before move() below, which does nothing during a roar.
    _roaring = false;
    // Drops the factors gathered so far, so the charge starts from its own base speed; set before
    // move() so that the walk begins with it.
    getMoveSpdMgr()->clear();
    getAttackSpdMgr()->clear();
    getMoveSpdMgr()->setBase(CHARGE_SPEED);
    move();
    setRepelImmune(true);
    setNoSlowAfterRepel(true);
    if (auto* sprite = dynamic_cast<BeamonSprite*>(_sprite)) sprite->sprintPhantomBegin();
}

void Beamon::move() {
    if (_leaping || _roaring) return;
    BossMonster::move();
}

PointF Beamon::getMoveDestination() {
    const PointF plain = BossMonster::getMoveDestination();
    if (!_charging) return plain;
    // It runs into the wall.
    return plain - PointF(static_cast<float>(getRange() / 2), 0.f);
}

void Beamon::moveFinished() {
    if (!_charging) {
        BossMonster::moveFinished();
        return;
    }
    setMoveAction(nullptr);
    _walkRunning = false;
    if (!getVirtual()) SoundManager::getInstance()->playEffect(SoundsConst::WALL_BROKEN);
    // An attack of 20 strikes for 100.
    hitVigilor(_attackPower * 5, false);
    getMoveSpdMgr()->setBase(1.f);
    if (MonsterField* field = getField()) field->shakeField(5.f, 0);
    runAction(eng::Sequence::create(
        eng::JumpBy::create(0.5f, PointF(300.f, 0.f), 50.f, 1), eng::CallFunc::create([this] {
            if (eng::SpriteFrame* frame = ResourceManager::getInstance()->createFrame(this, STUNNED_FRAME, false))
                _sprite->setSpriteFrame(frame);
            // A stun that no resistance shortens.
            addDebuff(10, 2.f, 1.f, 0.f);
        })));
    if (auto* sprite = dynamic_cast<BeamonSprite*>(_sprite)) sprite->sprintPhantomEnd();
    _charging = false;
    setRepelImmune(false);
    setNoSlowAfterRepel(false);
}

void Beamon::addDebuff(int type, float duration, float damageFreq, float damage) {
    // Type 11 never takes hold on it, while type 10, used for its own stun, passes once it is
    // touchable.
    if (isUntouchable() || type == 11) return;
    BossMonster::addDebuff(type, duration, damageFreq, damage);
}

void Beamon::die() {
    if (isDead()) return;
    // The sprint repeats forever, so a death in mid-charge has to end it here.
    if (auto* sprite = dynamic_cast<BeamonSprite*>(_sprite)) sprite->sprintPhantomEnd();
    _leaping = _roaring = _charging = false;
    BossMonster::die();
    SoundManager::getInstance()->playEffect(SoundsConst::BEAMON_DEAD);
}

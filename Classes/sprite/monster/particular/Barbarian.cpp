/*
 * Layers blocking and leaping over the common boss behaviour. setBossParam turns the grade into
 * two percentages, which beHitByEquip compares with random draws. A leap pauses the monster and
 * makes it unhittable; jumpFinished undoes both. While it runs, the _jumping flag changes how
 * setPosition works and refuses a second leap.
 */
#include "sprite/monster/particular/Barbarian.h"

#include <cmath>

#include "battle/RandomManager.h"
#include "common/GameCommon.h"
#include "common/ResourceManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "controllers/MonsterController.h"
#include "controllers/SkillAttribute.h"
#include "engine/actions/Actions.h"
#include "sprite/monster/MonsterSprite.h"

Barbarian* Barbarian::create(const MonsterConfigItem* row, MonsterSpriteProperty* property, const PointF& position,
                             int hp, int attack) {
    return eng::createWithInit<Barbarian>(row, property, position, hp, attack);
}

bool Barbarian::init(const PointF& position, int hp, int attack) {
    // Cleared before the base init, because setPosition reads this flag and a stale one would
    // leave the base version unused.
    _jumping = false;
    _blockChance = -1;
    _jumpChance = -1;
    return BossMonster::init(position, hp, attack);
}

void Barbarian::setBossParam(int grade) {
    BossMonster::setBossParam(grade);
    _blockChance = MonsterController::getSkillParam(grade);
    // Integer division: a block chance of 30 gives a leap chance of 5. A grade without the skill
    // gives -1 / 6 = 0, but beHitByEquip then returns before any draw.
    _jumpChance = _blockChance / 6;
}

void Barbarian::setPosition(const eng::Vec2& position) {
    // The shadow makes its own way during a leap.
    if (_jumping) {
        eng::Node::setPosition(position);
        return;
    }
    BossMonster::setPosition(position);
}

void Barbarian::beHitByEquip(EquipAttribute* attack, float factor) {
    if (_blockChance == -1) {
        BossMonster::beHitByEquip(attack, factor);
        return;
    }
    // Both draws on every hit, blocked or not, so the stream stays in step.
    const int r1 = RandomManager::getBattleNextInt(100, getVirtual());
    const int r2 = RandomManager::getBattleNextInt(100, getVirtual());
    const bool leap = r2 < _jumpChance;
    // A draw runs from 0 to 99, so a chance of 30 blocks on 0 to 29. The leap has its own draw, so
    // a blocked hit can still cause one.
    if (r1 < _blockChance) {
        _sprite->showShield();
    } else {
        BossMonster::beHitByEquip(attack, factor);
    }
    // The state is read after the damage, so a hit that ends the walk, for instance by killing,
    // causes no leap.
    if (leap && _monsterStatus == MONSTER_STATUS_MOVING) jump(getPositionX());
}

void Barbarian::beHitBySkill(SkillAttribute* attack, float distance) {
    if (attack && attack->breakFlag) {
        if (eng::SpriteFrame* frame = ResourceManager::getInstance()->createFrame(this, JUMP_FRAME, false))
            _sprite->setSpriteFrame(frame);
        jump(windowWidth());
    }
    BossMonster::beHitBySkill(attack, distance);
}

void Barbarian::jump(float x) {
    if (_jumping) return;
    // jumpFinished must undo this pause and the hit lock, so the sequence has to reach its
    // callback.
    pauseMonster();
    setCanHit(false);
    const PointF from = getPosition();
    PointF target(x, randomBossLaneY());
    if (from.distance(target) < 100.f) {
        // Never a leap shorter than 100: move the target along the vertical.
        const float dx = target.x - from.x;
        // Gives a leap of exactly 100: with dx = 60, d = 80, since 3600 + 6400 = 10000. A distance
        // under 100 keeps dx under 100 too, so the root is real. The target keeps its up or down
        // direction unless that would leave the boss lanes; then it flips.
        const float d = std::sqrt(10000.f - dx * dx);
        const float top = BOSS_DESIGN_MIN_Y + BOSS_DESIGN_RANGE_Y;
        if (target.y > from.y) {
            target.y = from.y + d < top ? from.y + d : from.y - d;
        } else {
            target.y = from.y - d > BOSS_DESIGN_MIN_Y ? from.y - d : from.y + d;
        }
    }
    runAction(eng::Sequence::create(eng::JumpTo::create(0.5f, target, 50.f, 1),
                                    eng::CallFunc::create([this] { jumpFinished(); })));
    // Same time and target as the leap, so the shadow slides along the ground and meets the
    // monster on landing.
    if (_shadow) _shadow->runAction(eng::MoveTo::create(0.5f, target));
    _jumping = true;
}

void Barbarian::jumpFinished() {
    _jumping = false;
    resumeMonster();
    // The leap changed the lane, so the drawing order is worked out again from the landing y.
    setLocalZOrder(GameCommon::getBattleZOrder(getPositionY()));
    setCanHit(true);
}

void Barbarian::addDebuff(int type, float duration, float damageFreq, float damage) {
    // A type 11 stun takes hold only while it walks.
    if (type == 11 && _monsterStatus != MONSTER_STATUS_MOVING) return;
    BossMonster::addDebuff(type, duration, damageFreq, damage);
}

void Barbarian::die() {
    if (isDead()) return;
    BossMonster::die();
    SoundManager::getInstance()->playEffect(SoundsConst::BARBARIAN_DEAD);
}

/*
 * Drives a monster from its wait off the field through walking, attacking and being hit to its
 * death and return to a pool. The status steers it all: update counts down to an attack or starts
 * a walk only while idle, and the methods ending in Finished carry an attack from raise to close
 * and back to idle. Hits may push the monster first and then reach beHit, which can lead to die
 * and later dieFinished. The held walk action and the pause count are shared by walking, freezing
 * and death, so change them only through their methods.
 */
#include "sprite/monster/Monster.h"

#include <algorithm>
#include <cmath>

#include "Model/BattleModel.h"
#include "Model/BattleRecordModel.h"
#include "Model/EquipAttribute.h"
#include "battle/RandomManager.h"
#include "common/Constants.h"
#include "common/GameCommon.h"
#include "common/RecycleManager.h"
#include "common/ResourceManager.h"
#include "common/Screen.h"
#include "controllers/SkillAttribute.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "sprite/monster/FatalMask.h"
#include "sprite/monster/MonsterDebuffContainer.h"
#include "sprite/monster/MonsterField.h"
#include "sprite/monster/MonsterOwner.h"
#include "sprite/monster/MonsterSprite.h"
#include "sprite/monster/MonsterSpriteFactory.h"
#include "sprite/monster/MonsterSpriteProperty.h"
#include "sprite/monster/MonsterTarget.h"

// Multiplied into the sprite's scale when a monster is first built; the shorter init used for a
// further life leaves that scale alone.
float Monster::s_bodySize = 1.f;

namespace {
const char* const REMOVE_DEBUFFS_KEY = "monster_remove_debuffs";
}

Monster* Monster::create(const MonsterConfigItem* row, MonsterSpriteProperty* property, const PointF& position, int hp,
                         int attack) {
    return eng::createWithInit<Monster>(row, property, position, hp, attack);
}

Monster::Monster() : _debuffs(std::make_unique<MonsterDebuffContainer>()) {}

Monster::~Monster() {
    setMoveAction(nullptr);
    // Debuffs still listed point back at this monster: end them first, as
    // for a death, so that the end of a stun sets nothing moving.
    _monsterStatus = MONSTER_STATUS_DEAD;
    _debuffs->removeAllDebuff();
    if (_shadow) _shadow->release();
    if (_sprite) _sprite->stopAllActions();
    ResourceManager::getInstance()->releaseResources(this);
}

bool Monster::init(const MonsterConfigItem* row, MonsterSpriteProperty* property, const PointF& position, int hp,
                   int attack) {
    if (!row || !property || !eng::Node::init()) return false;
    initWithConfig(row);
    _sprite = MonsterSpriteFactory::create(getModelId(), property, this);
    if (!_sprite) return false;
    addChild(_sprite);
    _spriteProperty = property;
    const PointF offset = property->getAnchorPos() - property->getShadowPos();
    _sprite->setScale(getBodyRate() * s_bodySize);
    // The box is read after scaling, because the offsets here and the start position depend on the
    // scaled size. An offset of (0, 0.4) in a box 120 high lifts the sprite 48 points.
    const eng::Rect box = _sprite->getBoundingBox();
    // The monster's origin is the foot point where the shadow lies.
    _sprite->setPosition(offset.x * box.size.width, offset.y * box.size.height);
    _hasSecondAttack = !property->getFrames(MONSTER_STATUS_ATTACK2_RAISE).empty();
    init(position, hp, attack);
    createAttackAction();
    return true;
}

bool Monster::init(const PointF& position, int hp, int attack) {
    _sprite->setOpacity(255);
    // A life that ended with the shared death effect left the picture hidden.
    _sprite->setVisible(true);
    // Starts one sprite width further right, so that the picture does not appear at the given
    // point already half in view.
    setPosition(position + PointF(_sprite->getBoundingBox().size.width, 0.f));
    setFullHp(hp);
    setAttackPower(attack);
    // Nothing of the previous life carries over.
    setMoveAction(nullptr);
    _walkRunning = false;
    _repelling = false;
    _surviveTime = 0.f;
    _pauseCount = 0;
    _targetMode = 1;
    for (SpeedManager* manager : {getMoveSpdMgr(), getAttackSpdMgr(), getDamageMgr()}) manager->clear();
    // Needs the full hit points set above, since it copies them into the current ones.
    initVariables();
    setLocalZOrder(GameCommon::getBattleZOrder(getPositionY()));
    _monsterStatus = MONSTER_STATUS_WAITING;
    setVisible(false);
    scheduleUpdate();
    return true;
}

void Monster::initVariables() {
    // The timer counts seconds, so an attack speed of 500 gives 1000 / 500 = 2 seconds between
    // attacks. Starting the timer at 0 lets the first attack come as soon as the target is in
    // range.
    _attackInterval = static_cast<float>(1000.0 / getAttackSpd());
    _attackTimer = 0.f;
    // Mode 1 strikes the target directly in attack2RaiseFinished; the other mode fires a bullet.
    _secondAttackMode = getRange() > 100 ? 5 : 1;
    _hp = _fullHp;
    _target = nullptr;
}

MonsterField* Monster::getField() const {
    eng::Node* layer = getParent();
    return layer ? dynamic_cast<MonsterField*>(layer->getParent()) : nullptr;
}

float Monster::windowWidth() const {
    return eng::Director::getInstance()->getWinSize().width;
}

bool Monster::waitToEnter(float dt) {
    if (!_target) {
        // Searched again on each update until found, since the field can be reached only once the
        // monster hangs in a layer below it.
        if (MonsterField* field = getField()) _target = field->getMonsterTarget();
    }
    if (_monsterStatus != MONSTER_STATUS_WAITING) return false;
    _waitTime -= dt;
    if (_waitTime > 0.f) return true;
    setVisible(true);
    enterField();
    // True also on the tick of entering, so walking and attacking begin with the next update at
    // the earliest.
    return true;
}

void Monster::update(float dt) {
    if (waitToEnter(dt)) return;
    if (_monsterStatus == MONSTER_STATUS_DEAD) return;
    _surviveTime += dt;
    updateSpeedManager(dt);
    if (_monsterStatus != MONSTER_STATUS_IDLE) return;
    // Only idle time counts, scaled by the attack rate: at rate 0.5 an interval of 2 seconds takes
    // 4 seconds of standing idle.
    _attackTimer -= dt * getAttackSpdMgr()->getRate();
    if (isTargetInAttackRange()) {
        if (_attackTimer <= 0.f) {
            setStatus(MONSTER_STATUS_ATTACK_RAISE);
            _attackTimer = _attackInterval;
        }
    } else {
        move();
    }
}

void Monster::updateSpeedManager(float dt) {
    getMoveSpdMgr()->update(dt);
    const float moveRate = getMoveSpdMgr()->getRate();
    _sprite->changeMoveSpeed(moveRate);
    if (_moveAction) _moveAction->setSpeed(moveRate);
    getAttackSpdMgr()->update(dt);
    // The product is cut to a whole number: an attack of 55 at factor 0.9 is 49.5 and counts as
    // 49.
    _sprite->changeAttackSpeed(getAttackSpdMgr()->getRate());
    // Only the damage factor's base counts: it is never advanced.
    _attackPower = static_cast<int>(getAtk() * getDamageMgr()->getRate());
}

void Monster::setMoveAction(eng::Speed* action) {
    // The new action is retained before the old one is released, so passing the action already
    // held cannot destroy it. The method only stores the action; move starts it.
    if (action) action->retain();
    if (_moveAction) {
        stopAction(_moveAction);
        _moveAction->release();
    }
    _moveAction = action;
}

void Monster::move() {
    if (isDead()) return;
    createMoveAction(getMoveDestination());
    setStatus(MONSTER_STATUS_MOVING);
    if (_moveAction) runAction(_moveAction);
    _walkRunning = true;
}

PointF Monster::getMoveDestination() {
    // With the wall down, the walk leads on to the fixed final x at mid-height. Before that it
    // ends one range short of the wall: a front at x 200 and a range of 150 give 350.
    if (_target && _target->isWallCrash()) _targetMode = 0;
    if (_targetMode == 1 && _target)
        return _target->getMonsterMoveDest(getPositionY()) + PointF(static_cast<float>(getRange()), 0.f);
    return PointF(MONSTER_FINAL_X, eng::Director::getInstance()->getWinSize().height / 2);
}

void Monster::createMoveAction(const PointF& destination) {
    setLocalZOrder(GameCommon::getBattleZOrder(getPositionY()));
    const float distance = getPosition().distance(destination);
    // 300 points at a move of 60 take 5 seconds. A move of 0 or less would divide badly, so the
    // duration becomes infinite, and if no walk can be made of it the held one is dropped.
    const float duration = getMove() > 0 ? distance / static_cast<float>(getMove()) : INFINITY;
    eng::MoveTo* walk = eng::MoveTo::create(duration, destination);
    if (!walk) {
        eng::log("Monster: kind %d cannot walk (move %d)", getConfigId(), getMove());
        setMoveAction(nullptr);
        return;
    }
    // Replaces (and stops) a walk still held.
    setMoveAction(
        eng::Speed::create(eng::Sequence::create(walk, eng::CallFunc::create([this] { moveFinished(); })), 1.f));
}

void Monster::moveFinished() {
    if (_moveAction) {
        // Called from within the walk's own sequence, which is ending by itself, so the reference
        // is given up without stopping the action.
        _moveAction->release();
        _moveAction = nullptr;
    }
    _walkRunning = false;
    if (_target && _target->isWallCrash()) {
        // With the wall down there is nothing left to attack, and the end of a walk ends the
        // monster too; otherwise idle lets the next update pick an attack.
        die();
    } else {
        setStatus(MONSTER_STATUS_IDLE);
    }
}

void Monster::stopMove() {
    setMoveAction(nullptr);
    setStatus(MONSTER_STATUS_STOPPED);
    _walkRunning = false;
}

bool Monster::isTargetInAttackRange() {
    if (!_target) return false;
    const PointF front = _target->getMonsterMoveDest(getPositionY());
    // The 20 points of slack absorb small shifts: with a front at x 200 and a range of 150, any x
    // below 370 is in range, while the walk aims at 350.
    return getPositionX() - (front.x + getRange()) < 20.f;
}

void Monster::setStatus(MonsterStatus status) {
    // An animation starts only on a change of status, so setting the same one again does not
    // restart it. Waiting and dead are recorded without an animation here.
    if (status != _monsterStatus) {
        switch (status) {
            case MONSTER_STATUS_STOPPED:
            case MONSTER_STATUS_MOVING:
            case MONSTER_STATUS_ATTACK_RAISE:
            case MONSTER_STATUS_ATTACK_CLOSE:
            case MONSTER_STATUS_IDLE:
            case MONSTER_STATUS_ATTACK2_RAISE:
            case MONSTER_STATUS_ATTACK2_CLOSE: _sprite->playAnimation(status); break;
            default: break;
        }
    }
    _monsterStatus = status;
}

void Monster::chooseTarget() {
    if (_target && _target->isWallCrash()) {
        _targetMode = 0;
        return;
    }
    _targetMode = 1;
    if (_monsterStatus != MONSTER_STATUS_WAITING) setStatus(MONSTER_STATUS_MOVING);
}

void Monster::shoot(bool cast, bool isVirtual) {
    MonsterField* field = getField();
    if (!field) return;
    if (cast) {
        if (eng::Node* effect = field->createMonsterCast(this, getModelId())) {
            addChild(effect, getLocalZOrder());
            // The cast effect is a child of the monster and takes a position relative to it, while
            // the bullet below joins the monster's parent and needs the position in that space.
            effect->setPosition(getCastPosition());
        }
    }
    eng::Node* bullet =
        field->createMonsterBullet(getModelId(), getAttackPosition(), _attackPower, getPositionY(), isVirtual);
    if (bullet && getParent()) {
        bullet->setScale(_sprite->getScale());
        getParent()->addChild(bullet, getLocalZOrder());
    }
}

void Monster::attackRaiseFinished() {
    setStatus(MONSTER_STATUS_ATTACK_CLOSE);
    // The strike lands when the raise ends, using the attack power as updated by the damage
    // factor, not the raw attack value.
    if (!isRangedAttack(getModelId())) {
        hitVigilor(_attackPower, false);
    } else {
        shoot(true, getVirtual());
    }
}

void Monster::attackCloseFinished() {
    // Always drawn, so the stream advances the same with or without a second attack.
    const int r = RandomManager::getBattleNextInt(10, getVirtual());
    if (_hasSecondAttack && r >= 5) {
        setStatus(MONSTER_STATUS_ATTACK2_RAISE);
        return;
    }
    setStatus(MONSTER_STATUS_IDLE);
    // A push may have moved the monster out of range during the attack, or the wall may have
    // fallen; in both cases it walks at once instead of waiting for an update.
    if (!isTargetInAttackRange() || (_target && _target->isWallCrash())) move();
}

void Monster::attack2RaiseFinished() {
    setStatus(MONSTER_STATUS_ATTACK2_CLOSE);
    if (_secondAttackMode == 1) {
        hitVigilor(_attackPower, false);
    } else {
        shoot(false, false);
    }
}

void Monster::attack2CloseFinished() {
    setStatus(MONSTER_STATUS_IDLE);
    if (!isTargetInAttackRange() || (_target && _target->isWallCrash())) move();
}

void Monster::hitVigilor(int damage, bool /*flag*/) {
    if (!_target) return;
    const float y = getPositionY();
    // Raises the hit effect to the height of the attack point: y 200, a point 0.6 up from an
    // anchor at 0 and a box 120 high give 272.
    const float effectY =
        y + (_spriteProperty->getAttackPos().y - getAnchorPoint().y) * _sprite->getBoundingBox().size.height;
    _target->hitVigilor(damage, y, effectY, static_cast<float>(Constants::MONSTER_HIT_WALL_X));
}

PointF Monster::getAttackPosition() const {
    const eng::Size size = _sprite->getBoundingBox().size;
    // Measured from the shadow point, where the monster's origin lies. Attack (0.1, 0.6), shadow
    // (0.5, 0.1) and a box of 100 by 120 give (-40, 60).
    const PointF d = _spriteProperty->getAttackPos() - _spriteProperty->getShadowPos();
    return getPosition() + PointF(d.x * size.width, d.y * size.height);
}

PointF Monster::getCastPosition() const {
    const eng::Size size = _sprite->getBoundingBox().size;
    const PointF d = _spriteProperty->getAttackPos() - _spriteProperty->getShadowPos();
    return PointF(d.x * size.width, d.y * size.height);
}

eng::Rect Monster::getWeakPart() {
    const eng::Size box = _sprite->getBoundingBox().size;
    const eng::Size& body = _spriteProperty->getBodySize();
    // The body size is a fraction of the sprite's box: 0.5 by 0.8 of 100 by 120 gives a part of 50
    // by 96, centred on the sprite's position in the parent's space.
    const float width = box.width * body.width;
    const float height = box.height * body.height;
    _weakPart = eng::Rect(getPositionX() + _sprite->getPositionX() - width / 2,
                          getPositionY() + _sprite->getPositionY() - height / 2, width, height);
    return _weakPart;
}

PointF Monster::getMonsterCenterPos() {
    const eng::Rect r = getWeakPart();
    return PointF(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
}

eng::Size Monster::getBodySize() const {
    return _sprite->getBodySize();
}

float Monster::getMonsterMoveSpeed() const {
    if (!_walkRunning) return 0.f;
    return static_cast<float>(getMove()) * getMoveSpdMgr()->getRate();
}

long long Monster::getSurviveTimeInMS() const {
    return static_cast<long long>(_surviveTime * 1000.0);
}

bool Monster::isInactive() {
    // In a window 960 wide, equipment and skill hits are ignored until the centre of the weak part
    // has come left of x 910.
    return getMonsterCenterPos().x >= windowWidth() - 50.f || _monsterStatus == MONSTER_STATUS_WAITING;
}

void Monster::beHitByEquip(EquipAttribute* attack, float factor) {
    if (!attack || isInactive()) return;
    // Resistance counts in thousandths: a repel of 80 against 250 leaves 80 * 750 / 1000 = 60.
    const float distance = static_cast<float>(attack->repel * (1000.0 - getRepelRes()) / 1000.0);
    const int damage = getDamageByEquip(attack);
    const bool critical = getFatalAttack(attack);
    beHitRepel(static_cast<int>(damage * factor), distance, critical);
}

void Monster::beHitBySkill(SkillAttribute* attack, float distance) {
    if (!attack || isInactive()) return;
    beHitRepel(getDamageBySkill(attack), static_cast<float>(distance * (1000.0 - getRepelRes()) / 1000.0), false);
    if (attack->hasDebuff)
        addDebuff(attack->debuffType, attack->duration, attack->damageFreq, static_cast<float>(attack->damage));
}

void Monster::beHitRepel(int damage, float distance, bool critical) {
    if (isRepelImmune()) {
        beHit(damage, critical);
        return;
    }
    const float width = windowWidth();
    const float targetX = std::min(getPositionX() + distance * Screen::getCurrentScreen()->getFitScreenScaleX(), width);
    // The push stops at the window's right edge and never turns negative for a monster already
    // beyond it. In a window 960 wide, 96 points take 2 * 96 / 960 = 0.2 seconds.
    const float travel = std::max(targetX - getPositionX(), 0.f);
    runAction(eng::Sequence::create(eng::MoveBy::create(static_cast<float>(2.0 * travel / width), PointF(travel, 0.f)),
                                    eng::CallFunc::create([this, damage, critical] {
                                        repelFinished();
                                        // Damage lands only after the push. A death in between
                                        // stops all actions, so this pending hit is dropped with
                                        // them.
                                        beHit(damage, critical);
                                    })));
    _repelling = true;
}

void Monster::repel(float distance) {
    const float width = windowWidth();
    if (getPositionX() > width) return;
    const PointF to(std::min(getPositionX() + distance * Screen::getCurrentScreen()->getFitScreenScaleX(), width),
                    getPositionY());
    // Slower than the push of a hit: 96 points in a window 960 wide take 0.3 seconds, and no
    // damage follows.
    runAction(eng::Sequence::create(eng::MoveTo::create(3.f * getPosition().distance(to) / width, to),
                                    eng::CallFunc::create([this] { repelFinished(); })));
    _repelling = true;
}

void Monster::repelFinished() {
    _repelling = false;
    if (!isNoSlowAfterRepel()) getMoveSpdMgr()->addItem(0.6f, 0.2f, SpeedManager::SPEED_RECOVER);
}

void Monster::beHit(int damage, bool critical) {
    // A critical hit counts double, so 30 becomes 60; the health display below then reads the hit
    // points already reduced.
    MonsterModel::beHit(critical ? 2 * damage : damage);
    _sprite->beHit(critical);
    if (!getVirtual()) {
        _sprite->updateHp(getFullHp() > 0 ? static_cast<float>(_hp) / getFullHp() : 0.f, _hp);
        // The opponent's monsters die when the record says so.
        if (_hp < 1) die();
    }
    if (critical && getParent()) {
        FatalMask* mask = RecycleManager::getInstance()->getFatalMask();
        if (mask) {
            mask->autorelease();  // the pool's reference: the parent keeps it from here
        } else {
            mask = FatalMask::createFatalMask();
        }
        if (mask) {
            mask->setMonster(this);
            // The mark joins the monster's parent, because its start point is worked out in that
            // space, and show runs last since it needs the monster set.
            getParent()->addChild(mask, static_cast<int>(Screen::DESIGN_HEIGHT));
            mask->show();
        }
    }
}

void Monster::beHeal(int amount) {
    if (_monsterStatus == MONSTER_STATUS_WAITING) return;
    // Capped at full: 90 of 100 healed by 30 gives 100.
    _hp = std::min(_hp + amount, getFullHp());
    _sprite->setColor(eng::Color3B::YELLOW);
    _sprite->updateHp(getFullHp() > 0 ? static_cast<float>(_hp) / getFullHp() : 0.f, _hp);
}

void Monster::addDebuff(int type, float duration, float damageFreq, float damage) {
    if (isDead()) return;
    int resistance = 0;
    switch (type) {
        case 5:
        case 11: resistance = getStunRes(); break;
        case 4: resistance = getParalysisRes(); break;
        case 3: resistance = getFrozenRes(); break;
        case 0:
        case 2: resistance = getBurningRes(); break;
        default: break;
    }
    // A stun of 4 seconds against a resistance of 250 lasts 3. At 1000 nothing remains, and the
    // debuff is dropped by the check below.
    const float shortened = static_cast<float>(duration * (1000.0 - resistance) / 1000.0);
    if (shortened < 0.01f) return;
    _debuffs->addDebuff(type, shortened, damageFreq, damage, this);
}

void Monster::deleteDebuff(MonsterDebuff* debuff) {
    _debuffs->deleteDebuff(debuff);
}

void Monster::pauseMonster() {
    // Only the first of overlapping pauses stops anything; later ones just raise the count, and
    // each needs its own resumeMonster.
    if (_pauseCount == 0) {
        setMoveAction(nullptr);
        _monsterStatus = MONSTER_STATUS_IDLE;
        _sprite->stopAllActions();
        unscheduleUpdate();
    }
    ++_pauseCount;
}

void Monster::resumeMonster() {
    --_pauseCount;
    if (_pauseCount == 0 && !isDead()) {
        _monsterStatus = MONSTER_STATUS_WAITING;
        move();
        // Scheduled after move has set the status to moving; an update that still saw waiting
        // would send the monster through its entry again.
        scheduleUpdate();
        getMoveSpdMgr()->addItem(0.f, 0.3f, SpeedManager::SPEED_RECOVER);
    } else if (_pauseCount < 0) {
        eng::log("pause monster error");
    }
}

void Monster::die() {
    if (isDead()) return;
    // Set before the rest, so that a repeated call returns early and a debuff ending later cannot
    // make the monster walk again.
    _monsterStatus = MONSTER_STATUS_DEAD;
    stopAllActions();
    setMoveAction(nullptr);
    _walkRunning = false;
    if (_monsterCtrl) _monsterCtrl->removeMonster(this);
    if (_shadow) _shadow->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::FadeOut::create(0.5f)));
    unscheduleUpdate();
    _sprite->die();
    // Left for a later tick because a burn's damage can cause this death: its debuff would
    // otherwise be removed while its own call is still running.
    scheduleOnce([this](float) { _debuffs->removeAllDebuff(); }, 0.f, REMOVE_DEBUFFS_KEY);
    if (BattleModel::getInstance()->getStageMode() == 1 && !getVirtual()) {
        MonsterField* field = getField();
        // Recorded in whole milliseconds: a game time of 12.5 seconds becomes 12500.
        const int t = field ? static_cast<int>(field->getGameTime() * 1000) : 0;
        if (BattleRecordModel* record = BattleModel::getInstance()->getBattleRecordModel()) {
            if (_bossId == -1) {
                record->recordMonSmallDead(t, _smallId);
            } else {
                record->recordMonBossDead(t, _bossId);
            }
        }
    }
}

void Monster::dieFinished() {
    // Both pools take their reference before the tree lets go.
    retain();
    if (_shadow) {
        RecycleManager::getInstance()->recycleMonsterShadow(_shadow);
        _shadow->removeFromParentAndCleanup(true);
        // Gives up the monster's own reference; the one taken by the pool keeps the shadow for
        // reuse.
        _shadow->release();
        _shadow = nullptr;
    }
    if (getModelId() != 102) RecycleManager::getInstance()->recycleMonster(this);
    removeFromParentAndCleanup(true);
    release();
}

void Monster::createShadow(eng::Node* layer) {
    if (!layer) return;
    eng::Sprite* shadow = RecycleManager::getInstance()->getMonsterShadow();
    if (!shadow) {
        shadow = ResourceManager::getInstance()->createSprite(this, SHADOW_IMAGE, false);
        if (!shadow) return;
        shadow->retain();
    }
    if (_shadow) _shadow->release();
    _shadow = shadow;  // the reference taken from the pool or kept above
    layer->addChild(_shadow, 1);
    // A reused shadow may have been faded out by a death, so its opacity is set afresh, along with
    // scale, visibility and place.
    _shadow->setOpacity(128);
    _shadow->setScale(_sprite->getScale());
    _shadow->setVisible(isVisible());
    _shadow->setPosition(getPosition());
}

void Monster::setPosition(const eng::Vec2& position) {
    eng::Node::setPosition(position);
    // The shadow hangs in a layer and not under the monster, so it has to be moved by hand;
    // setVisible does the same for visibility.
    if (_shadow) _shadow->setPosition(position);
}

void Monster::setVisible(bool visible) {
    eng::Node::setVisible(visible);
    if (_shadow) _shadow->setVisible(visible);
}

/*
 * Runs a flying boss as a small state machine: _actionMode says what it is doing and _diveStep how
 * far a dive has got. Each frame, update may draw a new action, starts a ready attack and runs the
 * cooldown. Walks end in moveFinished, which carries a dive to its next step or leaves the dragon
 * idle. The fire attack is driven by the sprite's animations instead, and ends in selectHover.
 * Once the wall has fallen, the dragon flies off to the left and vanishes without a death.
 */
#include "sprite/monster/particular/FieryDragon.h"

#include <algorithm>

#include "battle/RandomManager.h"
#include "common/Constants.h"
#include "common/FlashManager.h"
#include "common/FlashsConst.h"
#include "common/ResourceManager.h"
#include "common/Screen.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "controllers/MonsterController.h"
#include "controllers/SkillAttribute.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "sprite/monster/MonsterField.h"
#include "sprite/monster/MonsterOwner.h"
#include "sprite/monster/MonsterTarget.h"
#include "sprite/monster/particular/FieryDragonSprite.h"

FieryDragon::FieryDragon() {
    // Its flames; loaded once, not at every spit.
    FlashManager::loadFlash(this, FlashsConst::FIERY_DRAGON_SPITFIRE);
}

FieryDragon* FieryDragon::create(const MonsterConfigItem* row, MonsterSpriteProperty* property, const PointF& position,
                                 int hp, int attack) {
    return eng::createWithInit<FieryDragon>(row, property, position, hp, attack);
}

bool FieryDragon::init(const PointF& position, int hp, int attack) {
    restoreBaseMove();
    _actionMode = ACTION_CHOOSING;
    _diveStep = 2;
    _interrupted = false;
    _callNum = 1;
    _flameCount = 0;
    if (FieryDragonSprite* sprite = dragonSprite()) sprite->resetEnergyBall();
    return BossMonster::init(position, hp, attack);
}

FieryDragonSprite* FieryDragon::dragonSprite() const {
    // Null if there is no sprite or it is of another class, which is why callers test the result.
    return dynamic_cast<FieryDragonSprite*>(_sprite);
}

void FieryDragon::setBossParam(int grade) {
    BossMonster::setBossParam(grade);
    if (grade > 1) {
        // Grade 1 keeps the single call set in init; higher grades take the table's number, raised
        // to 1 if it is smaller, and pass it to the controller.
        _callNum = std::max(MonsterController::getSkillParam(grade), 1);
        if (_monsterCtrl) _monsterCtrl->setDragonCallMonNum(_callNum);
    }
}

void FieryDragon::update(float dt) {
    // Its speed factors are not advanced here.
    if (!updateFloating(dt)) return;
    _surviveTime += dt;
    checkNextAction();
    checkNormalAttack(dt);
    checkFireAttack(dt);
    updateCooldownTime(dt);
    // The status test lets a walk already under way finish, rather than restarting it every frame.
    if (_target && _target->isWallCrash() && _monsterStatus != MONSTER_STATUS_MOVING) {
        // Started as well as shown: a dragon that stood still would stay.
        _hoverX = MONSTER_FINAL_X;
        stopMove();
        move();
    }
}

void FieryDragon::checkNextAction() {
    // Modes from ACTION_DIVE up have to run to their end, or be interrupted, before another action
    // is drawn.
    if (_actionMode >= ACTION_DIVE || isDead() || !wallStands()) return;
    switch (drawNextAction()) {
        case NEXT_HOVER: selectHover(); break;
        case NEXT_ATTACK: selectNormalAttack(); break;
        case NEXT_SPECIAL_ATTACK: selectFireAttack(); break;
    }
}

void FieryDragon::selectHover() {
    _actionMode = ACTION_HOVER;
    // Built from _baseMove, not from the current _move, so random speeds do not pile up from hover
    // to hover and the 800 of a dive is forgotten.
    _move = _baseMove + RandomManager::getBossLocationNextInt(100, getVirtual());
    _hoverX = static_cast<float>(400 + RandomManager::getBossLocationNextInt(400, getVirtual()));
    stopMove();
    move();
}

void FieryDragon::selectFireAttack() {
    // Set before move(), because getMoveDestination and moveFinished decide by the mode. The
    // dragon first flies to a point at x 700 or more and gathers its fire there.
    _actionMode = ACTION_FIRE;
    _hoverX = static_cast<float>(700 + RandomManager::getBossLocationNextInt(200, getVirtual()));
    _move = _baseMove + RandomManager::getBossLocationNextInt(100, getVirtual());
    stopMove();
    move();
}

void FieryDragon::selectNormalAttack() {
    _actionMode = ACTION_DIVE;
    _diveStep = 0;
    // Drawn once for the whole dive: the glide's destination and the hit on the wall both use this
    // height.
    _targetY = getTargetPosY();
    checkNormalAttackNextAction();
}

float FieryDragon::getTargetPosY() {
    return static_cast<float>(RandomManager::getBossLocationNextInt(300, getVirtual())) +
           Screen::getCurrentScreen()->getMarginHeight() + 157.f;
}

void FieryDragon::checkNormalAttack(float /*dt*/) {
    // Not while the dive is being prepared: the preparation's end starts the glide.
    FieryDragonSprite* sprite = dragonSprite();
    if (sprite && sprite->isPreparing()) return;
    if (_actionMode == ACTION_DIVE && _monsterStatus == MONSTER_STATUS_IDLE && wallStands() && _attackTimer <= 0.f) {
        checkNormalAttackNextAction();
        _attackTimer = _attackInterval;
    }
}

// Waits for the flight begun in selectFireAttack: moveFinished leaves the mode at ACTION_FIRE and
// sets IDLE, which opens this test. Refilling the timer keeps the gathering from starting again on
// the next frame.
void FieryDragon::checkFireAttack(float /*dt*/) {
    if (_actionMode == ACTION_FIRE && _monsterStatus == MONSTER_STATUS_IDLE && wallStands() && _attackTimer <= 0.f) {
        if (FieryDragonSprite* sprite = dragonSprite()) sprite->gatherFireEnergy();
        _targetY = getPositionY();
        _attackTimer = _attackInterval;
    }
}

void FieryDragon::updateCooldownTime(float dt) {
    if (!wallStands()) return;
    if (_monsterStatus != MONSTER_STATUS_IDLE && _monsterStatus != MONSTER_STATUS_MOVING) return;
    // The timer stands still during an attack, so the full interval set by that attack is counted
    // from its end.
    if (_actionMode == ACTION_DIVE || _actionMode == ACTION_FIRE) return;
    coolDown(dt);
}

PointF FieryDragon::getMoveDestination() {
    // At step 0 the dragon is still looking for a place to dive from, so it takes a hover point
    // below instead of the wall.
    if (_actionMode == ACTION_DIVE && _diveStep != 0 && _target) {
        const PointF front = _target->getMonsterMoveDest(_targetY);
        // Stops half a body short of the wall: a front at x 200 and a body 300 wide give 350.
        _divePoint = PointF(front.x + getBodySize().width / 2, _targetY);
        return _divePoint;
    }
    PointF point;
    // Bounded, so that no lane band can hold the dragon drawing for ever.
    for (int tries = 0; tries < 100; ++tries) {
        point = PointF(_hoverX, randomBossLaneY());
        // Points nearer than 100 are drawn again so that a hover is visible as a move; after 100
        // tries the last one is taken as it is.
        if (point.distance(getPosition()) >= 100.f) break;
    }
    return point;
}

void FieryDragon::move() {
    if (isDead()) return;
    createMoveAction(getMoveDestination());
    // The glide shows one still frame and skips setStatus, which would put the moving animation
    // back.
    if (_actionMode == ACTION_DIVE && _diveStep == 1) {
        // The glide pose.
        _sprite->stopAllActions();
        if (eng::SpriteFrame* frame = ResourceManager::getInstance()->createFrame(this, GLIDE_FRAME, false))
            _sprite->setSpriteFrame(frame);
    } else {
        setStatus(MONSTER_STATUS_MOVING);
    }
    if (_moveAction) runAction(_moveAction);
    _walkRunning = true;
}

void FieryDragon::moveFinished() {
    setMoveAction(nullptr);
    _walkRunning = false;
    if (wallStands()) {
        if (_actionMode == ACTION_DIVE) {
            // The end of each flight is what moves a dive on to its next step.
            checkNormalAttackNextAction();
        } else {
            setStatus(MONSTER_STATUS_IDLE);
            // A hover is over and a new draw may follow. ACTION_FIRE is kept, since
            // checkFireAttack still has to act on it.
            if (_actionMode == ACTION_HOVER) _actionMode = ACTION_CHOOSING;
        }
        return;
    }
    // Without a wall the dragon is sent on again after each flight until its x is below 0.
    if (getPositionX() >= 0.f) {
        _hoverX = MONSTER_FINAL_X;
        stopMove();
        move();
        return;
    }
    vanish();
}

void FieryDragon::vanish() {
    // Called from its own move action: it must outlive this call.
    retain();
    // Set directly instead of through die(), so leaving the field brings no jump, shake or death
    // sound.
    _monsterStatus = MONSTER_STATUS_DEAD;
    unscheduleUpdate();
    // Its picture goes with it (the monster keeps it until it is freed).
    _sprite->stopAllActions();
    _sprite->setVisible(false);
    stopAllActions();
    if (_shadow) _shadow->removeFromParentAndCleanup(true);
    removeFromParentAndCleanup(true);
    // Pays back the retain above later, when the autorelease pool is drained, because the move
    // action that called this is still running.
    autorelease();
}

void FieryDragon::checkNormalAttackNextAction() {
    switch (_diveStep) {
        case 0: normalAttackPrepare(); break;
        case 1: normalAttackGlide(); break;
        case 2: normalAttackFinished(); break;
        default: break;
    }
    // Counts after the step has run, so a step that sets _diveStep itself ends up one higher.
    ++_diveStep;
}

void FieryDragon::normalAttackPrepare() {
    if (getPositionX() > 800.f) {
        if (FieryDragonSprite* sprite = dragonSprite()) {
            sprite->normalAttackPrepare();
        } else {
            normalAttack();
        }
        return;
    }
    // Too close to the wall to dive from here: a hover point first.
    _hoverX = static_cast<float>(400 + RandomManager::getBossLocationNextInt(400, getVirtual()));
    // Example of a dive begun at x 600: step 0 starts a flight to a hover point and the caller
    // raises the step to 1. On arrival step 1 glides to the wall, and on the next arrival step 2
    // lands the hit.
    _diveStep = 0;
    stopMove();
    move();
}

void FieryDragon::normalAttack() {
    // Set before move(), which reads step 1 as the sign to head for the wall in the glide pose.
    _diveStep = 1;
    _move = 800;
    stopMove();
    move();
}

void FieryDragon::normalAttackGlide() {
    _move = 800;
    stopMove();
    move();
}

void FieryDragon::normalAttackFinished() {
    _attackTimer = _attackInterval;
    if (_target)
        _target->hitVigilor(_attackPower, getPositionY(), _targetY, static_cast<float>(Constants::MONSTER_HIT_WALL_X));
    if (MonsterField* field = getField()) field->shakeField(5.f, 0);
    // Lets checkNextAction draw again; with the timer just refilled, the next draw is a hover.
    _actionMode = ACTION_CHOOSING;
}

void FieryDragon::gatherFireEneryFinished() {
    // The gathered energy leads into the raise animation, whose end calls attack2RaiseFinished to
    // lay the flames.
    setStatus(MONSTER_STATUS_ATTACK2_RAISE);
}

void FieryDragon::attack2RaiseFinished() {
    setStatus(MONSTER_STATUS_ATTACK2_CLOSE);
    const PointF a = getAttackPosition();
    float width = 0.f;
    if (eng::Armature* probe = eng::Armature::create(FLAME_ARMATURE)) width = probe->getContentSize().width;
    // Keeps the division below from meeting 0 when the armature is missing or has no size.
    if (width <= 0.f) width = 1.f;
    // Enough flames to cover the way to the wall, counting both ends. For a gap of 600, a width of
    // 200 and a step of 0.5, that is 600 / 200 / 0.5 + 1 = 7, the last one 600 from the first.
    const int n = static_cast<int>((a.x - Constants::MONSTER_HIT_WALL_X) / width / FLAME_STEP + 1.0);
    _firePoint = a + PointF(-width / 2, 50.f);
    _targetY = _firePoint.y;
    _flameCount = 0;
    std::vector<eng::FiniteTimeAction*> steps;
    for (int i = 0; i < n; ++i) {
        steps.push_back(eng::DelayTime::create(0.2f));
        steps.push_back(eng::CallFunc::create([this, width] { placeFlame(width); }));
    }
    // The wall is hit after the last flame, so seven flames delay the damage by 1.4 seconds. With
    // no flames at all the hit still comes.
    steps.push_back(eng::CallFunc::create([this] { spitfireFinished(); }));
    runAction(eng::Sequence::create(steps));
}

void FieryDragon::placeFlame(float width) {
    eng::Node* parent = getParent();
    eng::Armature* flame = parent ? eng::Armature::create(FLAME_ARMATURE) : nullptr;
    if (flame) {
        flame->setScale(_sprite->getScale());
        parent->addChild(flame, 2);
        flame->setPosition(_firePoint);
        // Played once, so that it goes when its play completes; a looping
        // play would leave every flame on the field for ever.
        FlashManager::playCompleteAutoRemove(flame);
        flame->getAnimation()->play("play", -1, 0);
    }
    ++_flameCount;
    // Moves on even if no flame could be created, so the row keeps its spacing and _firePoint its
    // final place.
    _firePoint.x -= static_cast<float>(FLAME_STEP * width);
    if (MonsterField* field = getField()) field->shakeField(5.f, 0);
}

void FieryDragon::spitfireFinished() {
    if (_target)
        _target->hitVigilor(_attackPower * 4, _firePoint.y, _targetY,
                            static_cast<float>(Constants::MONSTER_HIT_WALL_X));
}

void FieryDragon::attack2CloseFinished() {
    BossMonster::attack2CloseFinished();
    // Leaves ACTION_FIRE, which lets the cooldown run again and brings the dragon to a new place.
    selectHover();
}

void FieryDragon::beHitBySkill(SkillAttribute* attack, float distance) {
    FieryDragonSprite* sprite = dragonSprite();
    // A breaking skill works at two moments: while the sprite gathers energy, or during the glide
    // at step 1. At other times the hit goes straight to the base class.
    if (attack && attack->breakFlag && (_actionMode == ACTION_DIVE || _actionMode == ACTION_FIRE) &&
        ((sprite && sprite->isGathering()) || (_actionMode == ACTION_DIVE && _diveStep == 1))) {
        stopMove();
        if (sprite) sprite->interrupt();
        _interrupted = true;
        // A freezing skill does not push a dragon that no freeze holds.
        const bool freezeImmune = attack->hasDebuff && attack->debuffType == 3 && getFrozenRes() == 1000;
        if (!freezeImmune) {
            // The old mode stays for the 1.5 seconds of the push, so checkNextAction cannot draw a
            // new action before it ends.
            runAction(eng::Sequence::create(eng::MoveBy::create(1.5f, PointF(30.f, 0.f)),
                                            eng::CallFunc::create([this] { _actionMode = ACTION_CHOOSING; })));
        } else {
            // Nothing else would end the broken attack: it chooses anew.
            _actionMode = ACTION_CHOOSING;
        }
    }
    BossMonster::beHitBySkill(attack, distance);
}

void FieryDragon::pauseMonster() {
    _actionMode = ACTION_CHOOSING;
    // The pause stops the picture's actions: a gathering would still spit
    // fire, and a preparation left marked would hold every later dive.
    FieryDragonSprite* sprite = dragonSprite();
    // Done before the base pause, with the mode already back at choosing, so the dragon draws
    // afresh once it is resumed.
    if (sprite && (sprite->isGathering() || sprite->isPreparing())) sprite->interrupt();
    BossMonster::pauseMonster();
}

void FieryDragon::addDebuff(int type, float duration, float damageFreq, float damage) {
    // Dropped here, before the base class can record it; other types pass through unchanged.
    if (type == 11) return;
    BossMonster::addDebuff(type, duration, damageFreq, damage);
}

void FieryDragon::die() {
    // The base has the same test, but without this one a second call would still play the sound
    // again.
    if (isDead()) return;
    BossMonster::die();
    SoundManager::getInstance()->playEffect(SoundsConst::FIERYDRAGON_DEAD);
}

/*
 * Carries a monster to its destination in hops, each made of two actions that run side by side:
 * the leap from createMoveAction and the hop action that turns the crouch's wait animation into
 * the moving one. move() starts both, and jumpFinished then either ends the walk or returns to
 * move() for the next hop. Both actions begin with the same 0.3 s delay, so the two values must
 * change together.
 */
#include "sprite/monster/particular/Frog.h"

#include "common/GameCommon.h"
#include "engine/actions/Actions.h"

Frog* Frog::create(const MonsterConfigItem* row, MonsterSpriteProperty* property, const PointF& position, int hp,
                   int attack) {
    return eng::createWithInit<Frog>(row, property, position, hp, attack);
}

Frog::~Frog() {
    setHopAction(nullptr);
}

bool Frog::init(const PointF& position, int hp, int attack) {
    // Stops a crouch left from before, whose callback would otherwise switch the status in the new
    // life.
    setHopAction(nullptr);
    return Monster::init(position, hp, attack);
}

void Frog::setHopAction(eng::Speed* action) {
    // Retained before the old one is released, so passing the action already held cannot free it.
    if (action) action->retain();
    if (_hopAction) {
        stopAction(_hopAction);
        _hopAction->release();
    }
    _hopAction = action;
}

double Frog::getJumpDistance() const {
    return getMove() * 0.8;
}

void Frog::move() {
    if (isDead()) return;
    setLocalZOrder(GameCommon::getBattleZOrder(getPositionY()));
    const PointF destination = getMoveDestination();
    // Arrival is measured in time: with a move of 100, less than 10 units to go counts as there.
    // Testing for a zero move first also avoids the division.
    if (getMove() <= 0 || getPosition().distance(destination) / getMove() < 0.1f) {
        moveFinished();
        return;
    }
    // The crouch plays the wait animation.
    setStatus(MONSTER_STATUS_STOPPED);
    createMoveAction(destination);
    if (_moveAction) runAction(_moveAction);
    _walkRunning = true;
    setHopAction(eng::Speed::create(eng::Sequence::create(eng::DelayTime::create(0.3f), eng::CallFunc::create([this] {
                                                              setStatus(MONSTER_STATUS_MOVING);
                                                              // Forgotten from inside its own last step.
                                                              if (_hopAction) _hopAction->release();
                                                              _hopAction = nullptr;
                                                          })),
                                    1.f));
    if (_hopAction) runAction(_hopAction);
}

void Frog::createMoveAction(const PointF& destination) {
    setLocalZOrder(GameCommon::getBattleZOrder(getPositionY()));
    _destination = destination;
    const PointF remaining = destination - getPosition();
    const double d = remaining.length();
    // With a move of 100 and 200 units to go, the way is scaled by 80 / 200 to a hop of 80; a rest
    // of 80 or less is taken whole.
    const PointF hop = d > getJumpDistance() ? remaining * static_cast<float>(getJumpDistance() / d) : remaining;
    setMoveAction(eng::Speed::create(
        eng::Sequence::create(eng::DelayTime::create(0.3f), eng::EaseSineInOut::create(eng::MoveBy::create(0.5f, hop)),
                              eng::CallFunc::create([this] { jumpFinished(); })),
        1.f));
}

void Frog::jumpFinished() {
    // Forgotten from inside its own last step: released, not stopped.
    if (_moveAction) _moveAction->release();
    _moveAction = nullptr;
    if (getPosition().distance(_destination) <= 1.f) {
        moveFinished();
    } else {
        move();
    }
}

void Frog::updateSpeedManager(float dt) {
    Monster::updateSpeedManager(dt);
    // Slows stretch the crouch too.
    if (_hopAction) _hopAction->setSpeed(getMoveSpdMgr()->getRate());
}

void Frog::pauseMonster() {
    // The pending callback would otherwise set the moving status during the pause.
    setHopAction(nullptr);
    Monster::pauseMonster();
}

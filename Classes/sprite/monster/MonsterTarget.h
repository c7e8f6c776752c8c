#pragma once
// What a monster needs of the wall it attacks: whether it has fallen, where
// the monster must stop in its lane, and the blow itself. The battle's wall
// implements it.
#include "common/PointF.h"

class MonsterTarget {
public:
    virtual ~MonsterTarget() = default;
    // Hit points gone or the player left.
    virtual bool isWallCrash() const = 0;
    // The point in front of whatever guards the lane at y.
    virtual PointF getMonsterMoveDest(float laneY) = 0;
    // A monster's blow: damage, its lane, the height of the effect and the x
    // where it lands.
    virtual void hitVigilor(int damage, float laneY, float effectY, float x) = 0;
};

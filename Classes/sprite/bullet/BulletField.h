#pragma once
// What the projectiles and the bow ask of the battle scene that holds them
// (their grandparent): the game time, the live monsters in the monster
// controller's order, and the wall's test for monster projectiles. The
// battle scene implements it.
#include <vector>

#include "common/PointF.h"

class Monster;

// What a monster projectile hurts: the wall or an object standing in front.
class BulletTarget {
public:
    virtual ~BulletTarget() = default;
    virtual void beHit(int damage, float y, float x) = 0;
};

class BulletField {
public:
    virtual ~BulletField() = default;
    // Seconds of game time.
    virtual float getGameTime() const = 0;
    // The live monsters, in the order the projectiles test them.
    virtual std::vector<Monster*> getBulletTargets() = 0;
    // What a monster projectile at `attack` in the lane `realY` has reached,
    // `wallOffset` points into the wall; nullptr while it has reached nothing.
    virtual BulletTarget* checkMonsterBulletBoom(const PointF& attack, float realY, int wallOffset) = 0;
    // The screen shake of a monster projectile's impact.
    virtual void shakeByBullet(int amplitude) = 0;
};

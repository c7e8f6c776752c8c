#pragma once
// What a monster asks of the battle scene that holds its layer (the
// monster's grandparent): the wall, the game time, and the projectiles of
// ranged monsters. The battle scene implements it.
#include "common/PointF.h"

namespace eng {
class Node;
}
class Monster;
class MonsterTarget;

class MonsterField {
public:
    virtual ~MonsterField() = default;
    // The wall the monsters attack.
    virtual MonsterTarget* getMonsterTarget() = 0;
    // Seconds of game time.
    virtual float getGameTime() const = 0;
    // An optional muzzle effect of a ranged model, to be placed on the
    // monster; nullptr when the model has none.
    virtual eng::Node* createMonsterCast(Monster* /*monster*/, int /*modelId*/) { return nullptr; }
    // The projectile of a ranged model starting at `from` (layer
    // coordinates); nullptr when there is none to shoot.
    virtual eng::Node* createMonsterBullet(int /*modelId*/, const PointF& /*from*/, int /*power*/, float /*laneY*/,
                                           bool /*isVirtual*/) {
        return nullptr;
    }
    // Shakes everything that shakes with the battle (the shake container);
    // mode 0 random, 1 horizontal, 2 vertical.
    virtual void shakeField(float /*amplitude*/, int /*mode*/) {}
};

#pragma once
// Makes or reuses the projectile of a monster type: the chomper's seed, the
// night ghost's ball, or the plain projectile with the type's look.
#include "common/PointF.h"

class MonsterBullet;

class BulletFactory {
public:
    static BulletFactory* getInstance();

    // From the pool (pictures kept) or new; the caller adds it to the scene.
    MonsterBullet* createMonsterBullet(int type, const PointF& start, int power, float realY, bool isVirtual);

private:
    BulletFactory() = default;
};

/*
 * Supplies monster projectiles by type, taking one from the recycle pool first and creating one
 * only when the pool gives none. Both ways end in the same setup, so a reused bullet does not keep
 * its former type or real y. The caller gets null when setup or creation fails.
 */
#include "sprite/bullet/BulletFactory.h"

#include "common/RecycleManager.h"
#include "sprite/bullet/ChomperSeed.h"
#include "sprite/bullet/NightGhostMagicball.h"

BulletFactory* BulletFactory::getInstance() {
    static BulletFactory instance;
    return &instance;
}

MonsterBullet* BulletFactory::createMonsterBullet(int type, const PointF& start, int power, float realY,
                                                  bool isVirtual) {
    MonsterBullet* bullet = RecycleManager::getInstance()->getMonsterBullet(type);
    if (bullet) {
        // The pool's reference goes with the end of the frame; the scene's
        // tree holds it from there.
        bullet->autorelease();
        bool ready = false;
        if (type == ChomperSeed::TYPE) {
            // The cast relies on the pool returning a bullet of the requested type.
            ready = static_cast<ChomperSeed*>(bullet)->init(start, power, isVirtual, false);
        } else {
            ready = bullet->init(start, power, type, false);
        }
        // A pooled bullet that fails init is not replaced by a new one.
        if (!ready) return nullptr;
    } else if (type == ChomperSeed::TYPE) {
        bullet = ChomperSeed::createChomperSeed(start, power, isVirtual);
    } else if (type == NightGhostMagicball::TYPE) {
        bullet = NightGhostMagicball::createNightGhostMagicball(start, power, type);
    } else {
        bullet = MonsterBullet::createMonsterBullet(start, power, type);
    }
    if (!bullet) return nullptr;
    bullet->drawWallOffset(isVirtual);
    bullet->setMonsterType(type);
    bullet->setRealY(realY);
    return bullet;
}

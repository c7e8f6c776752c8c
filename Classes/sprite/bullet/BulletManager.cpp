/*
 * Keeps the projectiles of both sides alive and reachable for pausing through two lists of
 * retained pointers. The add and remove calls of both kinds share two templates, so the retain
 * made on entry is matched by one release on leaving.
 */
#include "sprite/bullet/BulletManager.h"

#include <algorithm>

#include "sprite/bullet/Bullet.h"
#include "sprite/bullet/MonsterBullet.h"

namespace {

template <class T>
void addOnce(std::vector<T*>& list, T* item) {
    if (!item || std::find(list.begin(), list.end(), item) != list.end()) return;
    item->retain();
    list.push_back(item);
}

template <class T>
void removeIfListed(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    // The entry goes before the reference, because release() may delete the item and the list must
    // not hold a dead pointer by then.
    list.erase(it);
    item->release();
}

}  // namespace

BulletManager* BulletManager::getInstance() {
    // Never destroyed: the lists may still hold nodes at exit, after the
    // engine's own singletons they would call on are gone.
    static BulletManager* instance = new BulletManager();
    return instance;
}

void BulletManager::addBullet(Bullet* bullet) { addOnce(_bullets, bullet); }
void BulletManager::removeBullet(Bullet* bullet) { removeIfListed(_bullets, bullet); }
void BulletManager::addMonsterBullet(MonsterBullet* bullet) { addOnce(_monsterBullets, bullet); }
void BulletManager::removeMonsterBullet(MonsterBullet* bullet) { removeIfListed(_monsterBullets, bullet); }

void BulletManager::pauseGame() {
    // The loops walk the live lists, so a listed node's pause() or resume() must not add or remove
    // projectiles.
    for (Bullet* b : _bullets) b->pause();
    for (MonsterBullet* b : _monsterBullets) b->pause();
}

void BulletManager::resumeGame() {
    for (Bullet* b : _bullets) b->resume();
    for (MonsterBullet* b : _monsterBullets) b->resume();
}

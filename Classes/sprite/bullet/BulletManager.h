#pragma once
// The process-wide registry of live projectiles: the player's side
// (Bullet) and the monsters' (MonsterBullet). Each list holds a reference on
// its elements; adding one already listed and removing one not listed do
// nothing. GL thread only.
#include <vector>

class Bullet;
class MonsterBullet;

class BulletManager {
public:
    static BulletManager* getInstance();

    void addBullet(Bullet* bullet);
    void removeBullet(Bullet* bullet);
    void addMonsterBullet(MonsterBullet* bullet);
    void removeMonsterBullet(MonsterBullet* bullet);
    // Pause or resume every listed node.
    void pauseGame();
    void resumeGame();

    const std::vector<Bullet*>& getBullets() const { return _bullets; }
    const std::vector<MonsterBullet*>& getMonsterBullets() const { return _monsterBullets; }

private:
    BulletManager() = default;

    std::vector<Bullet*> _bullets;
    std::vector<MonsterBullet*> _monsterBullets;
};

#pragma once
// Battle objects that have left the screen, kept so that the next object of
// the same kind reuses them instead of being built again: monsters by
// configuration id, arrows by arrow attribute id, monster projectiles by
// monster type, monster debuffs by type, fatal and hit marks, monster
// shadows, health bars and wall-hit effects. Taking answers the last object given back (its reference passes
// to the caller) or nullptr; giving back takes a reference and leaves the
// object where it is in the tree. The battle's pre-loading node empties
// every pool when it goes. GL thread only.
#include "common/RecyclePool.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "sprite/monster/FatalMask.h"
#include "sprite/monster/Monster.h"
#include "sprite/monster/MonsterDebuff.h"

class Arrow;
class BloodPanel;
class HitMask;
class MonsterBullet;
class WallEffect;

class RecycleManager {
public:
    static RecycleManager* getInstance();

    Monster* getMonster(int configId) { return _monsters.take(configId); }
    void recycleMonster(Monster* monster);
    MonsterDebuff* getMonsterDebuff(int type) { return _debuffs.take(type); }
    void recycleMonsterDebuff(MonsterDebuff* debuff);
    FatalMask* getFatalMask() { return _fatalMasks.take(); }
    void recycleFatalMask(FatalMask* mask) { _fatalMasks.giveBack(mask); }
    eng::Sprite* getMonsterShadow() { return _shadows.take(); }
    void recycleMonsterShadow(eng::Sprite* shadow) { _shadows.giveBack(shadow); }

    // The pools of classes that live with the projectiles, the health bar and
    // the wall pictures: each is used where its class is known, so the pool
    // itself holds plain nodes and names the class only at the call.
    template <class T = Arrow>
    T* getArrow(int attrId) {
        return static_cast<T*>(_arrows.take(attrId));
    }
    template <class T>
    void recycleArrow(T* arrow) {
        if (arrow) _arrows.giveBack(arrow->getAttrId(), arrow);
    }
    // Turret projectiles are never kept.
    template <class T = eng::Node>
    T* getTurretBullet(int /*type*/) {
        return nullptr;
    }
    template <class T>
    void recycleTurretBullet(T* /*bullet*/) {}
    template <class T = MonsterBullet>
    T* getMonsterBullet(int monsterType) {
        return static_cast<T*>(_monsterBullets.take(monsterType));
    }
    template <class T>
    void recycleMonsterBullet(T* bullet) {
        if (bullet) _monsterBullets.giveBack(bullet->getMonsterType(), bullet);
    }
    template <class T = HitMask>
    T* getHitMask() {
        return static_cast<T*>(_hitMasks.take());
    }
    void recycleHitMask(eng::Node* mask) { _hitMasks.giveBack(mask); }
    template <class T = BloodPanel>
    T* getBloodPanel() {
        return static_cast<T*>(_bloodPanels.take());
    }
    void recycleBloodPanels(eng::Node* panel) { _bloodPanels.giveBack(panel); }
    template <class T = WallEffect>
    T* getWallEffect() {
        return static_cast<T*>(_wallEffects.take());
    }
    void recycleWallEffect(eng::Node* effect) { _wallEffects.giveBack(effect); }

    // Empties every pool.
    void releaseRecycle();

    size_t getMonsterCount(int configId) const { return _monsters.size(configId); }
    size_t getMonsterDebuffCount(int type) const { return _debuffs.size(type); }
    size_t getFatalMaskCount() const { return _fatalMasks.size(); }
    size_t getMonsterShadowCount() const { return _shadows.size(); }
    size_t getArrowCount(int attrId) const { return _arrows.size(attrId); }
    size_t getMonsterBulletCount(int monsterType) const { return _monsterBullets.size(monsterType); }
    size_t getHitMaskCount() const { return _hitMasks.size(); }
    size_t getBloodPanelCount() const { return _bloodPanels.size(); }
    size_t getWallEffectCount() const { return _wallEffects.size(); }

private:
    RecycleManager() = default;

    KeyedRecyclePool<Monster> _monsters;
    KeyedRecyclePool<MonsterDebuff> _debuffs;
    RecyclePool<FatalMask> _fatalMasks;
    RecyclePool<eng::Sprite> _shadows;
    KeyedRecyclePool<eng::Node> _arrows;
    KeyedRecyclePool<eng::Node> _monsterBullets;
    RecyclePool<eng::Node> _hitMasks;
    RecyclePool<eng::Node> _bloodPanels;
    RecyclePool<eng::Node> _wallEffects;
};

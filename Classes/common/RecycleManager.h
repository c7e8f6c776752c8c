#pragma once
// Battle objects that have left the screen, kept so that the next object of
// the same kind reuses them instead of being built again: monsters by
// configuration id, monster debuffs by type, fatal marks, monster
// shadows and wall-hit effects. Taking answers the last object given back (its reference passes
// to the caller) or nullptr; giving back takes a reference and leaves the
// object where it is in the tree. The battle's pre-loading node empties
// every pool when it goes. GL thread only.
#include "common/RecyclePool.h"
#include "engine/sprite/Sprite.h"
#include "sprite/monster/FatalMask.h"
#include "sprite/monster/Monster.h"
#include "sprite/monster/MonsterDebuff.h"
#include "sprite/wall/WallEffect.h"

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
    WallEffect* getWallEffect() { return _wallEffects.take(); }
    void recycleWallEffect(WallEffect* effect) { _wallEffects.giveBack(effect); }

    // Empties every pool.
    void releaseRecycle();

    size_t getMonsterCount(int configId) const { return _monsters.size(configId); }
    size_t getMonsterDebuffCount(int type) const { return _debuffs.size(type); }
    size_t getFatalMaskCount() const { return _fatalMasks.size(); }
    size_t getMonsterShadowCount() const { return _shadows.size(); }
    size_t getWallEffectCount() const { return _wallEffects.size(); }

private:
    RecycleManager() = default;

    KeyedRecyclePool<Monster> _monsters;
    KeyedRecyclePool<MonsterDebuff> _debuffs;
    RecyclePool<FatalMask> _fatalMasks;
    RecyclePool<eng::Sprite> _shadows;
    RecyclePool<WallEffect> _wallEffects;
};

#include "common/RecycleManager.h"

RecycleManager* RecycleManager::getInstance() {
    // Never destroyed: pooled objects must not be released at exit, after the
    // engine and the managers they call on have gone.
    static RecycleManager* instance = new RecycleManager();
    return instance;
}

void RecycleManager::recycleMonster(Monster* monster) {
    if (monster) _monsters.giveBack(monster->getConfigId(), monster);
}

void RecycleManager::recycleMonsterDebuff(MonsterDebuff* debuff) {
    if (debuff) _debuffs.giveBack(debuff->getMonsterDebuffType(), debuff);
}

void RecycleManager::releaseRecycle() {
    _monsters.clear();
    _debuffs.clear();
    _fatalMasks.clear();
    _shadows.clear();
    _arrows.clear();
    _monsterBullets.clear();
    _hitMasks.clear();
    _bloodPanels.clear();
    _wallEffects.clear();
}

/*
 * Keeps one debuff per type on a monster, renewing a listed one, else taking one from the pool,
 * else creating it.
 */
#include "sprite/monster/MonsterDebuffContainer.h"

#include "common/RecycleManager.h"

void MonsterDebuffContainer::addDebuff(int type, float duration, float tickInterval, float damage, Monster* monster) {
    bool renewed = false;
    for (MonsterDebuff* debuff : _debuffs) {
        if (debuff->getMonsterDebuffType() == type) {
            // The new duration, interval and damage are not handed over; the debuff keeps its own.
            debuff->refresh();
            renewed = true;
        }
    }
    if (renewed) return;
    MonsterDebuff* debuff = RecycleManager::getInstance()->getMonsterDebuff(type);
    if (debuff) {
        // The cast drops the fraction: 4.9 becomes 4.
        debuff->init(type, duration, tickInterval, static_cast<int>(damage), monster, false);
        _debuffs.pushBack(debuff);
        debuff->release();  // the pool's reference: the list holds its own
        return;
    }
    debuff = MonsterDebuff::createMonsterDebuff(type, duration, tickInterval, static_cast<int>(damage), monster);
    if (debuff) _debuffs.pushBack(debuff);
}

void MonsterDebuffContainer::deleteDebuff(MonsterDebuff* debuff) {
    _debuffs.eraseObject(debuff);
}

void MonsterDebuffContainer::removeAllDebuff() {
    // The copy retains the debuffs while they end, and false keeps them from erasing themselves
    // from the list.
    const eng::RefVector<MonsterDebuff*> ending = _debuffs;
    for (MonsterDebuff* debuff : ending) debuff->remove(false);
    _debuffs.clear();
}

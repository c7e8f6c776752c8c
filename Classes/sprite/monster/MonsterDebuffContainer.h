#pragma once
// The debuffs on one monster, in the order they came, each retained while
// listed. A type never stacks: asking again for a listed type renews it.
#include "engine/base/RefContainers.h"
#include "sprite/monster/MonsterDebuff.h"

class Monster;

class MonsterDebuffContainer {
public:
    ~MonsterDebuffContainer() { _debuffs.clear(); }
    void addDebuff(int type, float duration, float tickInterval, float damage, Monster* monster);
    void deleteDebuff(MonsterDebuff* debuff);
    // Ends every debuff (their effects undone) and empties the list.
    void removeAllDebuff();
    const eng::RefVector<MonsterDebuff*>& getDebuffs() const { return _debuffs; }

private:
    eng::RefVector<MonsterDebuff*> _debuffs;
};

#pragma once
// A burn (types 0-2): damage at intervals, with a flame on the monster. The
// burning ground's burn (type 0) lands its damage at once.
#include "sprite/monster/MonsterDebuff.h"

class BurnDebuff : public MonsterDebuff {
public:
    void updateDebuffDamage(int damage) override;
    void startAnimation() override;

protected:
    BurnDebuff() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::Node* _effect = nullptr;
};

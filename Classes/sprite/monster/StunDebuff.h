#pragma once
// A stun (types 5, 10, 11): the monster stands still, with stars over its
// head, until it ends.
#include "sprite/monster/MonsterDebuff.h"

class StunDebuff : public MonsterDebuff {
public:
    ~StunDebuff() override;
    void startAnimation() override;
    void remove(bool fromContainer) override;

protected:
    StunDebuff();
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    void stunMonster();
    void unstunMonster();
};

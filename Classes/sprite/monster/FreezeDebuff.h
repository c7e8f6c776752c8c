#pragma once
// A freeze (type 3): the monster stands still, tinted by the freeze shader,
// until it ends.
#include "sprite/monster/MonsterDebuff.h"

class FreezeDebuff : public MonsterDebuff {
public:
    static constexpr const char* SHADER = "FreezeEffect";

    void startAnimation() override;
    void remove(bool fromContainer) override;

protected:
    FreezeDebuff() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    void freezeMonster();
    void unfreezeMonster();
};

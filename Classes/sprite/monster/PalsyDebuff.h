#pragma once
// A paralysis (type 4): the monster walks and attacks at half speed, with
// lightning on it.
#include "sprite/monster/MonsterDebuff.h"

class PalsyDebuff : public MonsterDebuff {
public:
    void startAnimation() override;
    void remove(bool fromContainer) override;

protected:
    PalsyDebuff() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    void slowDown();
    void restoreSpeed();

    eng::Node* _effect = nullptr;
    float _moveFactor = 0.5f;
    float _attackFactor = 0.5f;
};

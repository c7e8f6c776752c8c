#pragma once
// A poison (type 6): damage at intervals; no picture of its own.
#include "sprite/monster/MonsterDebuff.h"

class PoisonDebuff : public MonsterDebuff {
public:
    void startAnimation() override;

protected:
    PoisonDebuff() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::Node* _effect = nullptr;
};

#pragma once
// A corrosion (types 7-9, acid of levels 1-3): the monster's attack falls to
// 0.9, 0.8 or 0.7 of itself while it lasts. It sets the damage factor's base
// outright, so a second level overwrites the first and the first to end
// puts it back to 1.
#include "sprite/monster/MonsterDebuff.h"

namespace eng {
class ParticleSystem;
}

class CorrosionDebuff : public MonsterDebuff {
public:
    void startAnimation() override;
    void remove(bool fromContainer) override;
    virtual void reduceDamage();
    virtual void resumeDamage();

protected:
    CorrosionDebuff() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::ParticleSystem* _effect = nullptr;
};

#pragma once
// What an empty turret slot holds: the plain turret picture with a nocked
// arrow, which never fires by itself.
#include "sprite/weapon/Turret.h"

class ArrowTurret : public Turret {
public:
    // Where the nocked arrow sits, from the turret picture's bottom centre.
    static const PointF _attackPoint;

    static ArrowTurret* create() { return eng::createWithInit<ArrowTurret>(); }

    bool init() override;
    void update(float dt) override;
    PointF getAttackPoint() const override { return getPosition() + _attackPoint; }

protected:
    ArrowTurret() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    friend class TurretFactory;

    eng::Sprite* _arrow = nullptr;
};

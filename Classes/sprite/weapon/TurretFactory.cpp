/*
 * Makes a turret in two steps, construction and then init, and hands it over autoreleased, so a
 * caller that keeps it past the current pool must retain it or give it a parent.
 */
#include "sprite/weapon/TurretFactory.h"

#include "Model/BattleModel.h"
#include "sprite/weapon/ArrowTurret.h"
#include "sprite/weapon/ElementTurret.h"

Turret* TurretFactory::createTurret(int turretId, bool isVirtual) {
    // The model is filled before init, which reads it.
    auto finish = [](Turret* turret) -> Turret* {
        if (!turret->init()) {
            // The turret has not joined the autorelease pool yet, so deleting it directly cannot
            // release it twice.
            delete turret;
            return nullptr;
        }
        turret->autorelease();
        return turret;
    };
    if (turretId >= TurretModel::TURRET_BOUNCE && turretId <= TurretModel::TURRET_SPLASH) {
        auto* turret = new ElementTurret();
        turret->setTurretId(turretId, isVirtual);
        turret->setAttribute(BattleModel::getInstance()->getEquipAttr(turretId, isVirtual));
        return finish(turret);
    }
    return finish(new ArrowTurret());
}

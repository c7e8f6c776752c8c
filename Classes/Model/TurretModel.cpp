/*
 * Holds a turret's identity and turns its equipment document into bullet parameters. setTurretId
 * chooses the source document, copies it, looks up the model and then calls initBulletAttr, which
 * depends on that copy.
 */
#include "Model/TurretModel.h"

#include "Model/BattleModel.h"
#include "Model/BattleRecordModel.h"
#include "config/TowerParamConfig.h"
#include "config/TowerParamConfigItem.h"
#include "controllers/EquipController.h"
#include "controllers/UserDataManager.h"
#include "engine/base/Log.h"

// Allocated once and later refilled in place, so a pointer from getBulletAttr stays valid as long
// as this object lives.
TurretModel::TurretModel() : _bulletAttr(std::make_unique<TurretBulletAttr>()) {}

TurretModel::~TurretModel() = default;

void TurretModel::setTurretId(int turretId, bool isVirtual) {
    _turretId = turretId;
    _virtual = isVirtual;
    const EquipDoc* doc = nullptr;
    if (isVirtual) {
        const BattleRecordModel* record = BattleModel::getInstance()->getBattleVirtualModel();
        doc = record ? record->getEquipDoc(turretId) : nullptr;
    } else {
        doc = UserDataManager::getInstance()->getEquipDoc(turretId);
    }
    // The id and the virtual flag are already set here; document, model and bullets stay as they
    // were.
    if (!doc) return;
    // A copy, so later changes to the source document do not reach this turret.
    _turretDoc = std::make_unique<EquipDoc>(*doc);
    _modelId = EquipController::getInstance()->getModelId(_turretDoc->evo_id);
    initBulletAttr(turretId);
}

bool TurretModel::initBulletAttr(int turretId) {
    if (!_turretDoc) return false;
    TurretBulletAttr& b = *_bulletAttr;
    // Starts from blank values, since the switch sets only the fields of one kind and others could
    // linger from an earlier id. A rate of 1000 thousandths is full damage.
    b = TurretBulletAttr();
    b.targetsPerVolley = 1;
    b.damageRate = 1000;
    const TowerParamConfigItem* row = TowerParamConfig::getConfig()->getItemByConfigId(_turretDoc->evo_id);
    if (!row) {
        // A form without parameters fires plain bullets.
        if (turretId >= TURRET_BOUNCE && turretId <= TURRET_SPLASH) {
            eng::log("TurretModel: no \"tower_param\" row %d; plain bullets", _turretDoc->evo_id);
        }
        return true;
    }
    // The row comes from evo_id, but the turret id decides what its parameters mean: param1 is a
    // bounce count, a volley size or a radius, and param2 is a damage rate, except for the debuff
    // turret, where it is a duration.
    switch (turretId) {
        case TURRET_BOUNCE:
            b.bounceCount = row->getParam1();
            b.bounceRange = BOUNCE_RANGE;
            b.damageRate = row->getParam2();
            break;
        case TURRET_DEBUFF: b.debuffDuration = row->getParam2(); break;
        case TURRET_VOLLEY:
            b.targetsPerVolley = row->getParam1();
            b.damageRate = row->getParam2();
            break;
        case TURRET_SPLASH:
            b.splashRadius = row->getParam1();
            b.damageRate = row->getParam2();
            break;
        default: break;
    }
    return true;
}

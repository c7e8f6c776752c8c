#include "controllers/EquipController.h"

#include "Model/GameDocument.h"
#include "config/ProjectShowConfig.h"
#include "controllers/UserDataManager.h"
#include "engine/base/Log.h"
#include "utils/SecurityUtil.h"

EquipController* EquipController::getInstance() {
    static EquipController instance;
    return &instance;
}

int EquipController::getPosId(int equipId) const {
    const ProjectShowConfigItem* row = ProjectShowConfig::getConfig()->getItemByConfigId(equipId);
    if (!row) {
        eng::log("cann't find bow data");
        return 0;
    }
    return row->getPosition();
}

bool EquipController::checkStageEquipUnlock(int stage) {
    bool unlocked = false;
    const auto& equips = GameDocument::getInstance()->getEquips();
    for (const ProjectShowConfigItem* row : ProjectShowConfig::getConfig()->getItems()) {
        auto it = equips.find(row->getConfigId());
        if (it == equips.end()) continue;
        if (SecurityUtil::doXor(it->second->level) >= 1 || row->getUnlockStage() > stage) continue;
        UserDataManager::getInstance()->unlockEquip(row->getConfigId());
        unlocked = true;
    }
    return unlocked;
}

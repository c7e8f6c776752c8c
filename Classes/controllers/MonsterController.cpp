/*
 * Fetches a boss's skill parameter by row id, with -1 standing for no row.
 */
#include "controllers/MonsterController.h"

#include "config/BossParamConfig.h"
#include "config/BossParamConfigItem.h"

int MonsterController::getSkillParam(int paramId) {
    const BossParamConfigItem* row = BossParamConfig::getConfig()->getItemByConfigId(paramId);
    return row ? row->getSkillParam() : -1;
}

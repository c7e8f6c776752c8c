#include "Model/BattleModel.h"

BattleModel* BattleModel::getInstance() {
    static BattleModel instance;
    return &instance;
}

void BattleModel::initBattleInfo(int stageId, int stageMode, int mapId) {
    m_stageId = stageId;
    m_stageMode = stageMode;
    m_mapId = mapId;
}

int BattleModel::getStageId(bool) const { return m_stageId; }

int BattleModel::getMapId(bool) const { return m_mapId; }

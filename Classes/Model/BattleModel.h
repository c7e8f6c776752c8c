#pragma once
// The set-up of the next or running battle. So far only the stage, mode and
// map that the menus store; the composition of the battle's attributes and
// the remote opponent are not written yet (a remote query answers the
// player's own values).

class BattleModel {
public:
    static BattleModel* getInstance();

    void initBattleInfo(int stageId, int stageMode, int mapId);

    int getStageId(bool remote) const;
    int getMapId(bool remote) const;
    int getStageMode() const { return m_stageMode; }

private:
    BattleModel() = default;

    int m_stageId = 0;
    int m_stageMode = 0;
    int m_mapId = 0;
};

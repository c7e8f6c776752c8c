#pragma once
// Equipment rules. So far only the two rules the save document and the
// player data need: the position kind of an equipment and the unlocking of
// equipment by stage. The rest (attributes, costs, upgrades, evolutions) is
// not written yet.

class EquipController {
public:
    static EquipController* getInstance();

    // The "position" of the equipment's "project_show" row: 1 bow, 2 turret,
    // 3 research; 0 (logged) when the row is missing.
    int getPosId(int equipId) const;
    // Unlocks (UserDataManager::unlockEquip) every equipment whose document
    // entry is still locked and whose "unlock_stage" is at most `stage`.
    // True when one was unlocked.
    bool checkStageEquipUnlock(int stage);

private:
    EquipController() = default;
};

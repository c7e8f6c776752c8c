#pragma once
// The rules of the archery equipment: bows, turrets and the research items
// (31 wall, 32 magic, 33 bow). An equipment id e has two digits; the form it
// has reached is e x 10 + its evolution level (the document's evo_id).
#include <array>
#include <memory>
#include <vector>

#include "Model/EquipAttribute.h"
#include "Model/EquipDoc.h"

class EquipController {
public:
    // Bits of getLastErrorCode(): what the last upgrade or evolution check
    // found in place. A currency the cost is not in counts as in place.
    static constexpr int ERROR_COIN_OK = 2;
    static constexpr int ERROR_CRYSTAL_OK = 4;
    static constexpr int ERROR_MATERIAL_OK = 8;
    static constexpr int ERROR_LEVEL_OK = 16;

    // Materials fed to a weapon upgrade: one unit per non-zero slot.
    using MaterialSlots = std::array<int, 5>;

    // What the next level costs: up to four materials and a price.
    struct UpgradeCost {
        std::array<int, 4> materials{};
        std::array<int, 4> counts{};
        int costType = 0;  // 0 coins, 1 crystals
        int cost = 0;
    };
    // What the evolution costs: up to five materials and a price.
    struct EvolveCost {
        std::array<int, 5> materials{};
        std::array<int, 5> counts{};
        int costType = 0;
        int cost = 0;
    };
    // The bonuses of one bow soul level.
    struct BowSoul {
        int atk = 0;
        int spd = 0;
        int special = 0;
    };

    static EquipController* getInstance();
    EquipController(const EquipController&) = delete;
    EquipController& operator=(const EquipController&) = delete;

    // The "project_show" row of the equipment; a missing row is logged and
    // gives 0.
    int getPosId(int equipId) const;  // 1 bow, 2 turret, 3 research
    int getElementId(int equipId) const;
    int getUnlockStageId(int equipId) const;
    bool isLegalEquipId(int equipId) const;

    // The "project" row of a form; 0 without one.
    int getModelId(int formId) const;
    int getMaxLevel(int formId) const;
    int getEvoTarget(int formId) const;

    // The stage that opens slot 0 or 1 of a kind (1 bow, 2 turret).
    int getUnlockStageId(int kind, int slot) const;
    // The slot is still closed: its stage is not behind the player.
    bool isEquipPositionLock(int kind, int slot) const;
    // Plain copies of the documents of every equipment at that position, by
    // ascending id.
    std::vector<EquipDoc> getEquips(int position) const;
    // The first owned id at that position in neither slot; 0 when none.
    int getUnequipId(int position) const;
    // The equipment's skills in table order; with unlockedOnly, only those
    // unlocked on that side (virtualSide: the replayed opponent).
    std::vector<int> getSkills(int equipId, bool virtualSide, bool unlockedOnly) const;

    // The battle numbers of a form at a level; none without its row.
    std::unique_ptr<EquipAttribute> getAttribute(int formId, int level) const;
    // The same for the equipment's current form and level; none without a
    // document.
    std::unique_ptr<EquipAttribute> getAttribute(int equipId) const;
    // Zeros for a key without a "super_skill" row.
    BowSoul getBowSoulAttribute(int key) const;

    // None without a document or a row of its form.
    std::unique_ptr<UpgradeCost> getUpgradeCost(int equipId) const;
    std::unique_ptr<EvolveCost> getEvolveCost(int equipId) const;
    // The experience still needed to reach the form's highest level.
    int getUpgradeTopLevelExp(int equipId) const;

    // Research items: can the next level be paid and reached?
    bool isSatisfiedUpgrade(int equipId);
    // Bows and turrets: are the fed materials held, and their price?
    // Leaves the error code alone.
    bool isWeaponSatisfiedUpgrade(int equipId, const MaterialSlots* materials) const;
    bool isSatisfiedEvolve(int equipId);
    int getLastErrorCode() const { return _lastErrorCode; }

    // Pays and applies; callers check with the is... functions first.
    // Nothing happens without materials (research items take an empty set).
    void upgrade(int equipId, const MaterialSlots* materials);
    void evolve(int equipId);

    // Unlocks every locked equipment whose "unlock_stage" is at most `stage`.
    // True when one was unlocked.
    bool checkStageEquipUnlock(int stage);

private:
    EquipController() = default;

    int _lastErrorCode = 0;
};

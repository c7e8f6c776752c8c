#pragma once
// The rules of the player's skills. A skill's document (UserDataManager::
// getSkillDoc) is keyed by the skill id; its evo_id names the "skill" row of
// the form it has reached (skill id x 10 + 1 for the first), its level is 0
// until the skill is unlocked.
#include <array>
#include <map>
#include <memory>
#include <set>

#include "controllers/SkillAttribute.h"

class SkillController {
public:
    // Bits of getLastErrorCode(), as EquipController's: a currency the price
    // is not in counts as in place.
    static constexpr int ERROR_COIN_OK = 2;
    static constexpr int ERROR_CRYSTAL_OK = 4;
    static constexpr int ERROR_MATERIAL_OK = 8;
    static constexpr int ERROR_LEVEL_OK = 16;

    struct UpgradeCost {
        std::array<int, 3> materials{};
        std::array<int, 3> amounts{};
        int materialCount = 0;  // how many amounts are non-zero
        int price = 0;
        int priceType = 0;  // 0 coins, 1 crystals
    };
    struct EvolveCost {
        std::array<int, 5> materials{};
        std::array<int, 5> amounts{};
        int price = 0;
        int priceType = 0;
    };

    static SkillController* getInstance();
    SkillController(const SkillController&) = delete;
    SkillController& operator=(const SkillController&) = delete;

    // Maps every skill to the equipment that lists it ("project_show").
    void init();

    // Lookups by "skill" row id; a missing row gives 0 (1000 for the rate).
    int getMaxLevel(int rowId) const;
    int getEvoTarget(int rowId) const;
    int getElementId(int rowId) const;
    int getShowRate(int rowId) const;
    // False (and zeros) without the row.
    bool getSkillUnlock(int rowId, int& rank, int& level) const;

    // One of the twelve castable skills.
    bool isActiveSkill(int skillId) const;
    // The skill's document exists and is unlocked; virtualSide asks about
    // the replayed opponent.
    bool isUnlocked(int skillId, bool virtualSide) const;

    // The battle numbers of a row at a level (levels below 1 count as 1);
    // none without the row.
    std::unique_ptr<SkillAttribute> getAttribute(int rowId, int level) const;
    // The player's skill at its current form and level.
    std::unique_ptr<SkillAttribute> getAttribute(int skillId) const;
    // The player's skill at its current form's highest level.
    std::unique_ptr<SkillAttribute> getMaxAttribute(int skillId) const;

    // None without the document or the row of its form.
    std::unique_ptr<UpgradeCost> getUpgradeCost(int skillId) const;
    bool isSatisfiedUpgrade(int skillId);
    // Pays and applies; callers check with isSatisfiedUpgrade first.
    void upgrade(int skillId);

    std::unique_ptr<EvolveCost> getEvolveCost(int skillId) const;
    // As isSatisfiedUpgrade, but the skill must be at its highest level.
    bool isSatisfiedEvolve(int skillId);
    void evolve(int skillId);

    // Has the equipment reached the rank and level the row asks for?
    bool isEvolveUnlock(int equipId, int rowId) const;
    // Unlocks the skills of that equipment that it has earned; true when
    // one was unlocked. checkSkillUnlock(0) does it for every equipment.
    bool checkEquipSkillUnlock(int equipId);
    bool checkSkillUnlock(int equipId);

    // The equipment that carries the skill; 0 when none lists it.
    int getEquipIdBySkillId(int skillId) const;
    int getLastErrorCode() const { return _lastErrorCode; }

private:
    SkillController();

    std::set<int> _activeSkills;
    std::map<int, int> _skillEquips;
    int _lastErrorCode = 0;
};

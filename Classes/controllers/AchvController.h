#pragma once
// The player's achievements ("honor"). Each achievement has a level and a
// progress counter in the save document (the level in the record's evo_lv,
// the progress in its exp); the "achv" table gives per achievement the
// number of levels, the cumulative progress needed to pass each level and
// the reward value of each level, which the battle set-up applies. Progress
// made during a battle is collected here and credited when the battle's
// result is dismissed. GL thread only.
#include <map>

class AchvController {
public:
    // Achievements that the game's rules count.
    static constexpr int COIN_SPENT = 101;
    static constexpr int MONSTER_KILLED = 102;
    static constexpr int STAGE_REACHED = 103;  // progress is set, not added
    // Mana refills bought with crystals; 104 + a skill's element counts the
    // casts of that element's skills.
    static constexpr int CRYSTAL_MANA = 104;

    static AchvController* getInstance();
    AchvController(const AchvController&) = delete;
    AchvController& operator=(const AchvController&) = delete;

    // Number of levels; 0 without a row.
    int getMaxLv(int id) const;
    // Total progress needed to pass `level` (held to 0 .. levels - 1, and to
    // the last listed amount); -1 without a row.
    int getAmount(int id, int level) const;
    // Reward value of `level` (1 .. levels); -1 for other levels, without a
    // row, or when the row lists no value for that level.
    int getRewardValue(int id, int level) const;

    // Credits progress at once.
    void record(int id, int amount);
    // Battle progress: emptied when a battle is built, collected during it,
    // credited in id order (then saved) when its result is dismissed.
    void startBattle();
    void recordBattleData(int id, int amount);
    void endBattle();

    // Adds progress (sets it for STAGE_REACHED) and gains every level whose
    // amount the progress reaches; at the last level the progress stops at
    // its amount. A gain announces EVENT_HONOR_ACHIEVE with the id and saves;
    // every credit announces "dataupdate_honor". Nothing happens for an
    // achievement the player has no record of or the table has no row for.
    void addExp(int id, int amount);

private:
    AchvController() = default;

    // id -> progress of the running battle.
    std::map<int, int> _battleProgress;
};

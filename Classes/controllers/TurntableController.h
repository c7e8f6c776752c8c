#pragma once
// The lucky turntable: the prizes on the wheel and the draw of one of them
// after a rewarded video. The "spinner" table holds prize sets per stage
// threshold; the wheel shows the set of the highest threshold the player has
// reached, and never falls back to a lower one. GL thread only.
#include <set>
#include <vector>

class TurntableController {
public:
    // Prize item types other than these are material ids.
    static constexpr int ITEM_COIN = 1;
    static constexpr int ITEM_CRYSTAL = 2;
    // Reason code of the currency and material changes of the turntable.
    static constexpr int REWARD_REASON = 7;

    static TurntableController* getInstance();
    TurntableController(const TurntableController&) = delete;
    TurntableController& operator=(const TurntableController&) = delete;

    // Collects the stage thresholds of the table (start-up). A shown prize
    // set whose threshold the table no longer has is dropped.
    void init();
    // Takes the prize set of the highest threshold at or below the player's
    // stage, unless a higher one is already shown.
    void initData();

    // The prizes in wheel order: item types and counts.
    const std::vector<int>& getMaterialItems() const { return _items; }
    const std::vector<int>& getMaterialNums() const { return _nums; }

    // Draws a prize from the game stream by the prizes' rates (a number
    // 0..99 against the running sum of the rates) and answers its index.
    // When the rates do not reach the number, the first prize is drawn: the
    // one the wheel then stops on. Without prizes: 0, and nothing to take.
    int getResult();
    // Item type and count of the last drawn prize (0 before any).
    int getLastRewardId() const { return _lastItem; }
    int getLastRewardNum() const { return _lastNum; }
    // Pays the last drawn prize and saves; each draw is paid once. False when
    // there is nothing to pay.
    bool takeReward();

private:
    TurntableController() = default;

    std::set<int> _stages;
    int _currentStage = -1;
    std::vector<int> _items;
    std::vector<int> _nums;
    std::vector<int> _rates;
    // The last drawn prize, kept as drawn so that a rebuilt wheel cannot
    // change what is paid.
    int _lastIndex = -1;
    int _lastItem = 0;
    int _lastNum = 0;
    bool _unpaid = false;
};

#pragma once
// The rules of the player's progression: stamina of two kinds refilled by
// server time, experience and levels with their rewards, the bonuses of the
// current battle, the difficulty adjustment of normal stages and the versus
// cups and levels per map. The data lives in the save document.

class PlayerModel {
public:
    static PlayerModel* getInstance();

    // Stamina, kind 0 normal stages, 1 versus battles.
    // Seconds until the next point; 0 when the pool is full.
    int getThewRefreshLeftDuration(int kind) const;
    void updateThew(int kind);
    // Adds up to the maximum, saves, announces; answers the amount added.
    int addThew(int kind, int count);
    // Spends `count` (or with checkOnly only asks); false when there is too
    // little. A negative count is refused.
    bool costThew(int kind, int count, bool checkOnly);
    void fullThew(int kind);
    // Refill period of a kind, in seconds.
    static int getThewRecoverTime(int kind);

    // type 0 coins, 1 crystals, 11 / 12 the maximum of stamina kind 0 / 1,
    // other types above 1 a material id; negative types nothing.
    void takeReward(int type, int count);

    void setExtraCoin(int coin) { _extraCoin = coin; }
    int getExtraCoin() const { return _extraCoin; }
    // Stores percent / 100.
    void setExpRate(float percent) { _expRate = percent / 100.0f; }
    float getExpRate() const { return _expRate; }

    // Experience to pass `level`; -1 without a row.
    int getFullExp(int level) const;
    // The reward type of `level` (count in `count`); -1 without a row.
    int getLevelupReward(int level, int& count) const;
    // Adds experience, levelling up as far as it goes; true when a level was
    // gained. A negative amount is refused.
    bool addExp(int exp);

    void adjustDifficult(bool win, bool boss, int liftPercent, int crystalUses);
    // The cup change of a versus battle on the current map.
    int adjustBattleLevel(bool win, int time, bool forfeited);
    // Cups of one map; -1 without a versus row for `level`.
    int getBattleCup(int level, int capacity) const;
    int getBattleCup() const;
    int getBattleBaseTime(int level) const;
    int getBattleLvByCup(int cups) const;

private:
    PlayerModel() = default;

    int _extraCoin = 0;
    float _expRate = 0.f;
};

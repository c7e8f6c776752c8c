#pragma once
// Turns a stage's configuration rows into monsters over time: timed waves
// released as formations, a steady trickle of single monsters, scripted
// (custom) monsters with the bosses among them, the boss warning, extra
// monsters while a boss or the dragon is on the field, and the end of the
// mission. It never creates monsters: every one goes to the monster
// controller's queue with its hit points, attack and delay. All times are
// integers of milliseconds of game time. One per MonsterCtrl; the opponent's
// scene of a versus battle has its own, on the remote random streams.
#include <memory>
#include <vector>

#include "common/PointF.h"

class BattleConfigItem;
class Formation;
class MonsterCtrl;
class StageInfoConfigItem;

// One monster kind of the stage's ordinary pool.
struct NormalMonsterAttr {
    int monsterId = 0;
    int modelId = 0;
    int hp = 0;
    int attack = 0;
};

// One scripted row. bossParam: 0 ordinary, 1 small boss, 2 and more big boss.
struct CustomMonsterAttr {
    int monsterId = 0;
    int modelId = 0;
    int hp = 0;
    int attack = 0;
    int startTime = 0;
    int bossParam = 0;
    int quantity = 0;
};

class Mission {
public:
    // Interval taken when a table's divisor is not above 0 (the content
    // checker refuses such a table; a broken download must not crash).
    static constexpr int FALLBACK_INTERVAL = 1000000;
    static constexpr int DRAGON_CALL_INTERVAL = 10000;

    Mission(MonsterCtrl* ctrl, bool remote);
    ~Mission();
    Mission(const Mission&) = delete;
    Mission& operator=(const Mission&) = delete;

    // Once per frame, from the monster controller.
    void updateMission(float dt);
    bool isMissionFinished() const { return _finished; }
    int getTotalMissionTime() const { return _totalMissionTime; }
    // The battle scene's game time in whole milliseconds.
    int getGameTime() const;
    // Scales the hit points in a versus battle, then queues the monster with
    // the controller (debuffs shown).
    void addMonster(int monsterId, int delay, const PointF& position, bool randomY, int hp, int attack,
                    int bossParam);

    // For the battle's tests and tools.
    const std::vector<NormalMonsterAttr>& getNormalAttrs() const { return _normalAttrs; }
    const std::vector<CustomMonsterAttr>& getCustomAttrs() const { return _customAttrs; }
    const std::vector<int>& getWaveTimes() const { return _waveTimes; }
    const std::vector<int>& getWaveCounts() const { return _waveCounts; }
    int getBossTime() const { return _bossTime; }
    int getBossCallInterval() const { return _bossCallInterval; }
    int getSingleInterval() const { return _singleInterval; }
    int getNextSingleTime() const { return _nextSingleTime; }
    int getWaveIndex() const { return _waveIndex; }
    bool isBigBoss() const { return _bigBoss; }
    bool isBossCall() const { return _bossCall; }
    float getHpBonus() const { return _hpBonus; }
    // The versus hit-point factor at game time t.
    int getBattleHpFactor(int t) const;
    // 1 000 000 / divisor, or FALLBACK_INTERVAL (logged) when the divisor
    // is not above 0.
    static int intervalOf(int divisor, const char* table, const char* column, int rowId);

private:
    void initNormalAttrs();
    void initBattleAttrs();
    void addCustomRow(int monsterId, int startTime, int bossParam, int quantity, int extraReward, float hpFactor,
                      float attackRate, bool scaleHp);
    void updateWarning();
    int updateMonster();
    bool updateCustomMonster();
    void addUnformMonster();
    int getCurMonster();
    void showBossWarning();

    float _dt = 0.f;
    int _totalMissionTime = 0;
    std::unique_ptr<Formation> _formation;
    std::vector<NormalMonsterAttr> _normalAttrs;
    std::vector<CustomMonsterAttr> _customAttrs;
    size_t _customIndex = 0;
    std::vector<int> _waveTimes;   // seconds
    std::vector<int> _waveCounts;
    bool _bossCall = false;
    bool _bigBoss = false;
    bool _warningShown = false;
    int _bossTime = -1;
    int _bossCallInterval = FALLBACK_INTERVAL;
    size_t _waveIndex = 0;
    int _formationAmount = 0;
    int _nextFormationTime = 0;
    int _nextSingleTime = 0;
    int _singleInterval = FALLBACK_INTERVAL;
    int _nextDragonCallTime = -1;
    int _dragonCallInterval = DRAGON_CALL_INTERVAL;
    int _stageMode = 0;
    bool _finished = false;
    MonsterCtrl* _monsterCtrl;
    const StageInfoConfigItem* _stageRow = nullptr;
    const BattleConfigItem* _battleRow = nullptr;
    bool _remote;
    float _hpBonus = 0.f;
};

#pragma once
// The battle's register of monsters. It owns the Mission, queues the
// monsters the mission hands on until their release time, creates each one
// through MonsterCenter when its time comes, keeps the live list that
// weapons, skills and the replay search, counts kills and bosses, pays the
// coins of each kill, and runs the short slow motion after the death of the
// last boss (on the settable wall clock, so it ends while game clocks stand
// still). One per battle scene; the opponent's scene has its own, remote.
// A node only for its reference count: it is never in the scene tree and
// keeps the shake container, which receives the monsters, as its parent
// link.
#include <memory>
#include <queue>
#include <vector>

#include "common/PointF.h"
#include "engine/base/RefContainers.h"
#include "engine/scene/Node.h"
#include "sprite/monster/Monster.h"
#include "sprite/monster/MonsterOwner.h"

class Mission;

class MonsterCtrl : public eng::Node, public MonsterOwner {
public:
    // One queued monster.
    struct MonsterData {
        int hp = 0;
        int attack = 0;
        PointF position;
        int releaseTime = 0;  // ms of game time
        int monsterId = 0;
        int bossParam = 0;
        bool debuffShow = false;
    };

    // Slow-motion phases: stand still, slow, speed back up (ms each).
    static constexpr unsigned SLOW_PHASE1_MS = 100;
    static constexpr unsigned SLOW_PHASE2_MS = 1500;
    static constexpr unsigned SLOW_PHASE3_MS = 500;

    MonsterCtrl(eng::Node* container, bool remote);
    ~MonsterCtrl() override;

    void updateMonsterMission(float dt);
    void addMonster(int monsterId, int delay, const PointF& position, bool randomY, int hp, int attack,
                    bool debuffShow, int bossParam);

    // A copy that holds a reference to each monster while it exists.
    virtual eng::RefVector<Monster*> getMonsters() const { return _monsters; }
    virtual int getMonsterKilled() const { return _monsterKilled; }
    virtual int getBossCallMonNum() const { return _bossCallMonNum; }
    virtual void setBossCallMonNum(int n) { _bossCallMonNum = n; }
    virtual int getDragonCallMonNum() const { return _dragonCallMonNum; }
    void setDragonCallMonNum(int n) override { _dragonCallMonNum = n; }
    virtual void addMonsterToSequence(Monster* monster);

    Monster* getMonsterById(int id) const;
    Monster* getMonsterBySmallId(int id) const;
    Monster* getMonsterByBossId(int id) const;
    void removeMonster(Monster* monster) override;

    bool isMissionFinished() const;
    bool hasMonstersAllDead() const { return _monsters.empty() && _pending.empty(); }
    int getMissionTime() const;
    int getTotalMissionTime() const;
    bool isBossClear() const { return _bossCount == 0; }
    void addBoss() { ++_bossCount; }
    void removeBoss() { --_bossCount; }
    void pauseGame();
    void resumeGame();

    eng::Node* getContainer() const { return _container; }
    Mission* getMission() const { return _mission.get(); }
    bool isRemote() const { return _remote; }
    bool isSlowAction() const { return _slowActive; }
    int getSlowPhase() const { return _slowPhase; }
    size_t getPendingCount() const { return _pending.size(); }
    // The queue's monsters, earliest first.
    std::vector<MonsterData> getPendingMonsters() const;
    // Tests that place their own monsters stop the stage's waves.
    void stopMissionForTests() { _missionStopped = true; }

private:
    struct Later {
        bool operator()(const MonsterData& a, const MonsterData& b) const { return a.releaseTime > b.releaseTime; }
    };
    void checkSlowAction();
    void createMonster(const MonsterData& data);
    void reward(Monster* monster);
    void setTimeScale(float scale);

    eng::RefVector<Monster*> _monsters;
    int _monsterKilled = 0;
    int _bossCallMonNum = 1;
    int _dragonCallMonNum = 0;
    std::unique_ptr<Mission> _mission;
    bool _remote;
    int _serial = 0;
    int _smallCount = 0;
    int _bossCount = 0;
    bool _missionStopped = false;
    bool _slowActive = false;
    int _slowPhase = 0;
    uint32_t _slowStart = 0;
    std::priority_queue<MonsterData, std::vector<MonsterData>, Later> _pending;
    eng::Node* _container;  // not owned: the shake container
};

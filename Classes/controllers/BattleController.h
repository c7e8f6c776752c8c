#pragma once
// Collects what happens during one battle (coins picked up, monsters
// killed, crystals spent on mana) and, when it ends, turns it into the
// result: reward draws, coins, crystals, materials, experience, stamina, the
// stage record, the difficulty adjustment, the versus cups and level, quest
// progress, the saved document and its upload. Also answers which monsters
// a stage uses and which items a versus battle can drop. GL thread only.
#include <set>
#include <vector>

#include "controllers/BattleData.h"
#include "utils/Random.h"

class BattleSceneState;

class BattleController : public BattleData {
public:
    static BattleController* getInstance();
    BattleController(const BattleController&) = delete;
    BattleController& operator=(const BattleController&) = delete;

    // Called by the battle set-up before every battle.
    void init();

    // Coins of a killed monster: counted and added to the document at once.
    void addCoin(int n);
    void addMonsterKill() { _monsterKills += 1; }
    void useCrystalFillMana() { _useCrystal += 1; }

    int getStageId() const { return _stageId; }
    virtual int getCoins() const { return _coins; }

    // The versus stage id of a map and battle level.
    static int getBattleStageId(int map, int level);

    // Exactly one of the two takes effect per battle. Everything a result
    // changes in the save document reaches the file in one save (a
    // GameDocument::SaveBatch around it); the upload follows the result.
    void calcWinResult();
    void calcLoseResult();

    // Draws the rows of a reward list into the materials.
    void processReward(int rewardListId, bool win);

    // The monsters a stage uses (mode 0 normal, 1 versus).
    std::set<int> getMonsterIds(int mode, int stageId, bool customOnly) const;
    // A new list (the caller deletes it) of the items a versus battle can give.
    std::vector<int>* getDropItemIds(int battleId, int mode) const;
    int getMonsterModelId(int monsterId) const;

    bool isRatePopup() const { return _ratePopup; }
    void setRatePopup(bool popup) { _ratePopup = popup; }
    bool isTurntablePopup() const { return _turntablePopup; }
    void setTurntablePopup(bool popup) { _turntablePopup = popup; }

    // The battle scenes register here while they run (false: the player's,
    // true: the opponent's); none when there is no such scene.
    void setSceneState(bool isVirtual, const BattleSceneState* scene);
    // Reseeds the reward draws, so that a result can be reproduced.
    void setRandomSeed(long long seed) { _random.setSeed(seed); }

private:
    BattleController();

    // The normal-stage statistics event and the last stage played.
    void recordNormalStage(bool win, int time);
    // The result's steps, inside the caller's save batch.
    void applyWinResult();
    void applyLoseResult();
    // The quests' share, the save and the flags that close a result.
    void conclude();

    int _coins = 0;
    int _stageId = 0;
    Random _random;
    bool _done = false;
    bool _ratePopup = false;
    bool _turntablePopup = false;
    const BattleSceneState* _scene = nullptr;
    const BattleSceneState* _virtualScene = nullptr;
};

#pragma once
// What the battle's result rules read of a running battle scene: its wall
// and its clock. The battle scene registers itself with BattleController
// (the player's and, in a versus battle, the opponent's).

class BattleSceneState {
public:
    virtual ~BattleSceneState() = default;
    virtual int getWallHp() const = 0;
    virtual int getWallFullHp() const = 0;
    // The player left a versus battle.
    virtual bool getExitFlag() const = 0;
    virtual bool isWallCrash() const = 0;
    // Seconds of game time.
    virtual float getGameTime() const = 0;
};

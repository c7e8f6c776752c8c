#pragma once
// The battle scene. isVirtual: the opponent's replayed scene of a
// player-versus-player battle.
#include "engine/scene/Layer.h"

class MainGameScene : public eng::Layer {
public:
    static MainGameScene* create(bool isVirtual);
    using eng::Layer::init;
    bool init(bool isVirtual);

    // showPanel: show the pause panel; force: pause even a
    // player-versus-player fight.
    virtual void pauseGame(bool showPanel, bool force);
    virtual void resumeGame();

protected:
    MainGameScene() = default;
};

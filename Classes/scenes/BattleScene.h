#pragma once
// The battle-mode screen.
#include "ui/VigilorUI.h"

class BattleScene : public VigilorUI {
public:
    static BattleScene* create();

protected:
    BattleScene() = default;
    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
};

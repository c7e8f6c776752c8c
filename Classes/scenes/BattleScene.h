#pragma once
// The battle-mode screen.
#include "ui/VigilorUI.h"

class BattleScene : public VigilorUI {
public:
    static BattleScene* create();

protected:
    BattleScene() = default;
};

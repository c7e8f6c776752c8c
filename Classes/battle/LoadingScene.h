#pragma once
// The loading screen between the menus and a battle.
#include "engine/scene/Layer.h"

class LoadingScene : public eng::LayerColor {
public:
    static LoadingScene* create();
    bool init() override;

protected:
    LoadingScene() = default;
};

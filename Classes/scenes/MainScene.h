#pragma once
// The home screen.
#include "ui/VigilorUI.h"

class MainScene : public VigilorUI {
public:
    static MainScene* create();

protected:
    MainScene() = default;
};

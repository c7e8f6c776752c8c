#pragma once
// The home screen.
#include "ui/VigilorUI.h"

class MainScene : public VigilorUI {
public:
    static MainScene* create();

protected:
    MainScene() = default;
    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
};

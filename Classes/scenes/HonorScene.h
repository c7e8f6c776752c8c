#pragma once
// The achievement (honor) screen.
#include "ui/VigilorUI.h"

class HonorScene : public VigilorUI {
public:
    static HonorScene* create();

protected:
    HonorScene() = default;
    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
};

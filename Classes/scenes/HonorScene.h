#pragma once
// The achievement (honor) screen.
#include "ui/VigilorUI.h"

class HonorScene : public VigilorUI {
public:
    static HonorScene* create();

protected:
    HonorScene() = default;
};

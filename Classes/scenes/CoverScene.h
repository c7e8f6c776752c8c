#pragma once
// The cover (title) screen.
#include "engine/scene/Layer.h"

class CoverScene : public eng::Layer {
public:
    static CoverScene* create();

protected:
    CoverScene() = default;
    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
};

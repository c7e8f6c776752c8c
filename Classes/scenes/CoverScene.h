#pragma once
// The cover (title) screen.
#include "engine/scene/Layer.h"

class CoverScene : public eng::Layer {
public:
    static CoverScene* create();

protected:
    CoverScene() = default;
};

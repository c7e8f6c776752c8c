#pragma once
// The base of everything on the player's side that monsters can hit: the
// wall itself and the stone walls a skill raises.
#include "engine/scene/Node.h"
#include "sprite/bullet/BulletField.h"

class VigilorObject : public eng::Node, public BulletTarget {
public:
    // A blow of `damage` shown at (x, y).
    void beHit(int /*damage*/, float /*y*/, float /*x*/) override {}

protected:
    VigilorObject() = default;
};

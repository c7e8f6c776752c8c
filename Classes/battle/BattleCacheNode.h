#pragma once
// Pre-loads a battle's resources and holds them for the battle.
#include "engine/scene/Node.h"

class BattleCacheNode : public eng::Node {
public:
    static BattleCacheNode* create();

protected:
    BattleCacheNode() = default;
};

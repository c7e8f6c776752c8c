#pragma once
// Keeps the two resource pre-loading nodes alive across screens: the cover
// screen's (made anew by each init) and the battle's (handed over by the
// loading screen, dropped by the battle scene).
#include "engine/scene/Node.h"

class BattleCacheNode;
class CoverCacheNode;

class GameCacheManager : public eng::Node {
public:
    static GameCacheManager* getInstance();

    // Makes a new cover pre-loading node and keeps it in place of the one
    // kept before.
    bool init() override;
    CoverCacheNode* getCoverNode() const { return _coverNode; }
    // Keeps `node` (none allowed) in place of the battle node kept before.
    void setBattleNode(BattleCacheNode* node);

protected:
    GameCacheManager() = default;
    ~GameCacheManager() override;

private:
    CoverCacheNode* _coverNode = nullptr;    // retained
    BattleCacheNode* _battleNode = nullptr;  // retained
};

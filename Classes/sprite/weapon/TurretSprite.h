#pragma once
// The turret picture of the menu screens: pedestal, turret and the magic
// stone bobbing on top.
#include <string>

#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}

class TurretSprite : public eng::Node {
public:
    static constexpr const char* PEDESTAL = "images/game/turrets/turret_pedestal.png";
    static constexpr const char* DEFAULT_TURRET = "images/game/turrets/turret_2101.png";
    static constexpr const char* DEFAULT_STONE = "images/game/turrets/magic_stone/magic_stone_2101.png";

    static TurretSprite* create() { return eng::createWithInit<TurretSprite>(); }
    ~TurretSprite() override;
    bool init() override;
    // Shows the form of equipment `id` at evolution `level`.
    void loadData(int id, int level);
    void layout();

    eng::Sprite* getPedestal() const { return _pedestal; }
    eng::Sprite* getTurret() const { return _turret; }
    eng::Sprite* getMagicStone() const { return _magicStone; }

protected:
    TurretSprite() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::Sprite* _pedestal = nullptr;
    eng::Sprite* _turret = nullptr;
    eng::Sprite* _magicStone = nullptr;
};

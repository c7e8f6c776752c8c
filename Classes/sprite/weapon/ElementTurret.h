#pragma once
// The real turret (equipment 21 to 24): a magic stone bobbing over it
// launches homing element bullets at every monster it holds.
#include "sprite/weapon/Turret.h"

class ElementTurret : public Turret {
public:
    static ElementTurret* create() { return eng::createWithInit<ElementTurret>(); }

    bool init() override;
    bool initSprite() override;
    void shoot() override;

    int getElement() const { return _element; }
    eng::Sprite* getMagicStone() const { return _magicStone; }
    // Bullets made by the last volley.
    int getLastVolley() const { return _lastVolley; }

protected:
    ElementTurret() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    friend class TurretFactory;
    float sparkScale() const override { return 2.f; }
    float releaseScale() const override { return 2.5f; }

    eng::Sprite* _magicStone = nullptr;
    std::string _magicStoneImg;
    int _element = 0;
    int _lastVolley = 0;
};

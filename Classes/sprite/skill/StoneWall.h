#pragma once
// The blocking piece of the stone wall skill: while registered with the
// player's wall it guards the lanes it spans, so walking monsters stop in
// front of it, attack it and monster projectiles burst on it. Blows on it do
// nothing; it holds until its lifetime ends. Its stone pictures go with it.
#include "engine/base/RefContainers.h"
#include "sprite/wall/VigilorObject.h"

class Vigilor;

class StoneWall : public VigilorObject {
public:
    static StoneWall* create();
    ~StoneWall() override;

    using eng::Node::init;

    void beHit(int /*damage*/, float /*y*/, float /*x*/) override {}

    // Registers with the scene's wall and disappears after `lifetime` s.
    void appear(float lifetime);
    // Leaves the wall's blockers and the battlefield, with its pictures.
    void disappear();
    // A picture that lives as long as the piece (retained here).
    void addSpriteItem(eng::Node* item);
    const eng::RefVector<eng::Node*>& getSpriteItems() const { return _spriteItems; }
    bool isRegistered() const { return _registered != nullptr; }

protected:
    StoneWall() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    // The wall of the battle scene the piece stands in (its grandparent).
    Vigilor* getSceneWall() const;

    eng::RefVector<eng::Node*> _spriteItems;
    // The wall it is registered with, until it disappears.
    Vigilor* _registered = nullptr;
};

#pragma once
// The chomper's spinning seed: vanishes on impact without an explosion.
#include "sprite/bullet/MonsterBullet.h"

class ChomperSeed : public MonsterBullet {
public:
    static constexpr int TYPE = 104;
    static constexpr const char* IMAGE = "images/game/monsters/forest/chomper_seed.png";
    static constexpr float ROTATE_SPEED = -400.f;  // degrees per second

    static ChomperSeed* createChomperSeed(const PointF& start, int power, bool isVirtual);

    using MonsterBullet::init;
    // The throw sound plays only in the player's scene.
    virtual bool init(const PointF& start, int power, bool isVirtual, bool withPictures);
    virtual void sprout();
    void boom() override;
    void update(float dt) override;

protected:
    ChomperSeed() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    eng::Node* createBody(int type) override;

    float _angle = 0.f;
};

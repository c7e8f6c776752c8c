#pragma once
// The frog: hops instead of walking. Each hop is a 0.3 s crouch and an
// eased half-second leap of at most 0.8 x its move; it hops on until it
// reaches its destination, then attacks like any monster.
#include "sprite/monster/Monster.h"

class Frog : public Monster {
public:
    static Frog* create(const MonsterConfigItem* row, MonsterSpriteProperty* property, const PointF& position, int hp,
                        int attack);
    ~Frog() override;

    using Monster::init;
    bool init(const PointF& position, int hp, int attack) override;
    void move() override;
    void createMoveAction(const PointF& destination) override;
    void updateSpeedManager(float dt) override;
    void pauseMonster() override;
    virtual void jumpFinished();
    // The longest hop: move x 0.8.
    virtual double getJumpDistance() const;

    eng::Speed* getHopAction() const { return _hopAction; }

protected:
    Frog() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    void setHopAction(eng::Speed* action);

    eng::Speed* _hopAction = nullptr;  // retained: switches to the move animation mid-hop
    PointF _destination;
};

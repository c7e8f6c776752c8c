#pragma once
// The fiery dragon's picture: the glowing fire ball it gathers before it
// spits, the dive preparation, and the hit pose of an interruption.
#include "sprite/monster/MonsterSprite.h"

class FieryDragonSprite : public MonsterSprite {
public:
    static constexpr const char* HIT_FRAME = "fiery_dragon_hitted_001.png";

    static FieryDragonSprite* create(MonsterSpriteProperty* property, Monster* monster);
    ~FieryDragonSprite() override;

    // Fades the ball in; two seconds later the fire is released.
    virtual void gatherFireEnergy();
    virtual void releaseFireEnergy();
    virtual void normalAttackPrepare();
    virtual void normalAttackPrepareFinished();
    virtual void interrupt();
    // A new life: the ball back on the picture, hidden, nothing under way.
    void resetEnergyBall();

    bool isGathering() const { return _gathering; }
    bool isPreparing() const { return _preparing; }
    eng::Sprite* getEnergyBall() const { return _energyBall; }

protected:
    FieryDragonSprite() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    void initActions() override;
    virtual std::vector<std::string>* getGatherEnergyImgs();
    virtual std::vector<std::string>* getNormalAttackPrepareImgs();

    eng::Sprite* _energyBall = nullptr;     // retained: a death clears the picture's children
    eng::Action* _gatherAction = nullptr;   // retained
    eng::Action* _prepareAction = nullptr;  // retained
    bool _gathering = false;
    bool _preparing = false;
};

#pragma once
// The beamon's picture: the roar (raised, then closed) with its growing
// afterimages, the run that speeds up before the charge, and the trail of
// fading copies the charge leaves on the battle layer.
#include "sprite/monster/MonsterSprite.h"

class BeamonSprite : public MonsterSprite {
public:
    static BeamonSprite* create(MonsterSpriteProperty* property, Monster* monster);
    ~BeamonSprite() override;

    void update(float dt) override;
    virtual void roarRaise();
    virtual void roarRaiseFinished();
    virtual void roarCloseFinished();
    virtual void roarPhantomBegin();
    virtual void roarPhantomEnd();
    virtual void sprintPhantomBegin();
    virtual void sprintPhantomEnd();

protected:
    BeamonSprite() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    void initActions() override;
    virtual void initRoarAction();
    virtual void initSprintAction();
    virtual std::vector<std::string>* getRoarRaiseImgs();
    virtual std::vector<std::string>* getRoarCloseImgs();
    // A copy of the current frame with the sprite's anchor and scale.
    eng::Sprite* copyFrame();

    eng::Action* _roarRaiseAction = nullptr;    // retained
    eng::Action* _roarCloseAction = nullptr;    // retained
    eng::Action* _roarPhantomAction = nullptr;  // retained
    eng::Action* _sprintAction = nullptr;       // retained
    float _rushDuration = 0.3f;
    float _rushElapsed = 0.f;
};

#pragma once
// The chomper's picture: the spinning seed and the flower, the growth from
// one to the other, and a death of each form.
#include "sprite/monster/MonsterSprite.h"

class ChomperSprite : public MonsterSprite {
public:
    static constexpr const char* FLOWER_FRAME = "chomper_born_001.png";

    static ChomperSprite* create(MonsterSpriteProperty* property, Monster* monster);
    ~ChomperSprite() override;

    virtual void asSeed();
    virtual void asFlower();
    virtual void born();
    virtual void bornFinished();

protected:
    ChomperSprite() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    void initActions() override;
    void createRunAction() override;
    virtual eng::Action* createBornAction();

    eng::Action* _bornAction = nullptr;       // retained
    eng::Action* _seedDieAction = nullptr;    // retained
    eng::Action* _flowerDieAction = nullptr;  // retained
    std::string _seedFrame;
    std::string _flowerFrame = FLOWER_FRAME;
};

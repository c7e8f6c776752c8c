#pragma once
// The critical-hit mark: it pops up at the top middle of a monster's weak
// part, jumps up and to the right, fades, and goes back to its pool.
#include "engine/sprite/Sprite.h"

class Monster;

class FatalMask : public eng::Sprite {
public:
    static constexpr const char* IMAGE = "images/game/monsters/critical_hit.png";

    // A new, invisible mark; nullptr when its picture is missing.
    static FatalMask* createFatalMask();
    ~FatalMask() override;

    virtual void show();
    virtual void initFatalMask();
    virtual void showFinished();
    virtual Monster* getMonster() const { return _monster; }
    virtual void setMonster(Monster* monster) { _monster = monster; }

protected:
    FatalMask() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    bool init() override;

    Monster* _monster = nullptr;
};

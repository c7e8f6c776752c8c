#pragma once
// A lasting effect on one monster: a burn or poison that hurts it at
// intervals, a corrosion that weakens its attack, a paralysis that halves its
// speeds, a stun or a freeze that stops it. Each is a node that ticks in its
// own frame update (game time), shows its effect on the monster and removes
// itself when its time is up. Types: 0-2 burn, 3 freeze, 4 paralysis, 5, 10
// and 11 stun, 6 poison, 7-9 corrosion of levels 1-3.
#include "engine/scene/Node.h"

class Monster;

class MonsterDebuff : public eng::Node {
public:
    static constexpr int TYPE_COUNT = 12;

    // A new debuff of the type's class (isNew set), or nullptr for a type
    // outside 0-11.
    static MonsterDebuff* createMonsterDebuff(int type, float duration, float tickInterval, int damage,
                                              Monster* monster);

    using eng::Node::init;
    virtual bool init(int type, float duration, float tickInterval, int damage, Monster* monster, bool isNew);
    // Starts the stored length again.
    virtual void refresh() { _timeLeft = _duration; }
    // Ends the effect; with `fromContainer` the monster's container lets go.
    virtual void remove(bool fromContainer);
    virtual int getMonsterDebuffType() const { return _debuffType; }
    virtual void setMonsterDebuffType(int type) { _debuffType = type; }
    virtual void updateDebuffDamage(int damage);
    virtual void startAnimation() {}
    void update(float dt) override;

    float getTimeLeft() const { return _timeLeft; }
    int getDamage() const { return _damage; }
    bool isActive() const { return _active; }
    Monster* getMonster() const { return _monster; }

protected:
    MonsterDebuff() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    // Common end: stop ticking, leave the tree, leave the container.
    void finish(bool fromContainer);
    // Joins the node (once) and lays itself out at a place of the monster's
    // picture.
    void attachToSprite(int location);
    // A skeletal effect playing "play" in a loop; the debuff removes it when
    // it ends. nullptr (logged) when the animation is not loaded.
    static eng::Node* loopingEffect(const char* name);

    int _debuffType = 0;
    float _timeLeft = 0.f;
    float _duration = 3.f;
    int _damage = 0;
    float _tickInterval = 0.f;
    float _lastTick = 0.f;
    float _elapsed = 0.f;
    bool _isNew = false;
    bool _active = false;
    Monster* _monster = nullptr;
};

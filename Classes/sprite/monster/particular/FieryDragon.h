#pragma once
// The fiery dragon, a flying boss with its own choice of action: it hovers
// at random points of the right half, dives at the wall in a gliding
// strike, or gathers fire and spits a line of flames from where it hangs to
// the wall. A breaking skill can interrupt the gathering or the glide. Its
// skill parameter is the number of monsters the mission calls in for it.
// Every draw comes from the boss streams of its own side.
#include "sprite/monster/particular/BossMonster.h"

class FieryDragonSprite;

class FieryDragon : public BossMonster {
public:
    enum ActionMode { ACTION_CHOOSING = 0, ACTION_DIVE = 1, ACTION_FIRE = 2, ACTION_HOVER = 3 };
    // Flames of one spit overlap by this share of their width.
    static constexpr double FLAME_STEP = 0.7;
    static constexpr const char* FLAME_ARMATURE = "fiery_dragon_spitfire";
    static constexpr const char* GLIDE_FRAME = "fiery_dragon_attack_001.png";

    static FieryDragon* create(const MonsterConfigItem* row, MonsterSpriteProperty* property, const PointF& position,
                               int hp, int attack);

    void update(float dt) override;
    using Monster::init;
    bool init(const PointF& position, int hp, int attack) override;
    void pauseMonster() override;
    void addDebuff(int type, float duration, float damageFreq, float damage) override;
    void move() override;
    void moveFinished() override;
    PointF getMoveDestination() override;
    void beHitBySkill(SkillAttribute* attack, float distance) override;
    void attack2RaiseFinished() override;
    void attack2CloseFinished() override;
    void die() override;
    void setBossParam(int grade) override;

    virtual void checkNextAction();
    virtual void selectNormalAttack();
    virtual void selectFireAttack();
    virtual void selectHover();
    virtual void checkNormalAttack(float dt);
    virtual void checkFireAttack(float dt);
    virtual void updateCooldownTime(float dt);
    // Runs the dive step diveStep, then counts it up.
    virtual void checkNormalAttackNextAction();
    virtual void normalAttackPrepare();
    virtual void normalAttack();
    virtual void normalAttackGlide();
    virtual void normalAttackFinished();
    virtual void gatherFireEneryFinished();
    virtual void spitfireFinished();
    virtual float getTargetPosY();

    int getActionMode() const { return _actionMode; }
    int getDiveStep() const { return _diveStep; }
    bool isInterrupted() const { return _interrupted; }
    int getCallNum() const { return _callNum; }
    float getTargetY() const { return _targetY; }
    // The flames of the last spit (the count of placements).
    int getFlameCount() const { return _flameCount; }

protected:
    FieryDragon();
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    FieryDragonSprite* dragonSprite() const;
    void placeFlame(float width);
    // Leaves by the left edge once the wall has fallen: gone, no kill.
    void vanish();

    int _actionMode = ACTION_CHOOSING;
    int _diveStep = 2;
    PointF _divePoint;
    float _targetY = 0.f;
    PointF _firePoint;
    bool _interrupted = false;
    int _callNum = 1;
    int _flameCount = 0;
};

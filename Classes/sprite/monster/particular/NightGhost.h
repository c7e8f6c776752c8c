#pragma once
// The night ghost, a floating boss that never walks to the wall: it drifts
// between random points and shoots from where it floats, a plain projectile
// or, after charging a ball for 2.5 s, a magic ball of four times its
// attack. It leaves a trail of fading afterimages and at fixed intervals
// fades out: then arrows do it no harm and turrets ignore it. A breaking
// skill cancels its charge or its fading and knocks it back. Every draw
// comes from the boss streams of its own side.
#include "engine/base/RefContainers.h"
#include "sprite/monster/particular/BossMonster.h"

namespace eng {
class Action;
}

class NightGhost : public BossMonster {
public:
    enum ActionMode { ACTION_CHOOSING = 0, ACTION_SHOT = 1, ACTION_CHARGED_SHOT = 2, ACTION_HOVER = 4 };
    enum FadeMode { FADE_NONE = 0, FADE_OUT = 1, FADE_IN = 2 };
    static constexpr const char* KNOCKED_FRAME = "night_ghost_dead_001.png";
    // Opacity units a second while fading; a visible ghost is at most 200 opaque.
    static constexpr float FADE_SPEED = 510.f;
    static constexpr int VISIBLE_OPACITY = 200;

    static NightGhost* create(const MonsterConfigItem* row, MonsterSpriteProperty* property, const PointF& position,
                              int hp, int attack);
    ~NightGhost() override;

    void update(float dt) override;
    using Monster::init;
    bool init(const PointF& position, int hp, int attack) override;
    void initVariables() override;
    void createAttackAction() override;
    void attackRaiseFinished() override;
    void attackCloseFinished() override;
    void attack2RaiseFinished() override {}
    void attack2CloseFinished() override;
    void moveFinished() override;
    PointF getMoveDestination() override;
    void pauseMonster() override;
    void addDebuff(int type, float duration, float damageFreq, float damage) override;
    void beHitBySkill(SkillAttribute* attack, float distance) override;
    void die() override;
    void setBossParam(int grade) override;

    virtual void attack2Raise();
    virtual void attack2Close();
    virtual std::vector<std::string> getChargeBallImgs() const;
    virtual void chargeFinished();
    virtual void checkNextAction();
    virtual void selectNormalAttack();
    virtual void selectPactrometerAttak();
    virtual void selectHover();
    // Declared for the update's plan; the update does not call them.
    virtual void checkNormalAttack(float /*dt*/) {}
    virtual void checkPactrometerAttack(float /*dt*/) {}
    virtual void updateCooldownTime(float dt);
    virtual void updateFadeTime(float dt);
    virtual void updateFadeAnimation(float dt);
    virtual void fadeOut();
    virtual void fadeIn();
    virtual void generateGhostShadow();

    int getActionMode() const { return _actionMode; }
    int getFadeMode() const { return _fadeMode; }
    bool isFadedOut() const { return _fadedOut; }
    bool isCharging() const { return _charging; }
    bool isKnocked() const { return _knocked; }
    float getVisibleTime() const { return _visibleTime; }
    const eng::RefVector<eng::Sprite*>& getGhostShadows() const { return _ghostShadows; }
    eng::Sprite* getChargeBall() const { return _chargeBall; }

protected:
    NightGhost() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    // Sets actionMode, the speed and the next point, and drifts there.
    void choose(int mode, int hoverBase, int hoverRange);
    void dropCharge();
    void clearGhostShadows();

    float _invisibleTime = 5.f;
    float _fadeTimer = 0.f;
    float _visibleTime = -1.f;
    int _actionMode = ACTION_CHOOSING;
    int _opacity = 255;
    int _fadeMode = FADE_NONE;
    eng::Sprite* _chargeBall = nullptr;        // retained
    eng::Action* _chargeBallAction = nullptr;  // retained
    eng::Action* _chargeAction = nullptr;      // retained
    bool _fadedOut = false;
    bool _charging = false;
    int _shadowCounter = 0;
    bool _knocked = false;
    eng::RefVector<eng::Sprite*> _ghostShadows;  // oldest first
};

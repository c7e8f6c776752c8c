#pragma once
// The picture of a monster: a sprite, child of its Monster, that plays the
// frame animation of each monster state from the model's frame lists,
// flashes red when hit, shows a shield flash when a boss blocks a hit and
// runs the death animation. The ends of its attack halves drive the
// monster's attack rhythm; the end of the death sends the monster back to
// its pool. Made without a monster, it only shows the model (menus). Every
// animation runs on game time through the engine's actions.
#include <string>
#include <vector>

#include "common/PointF.h"
#include "engine/sprite/Sprite.h"
#include "sprite/monster/MonsterSpriteProperty.h"

#include "Model/MonsterModel.h"

namespace eng {
class ActionInterval;
class Animation;
class Speed;
}  // namespace eng
class BloodPanel;
class Monster;

class MonsterSprite : public eng::Sprite {
public:
    // Where layoutNode puts a node: at the blood point (the node's anchor
    // (0.5, 0.5)), or at the sprite's anchor point with the node's anchor
    // (0.5, 0.5) or (0.5, 0.2).
    enum MonsterLocation { LOCATION_BLOOD = 0, LOCATION_ANCHOR = 1, LOCATION_ANCHOR_LOW = 2 };

    static constexpr const char* SHIELD_IMAGE = "images/game/monsters/monster_shield.png";

    static MonsterSprite* create(MonsterSpriteProperty* property, Monster* monster);
    ~MonsterSprite() override;

    using eng::Sprite::init;
    virtual bool init(MonsterSpriteProperty* property, Monster* monster);
    virtual void stopMove() {}
    virtual void changeMoveSpeed(float rate);
    virtual void changeAttackSpeed(float rate);
    virtual PointF getMonsterAnchorPoint() const { return getAnchorPoint(); }
    // Bounding box x the model's body size.
    virtual eng::Size getBodySize() const;
    virtual void beHit(bool critical);
    // Shows the health bar (made on first use) with the figures.
    virtual void updateHp(float ratio, int hp);
    virtual void playAnimation(MonsterStatus status);
    // Stops every action and takes back the plain colour.
    virtual void stopAllActions();
    virtual void turnBack();
    virtual bool isFaceLeft() const { return _faceLeft; }
    virtual void die();
    virtual void move(float /*dt*/) {}
    virtual MonsterSpriteProperty* getSpriteProperty() const { return _spriteProperty; }
    Monster* getMonster() const { return _monster; }

    void layoutNode(eng::Node* node, MonsterLocation location, float dx = 0.f, float dy = 0.f);
    void showShield();
    // Gives the health bar back to its pool and takes it off the layer.
    void releaseBloodPanel();

    // For tests and the health bar: the figures of the last updateHp.
    float getHpRatio() const { return _hpRatio; }
    BloodPanel* getBloodPanel() const { return _bloodPanel; }

protected:
    MonsterSprite() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    virtual void initActions();
    virtual eng::ActionInterval* createDieAction();
    virtual void createAttackAction();
    virtual void createSecondAttackAction();
    virtual void createRunAction();
    virtual void createHitAction();
    virtual void createWaitAction();
    // The health bar from the pool or new, for this monster, on the
    // monster's layer; none without a layer or the bar's frames.
    virtual void createBloodPanel();
    virtual std::vector<std::string>* getMonsterStatusImgs(MonsterStatus status);
    // Frees the list it is given.
    virtual eng::Animation* createAnimation(std::vector<std::string>* frames, float delay);
    virtual eng::Animation* createMonsterAnimation(MonsterStatus status);
    virtual void dieFinished();
    virtual void attackRaiseFinished();
    virtual void attackCloseFinished();
    virtual void attack2CloseFinished();
    virtual void attack2RaiseFinished();

    // The state's frames once, then `then`, inside a speed action; nullptr
    // when the state has no frames.
    eng::Speed* createAttackHalf(MonsterStatus status, void (MonsterSprite::*then)());
    static void hold(eng::Action*& slot, eng::Action* action);

    Monster* _monster = nullptr;
    bool _faceLeft = true;
    MonsterSpriteProperty* _spriteProperty = nullptr;
    eng::Action* _waitAction = nullptr;         // retained
    eng::Speed* _runAction = nullptr;           // retained
    eng::Speed* _attackRaiseAction = nullptr;   // retained
    eng::Speed* _attackCloseAction = nullptr;   // retained
    eng::Speed* _attack2RaiseAction = nullptr;  // retained
    eng::Speed* _attack2CloseAction = nullptr;  // retained
    eng::Action* _dieAction = nullptr;          // retained
    eng::Action* _hitAction = nullptr;          // retained
    eng::Sprite* _shield = nullptr;
    float _hpRatio = 1.f;
    BloodPanel* _bloodPanel = nullptr;  // retained; a child of the monster layer
};

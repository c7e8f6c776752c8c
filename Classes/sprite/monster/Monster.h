#pragma once
// One enemy on the battlefield: a node that waits, walks from the right
// toward the wall, stops at its reach, strikes or shoots at a fixed rhythm,
// is pushed back, slowed, stunned or frozen, and dies. It is at the same time
// its MonsterModel, which holds its numbers and computes the damage it
// takes. Its picture is a MonsterSprite child, its lasting effects are
// debuffs in its MonsterDebuffContainer; its shadow lives in the monster
// layer. Monsters come from MonsterCenter and go back to RecycleManager's
// pool when their death animation ends. Walking, attacking and knock-back
// run on the engine's actions and the frame update (game time), so a battle
// plays out the same frame by frame; chances come from the battle stream.
#include <memory>

#include "Model/MonsterModel.h"
#include "common/PointF.h"
#include "engine/scene/Node.h"

namespace eng {
class Speed;
class Sprite;
}  // namespace eng
struct EquipAttribute;
struct SkillAttribute;
class MonsterConfigItem;
class MonsterDebuff;
class MonsterDebuffContainer;
class MonsterField;
class MonsterOwner;
class MonsterSprite;
class MonsterSpriteProperty;
class MonsterTarget;

class Monster : public eng::Node, public MonsterModel {
public:
    static constexpr const char* SHADOW_IMAGE = "images/game/monsters/monster_shadow.png";
    // Where monsters walk once the wall has fallen.
    static constexpr float MONSTER_FINAL_X = -100.f;

    // Multiplies every monster's sprite scale.
    static float s_bodySize;

    // A new monster of the row's kind: init(row, ...), autoreleased.
    static Monster* create(const MonsterConfigItem* row, MonsterSpriteProperty* property, const PointF& position,
                           int hp, int attack);
    ~Monster() override;

    using eng::Node::init;
    // First set-up of a new object.
    virtual bool init(const MonsterConfigItem* row, MonsterSpriteProperty* property, const PointF& position, int hp,
                      int attack);
    virtual MonsterSprite* getSprite() const { return _sprite; }
    // Set-up for a new life (new or from the pool).
    virtual bool init(const PointF& position, int hp, int attack);

    virtual void beHit(int damage, bool critical);
    using MonsterModel::beHit;
    virtual void beHitByEquip(EquipAttribute* attack, float factor);
    virtual void beHitBySkill(SkillAttribute* attack, float distance);
    virtual void beHeal(int amount);
    // The damage lands when the push ends.
    virtual void beHitRepel(int damage, float distance, bool critical);
    virtual void repel(float distance);
    virtual void repelFinished();
    // Pauses nest: the monster moves again when the last pause has ended.
    virtual void pauseMonster();
    virtual void resumeMonster();
    virtual void createShadow(eng::Node* layer);
    virtual eng::Rect getWeakPart();
    virtual PointF getAttackPosition() const;
    virtual PointF getCastPosition() const;
    // Design pixels per second while walking, else 0.
    virtual float getMonsterMoveSpeed() const;
    virtual PointF getMonsterCenterPos();
    virtual MonsterOwner* getMonsterCtrl() const { return _monsterCtrl; }
    virtual void setMonsterCtrl(MonsterOwner* ctrl) { _monsterCtrl = ctrl; }
    int getMonsterID() const override { return _serialId; }
    void setMonsterID(int id) override { _serialId = id; }
    virtual int getBossID() const { return _bossId; }
    virtual void setBossID(int id) { _bossId = id; }
    virtual int getSmallID() const { return _smallId; }
    virtual void setSmallID(int id) { _smallId = id; }
    virtual float getHeadToBottom() const { return 0.f; }
    virtual float getWaitTimeInSec() const { return _waitTime; }
    virtual void setWaitTimeInSec(float seconds) { _waitTime = seconds; }
    virtual void updateSpeedManager(float dt);
    virtual void addDebuff(int type, float duration, float damageFreq, float damage);
    virtual long long getSurviveTimeInMS() const;
    // True while a hit must be ignored: still waiting or at the right edge.
    virtual bool isInactive();
    virtual void createAttackAction() {}
    virtual void createMoveAction(const PointF& destination);
    virtual void attackRaiseFinished();
    virtual void attackCloseFinished();
    virtual void attack2RaiseFinished();
    virtual void attack2CloseFinished();
    virtual void die();
    virtual void dieFinished();
    virtual void initVariables();
    virtual void move();
    virtual void stopMove();
    virtual void moveFinished();
    virtual PointF getMoveDestination();
    virtual void setStatus(MonsterStatus status);
    virtual bool isTargetInAttackRange();
    virtual void chooseTarget();
    virtual eng::Size getBodySize() const;
    virtual void hitVigilor(int damage, bool flag);
    virtual MonsterSpriteProperty* getSpriteProperty() const { return _spriteProperty; }
    virtual void setSpriteProperty(MonsterSpriteProperty* property) { _spriteProperty = property; }

    void update(float dt) override;
    void setPosition(const eng::Vec2& position) override;
    using eng::Node::setPosition;
    void setVisible(bool visible) override;

    void deleteDebuff(MonsterDebuff* debuff);

    // For the battle and its tests.
    MonsterDebuffContainer* getDebuffs() const { return _debuffs.get(); }
    eng::Sprite* getShadow() const { return _shadow; }
    MonsterTarget* getTarget() const { return _target; }
    bool isRepelling() const { return _repelling; }
    bool isWalkRunning() const { return _walkRunning; }
    bool getHasSecondAttack() const { return _hasSecondAttack; }
    int getPauseCount() const { return _pauseCount; }
    int getTargetMode() const { return _targetMode; }
    int getSecondAttackMode() const { return _secondAttackMode; }
    eng::Speed* getMoveAction() const { return _moveAction; }

protected:
    // Finds the wall once, then counts down the wait before entering: true
    // while the monster still waits or has just come in (enterField starts it).
    bool waitToEnter(float dt);
    virtual void enterField() { move(); }
    Monster();
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    // The battle scene that holds the monster's layer, when there is one.
    MonsterField* getField() const;
    // A ranged model's projectile from the attack point; the muzzle effect
    // only with `cast`.
    void shoot(bool cast, bool isVirtual);
    void setMoveAction(eng::Speed* action);
    float windowWidth() const;

    MonsterOwner* _monsterCtrl = nullptr;
    int _serialId = -1;
    int _bossId = -1;
    int _smallId = -1;
    float _waitTime = 0.f;
    MonsterSpriteProperty* _spriteProperty = nullptr;  // owned by the registry
    int _secondAttackMode = 1;                         // 1 strikes, 5 shoots
    float _surviveTime = 0.f;
    float _hoverX = 0.f;
    bool _repelling = false;
    bool _hasSecondAttack = false;
    bool _walkRunning = false;
    eng::Speed* _moveAction = nullptr;  // retained
    eng::Rect _weakPart;
    std::unique_ptr<MonsterDebuffContainer> _debuffs;
    MonsterSprite* _sprite = nullptr;
    eng::Sprite* _shadow = nullptr;  // retained; a child of the monster layer
    MonsterTarget* _target = nullptr;
    int _pauseCount = 0;
    int _targetMode = 1;  // 1 to the wall's front, 0 off the left edge
};

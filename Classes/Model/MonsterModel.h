#pragma once
// The numbers of one monster in a fight: the attributes copied from its row
// of the monster table, its hit points and attack, its state and grade, its
// speed factors, and the flags that make it immune to kinds of damage or to
// knock-back. The damage formulas of the game live here: an equipment hit
// or a skill hit becomes hit points lost. Defences and resistances are in
// thousandths; damage is computed in double precision and truncated toward
// zero at each step. The battle's monster has this as its second base.
#include <memory>

#include "common/SpeedManager.h"

struct EquipAttribute;
struct SkillAttribute;
class MonsterConfigItem;

// The monster's state; 6, 8 and 9 are not used.
enum MonsterStatus {
    MONSTER_STATUS_WAITING = 0,  // placed, not yet on the field
    MONSTER_STATUS_STOPPED = 1,
    MONSTER_STATUS_MOVING = 2,
    MONSTER_STATUS_ATTACK_RAISE = 3,
    MONSTER_STATUS_ATTACK_CLOSE = 4,
    MONSTER_STATUS_IDLE = 5,
    MONSTER_STATUS_DEAD = 7,
    MONSTER_STATUS_ATTACK2_RAISE = 10,
    MONSTER_STATUS_ATTACK2_CLOSE = 11,
};

// Kept for the monster's own use; nothing in the battle sets or reads them.
using MonsterType = int;
using MonsterLevel = int;

class MonsterModel {
public:
    // Elements of the attack records.
    static constexpr int ELEMENT_WIND = 1;
    static constexpr int ELEMENT_EARTH = 2;
    static constexpr int ELEMENT_WATER = 3;
    static constexpr int ELEMENT_FIRE = 4;

    MonsterModel();
    virtual ~MonsterModel();
    MonsterModel(const MonsterModel&) = delete;
    MonsterModel& operator=(const MonsterModel&) = delete;

    // Copies the table row's attributes (not hp, fullHp or attackPower).
    virtual void initWithConfig(const MonsterConfigItem* row);
    // Takes damage off the hit points (never below 0) while the monster is on
    // the field and alive; negative damage heals.
    virtual void beHit(int damage);
    virtual int getDamageByEquip(EquipAttribute* attack);
    virtual int getDamageBySkill(SkillAttribute* attack);
    // Draws from the battle stream of the monster's side.
    virtual bool getFatalAttack(EquipAttribute* attack);
    virtual bool isDead() const { return _monsterStatus == MONSTER_STATUS_DEAD; }
    virtual bool isAttacking() const {
        return _monsterStatus == MONSTER_STATUS_ATTACK_RAISE || _monsterStatus == MONSTER_STATUS_ATTACK_CLOSE;
    }
    // 0 ordinary, 1 small boss, 2 or more big boss.
    virtual void setBossParam(int grade) { _bossParam = grade; }

    virtual int getMonsterID() const { return _monsterId; }
    virtual void setMonsterID(int id) { _monsterId = id; }
    virtual int getHp() const { return _hp; }
    virtual void setHp(int hp) { _hp = hp; }
    virtual int getFullHp() const { return _fullHp; }
    virtual void setFullHp(int hp) { _fullHp = hp; }
    virtual int getAttackPower() const { return _attackPower; }
    virtual void setAttackPower(int power) { _attackPower = power; }
    virtual MonsterStatus getMonsterStatus() const { return _monsterStatus; }
    virtual MonsterType getMonsterType() const { return _monsterType; }
    virtual void setMonsterType(MonsterType type) { _monsterType = type; }
    virtual MonsterLevel getMonsterLevel() const { return _monsterLevel; }
    virtual void setMonsterLevel(MonsterLevel level) { _monsterLevel = level; }
    virtual int getBossParam() const { return _bossParam; }
    virtual bool getCanHit() const { return _canHit; }
    virtual void setCanHit(bool canHit) { _canHit = canHit; }
    virtual bool getDebuffShow() const { return _debuffShow; }
    virtual void setDebuffShow(bool show) { _debuffShow = show; }
    virtual SpeedManager* getMoveSpdMgr() const { return _moveSpdMgr.get(); }
    virtual SpeedManager* getAttackSpdMgr() const { return _attackSpdMgr.get(); }
    virtual SpeedManager* getDamageMgr() const { return _damageMgr.get(); }
    virtual bool getVirtual() const { return _virtual; }
    virtual void setVirtual(bool isVirtual) { _virtual = isVirtual; }
    virtual int getModelId() const { return _model_id; }
    virtual int getMdefFire() const { return _mdef_fire; }
    virtual int getMdefEarth() const { return _mdef_earth; }
    virtual int getMdefWind() const { return _mdef_wind; }
    virtual int getConfigId() const { return _config_id; }
    virtual int getMove() const { return _move; }
    virtual int getRepelRes() const { return _repel_res; }
    virtual int getAtk() const { return _atk; }
    virtual int getBurningRes() const { return _burning_res; }
    virtual float getBodyRate() const { return _body_rate; }
    virtual int getRange() const { return _range; }
    virtual int getMdefWater() const { return _mdef_water; }
    virtual int getBlood() const { return _blood; }
    virtual int getDepartment() const { return _department; }
    virtual int getAttackSpd() const { return _attack_spd; }
    virtual int getStunRes() const { return _stun_res; }
    virtual int getParalysisRes() const { return _paralysis_res; }
    virtual int getDef() const { return _def; }
    virtual int getFrozenRes() const { return _frozen_res; }

    // v reduced by the monster's defence against that element; other
    // elements meet no defence.
    int getDamageWithMDef(int element, int damage) const;
    bool isPhysicalImmune() const { return _physicalImmune; }
    bool isMagicImmune() const { return _magicImmune; }
    void setPhysicalImmune(bool immune) { _physicalImmune = immune; }
    void setMagicImmune(bool immune) { _magicImmune = immune; }
    bool isNoSlowAfterRepel() const { return _noSlowAfterRepel; }
    void setNoSlowAfterRepel(bool noSlow) { _noSlowAfterRepel = noSlow; }
    bool isRepelImmune() const { return _repelImmune; }
    void setRepelImmune(bool immune) { _repelImmune = immune; }
    void setMonsterStatus(MonsterStatus status) { _monsterStatus = status; }
    float getAttackInterval() const { return _attackInterval; }
    void setAttackInterval(float seconds) { _attackInterval = seconds; }
    float getAttackTimer() const { return _attackTimer; }
    void setAttackTimer(float seconds) { _attackTimer = seconds; }

    // The models that shoot instead of striking.
    static bool isRangedAttack(int modelId);

protected:
    float _attackInterval = 0.f;  // seconds between two attacks
    float _attackTimer = 0.f;     // seconds before the next attack may start
    bool _physicalImmune = false;  // bows do no damage
    bool _magicImmune = false;     // turrets and skills do no damage
    bool _noSlowAfterRepel = false;
    bool _repelImmune = false;
    int _monsterId = 0;
    int _hp = 0;
    int _fullHp = 0;
    int _attackPower = 0;
    MonsterStatus _monsterStatus = MONSTER_STATUS_WAITING;
    MonsterType _monsterType = 0;
    MonsterLevel _monsterLevel = 0;
    int _bossParam = 0;
    bool _canHit = true;  // turrets skip the monster when false
    bool _debuffShow = false;
    std::unique_ptr<SpeedManager> _moveSpdMgr;
    std::unique_ptr<SpeedManager> _attackSpdMgr;
    std::unique_ptr<SpeedManager> _damageMgr;
    bool _virtual = false;  // belongs to the opponent's replayed scene

    int _model_id = 0;
    int _mdef_fire = 0;
    int _mdef_earth = 0;
    int _mdef_wind = 0;
    int _config_id = 0;
    int _move = 0;
    int _repel_res = 0;
    int _atk = 0;
    int _burning_res = 0;
    float _body_rate = 0.f;
    int _range = 0;
    int _mdef_water = 0;
    int _blood = 0;
    int _department = 0;
    int _attack_spd = 0;
    int _stun_res = 0;
    int _paralysis_res = 0;
    int _def = 0;
    int _frozen_res = 0;
};

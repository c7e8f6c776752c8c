/*
 * Turns an equipment or skill hit into an amount of damage and takes damage off the hit points, as
 * two separate steps. The getDamage functions only compute, from the attributes that
 * initWithConfig copied and the immunity flags; beHit is what changes _hp. Until a row is copied,
 * the defences are 0.
 */
#include "Model/MonsterModel.h"

#include <cmath>

#include "Model/EquipAttribute.h"
#include "battle/RandomManager.h"
#include "config/MonsterConfigItem.h"
#include "controllers/EquipController.h"
#include "controllers/SkillAttribute.h"
#include "engine/base/Log.h"
#include "utils/ClampedMath.h"

namespace {

constexpr int POSITION_BOW = 1;
constexpr int FATAL_RANGE = 1000;

// Toward zero, held to the int range.
int truncToInt(double value) {
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    const double t = std::trunc(value);
    if (t >= 2147483647.0) return 2147483647;
    if (t <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(t);
}

}  // namespace

MonsterModel::MonsterModel()
    : _moveSpdMgr(std::make_unique<SpeedManager>()),
      _attackSpdMgr(std::make_unique<SpeedManager>()),
      _damageMgr(std::make_unique<SpeedManager>()) {}

MonsterModel::~MonsterModel() = default;

void MonsterModel::initWithConfig(const MonsterConfigItem* row) {
    // Without a row the attributes keep their earlier values.
    if (!row) return;
    _model_id = row->getModelId();
    _mdef_fire = row->getMdefFire();
    _mdef_earth = row->getMdefEarth();
    _mdef_wind = row->getMdefWind();
    _config_id = row->getConfigId();
    _move = row->getMove();
    _repel_res = row->getRepelRes();
    _atk = row->getAtk();
    _burning_res = row->getBurningRes();
    _body_rate = row->getBodyRate();
    _range = row->getRange();
    _mdef_water = row->getMdefWater();
    _blood = row->getBlood();
    _department = row->getDepartment();
    _attack_spd = row->getAttackSpd();
    _stun_res = row->getStunRes();
    _paralysis_res = row->getParalysisRes();
    _def = row->getDef();
    _frozen_res = row->getFrozenRes();
}

void MonsterModel::beHit(int damage) {
    if (_monsterStatus == MONSTER_STATUS_WAITING || _monsterStatus == MONSTER_STATUS_DEAD || damage == 0) return;
    // Widened first because subtracting a large negative damage could overflow an int. Only _hp
    // changes here: reaching 0 leaves the status as it was.
    const int hp = clampToInt(static_cast<long long>(_hp) - damage);
    _hp = hp < 0 ? 0 : hp;
}

int MonsterModel::getDamageWithMDef(int element, int damage) const {
    int defence = 0;
    switch (element) {
        case ELEMENT_WIND: defence = _mdef_wind; break;
        case ELEMENT_EARTH: defence = _mdef_earth; break;
        case ELEMENT_WATER: defence = _mdef_water; break;
        case ELEMENT_FIRE: defence = _mdef_fire; break;
        default: return damage;
    }
    // Defence 100 turns 10 into 9. The product is rounded to float before truncation; multiplying
    // this float factor in double would give 8.9999998 and so 8. Defence above 1000 makes the
    // result negative, which beHit takes as healing.
    const float factor = static_cast<float>(1.0 - defence / 1000.0);
    return truncToInt(static_cast<double>(static_cast<float>(damage) * factor));
}

int MonsterModel::getDamageByEquip(EquipAttribute* attack) {
    if (!attack) return 0;
    double a = attack->atk;
    double b = attack->damageRate;
    // The bonuses against the monster's kind join the sums before the rate is applied, so kindAtk
    // is raised by the rate too.
    if (_department == attack->favouredKind) {
        a += attack->kindAtk;
        b += attack->kindRate;
    }
    // With atk 100 and rate 500 the base is 150; three arrows with a multipleRate of 500 then deal
    // 150 * 1.5 / 3 = 75 each.
    const double base = std::trunc(a * (1 + b / 1000));
    int multiple = attack->multiple;
    if (multiple <= 0) {
        eng::log("MonsterModel: equipment %d shoots %d arrows; counted as 1", attack->id, multiple);
        multiple = 1;
    }
    // A multi-shot spreads the bonus-raised damage over its arrows.
    const int d = truncToInt(base * ((1 + attack->multipleRate / 1000.0) / multiple));
    // Bows meet _def less the pierce, other positions the defence of their element. With _def 600
    // and pierce 100, 75 becomes 37. Pierce above _def raises the damage.
    if (EquipController::getInstance()->getPosId(attack->id) == POSITION_BOW) {
        if (_physicalImmune) return 0;
        const double defence = static_cast<double>(static_cast<long long>(_def) - attack->pierce);
        return truncToInt(d * (1 - defence / 1000));
    }
    return _magicImmune ? 0 : getDamageWithMDef(attack->element, d);
}

int MonsterModel::getDamageBySkill(SkillAttribute* attack) {
    if (!attack) return 0;
    // The raised value is truncated before the element's defence is applied, so rounding happens
    // twice.
    const int d = truncToInt(attack->value * (1 + attack->damageRate / 1000.0));
    return _magicImmune ? 0 : getDamageWithMDef(attack->element, d);
}

bool MonsterModel::getFatalAttack(EquipAttribute* attack) {
    // Drawn before attack is tested, so a null attack uses up a draw as well; moving the draw
    // behind the test would shift the later results of that stream.
    const int r = RandomManager::getBattleNextInt(FATAL_RANGE, _virtual);
    return attack && r < attack->fatal;
}

// A fixed list: a new shooting model has to be added here.
bool MonsterModel::isRangedAttack(int modelId) {
    return modelId == 104 || modelId == 204 || modelId == 304 || modelId == 404;
}

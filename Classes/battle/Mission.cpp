/*
 * Turns the stage or versus tables into a timed release plan and plays it against the battle's
 * clock. The constructor fills the monster kinds, the waves and the sorted custom rows;
 * updateMission then releases whatever is due, through Formation for groups and MonsterCtrl for
 * single monsters. Tables give start times in seconds, while everything compared with getGameTime
 * is in milliseconds. A normal stage finishes once its waves and custom rows are out and the
 * controller reports the boss cleared; a versus battle never finishes here.
 */
#include "battle/Mission.h"

#include <algorithm>

#include "Model/BattleModel.h"
#include "Model/GameDocument.h"
#include "Model/UserModel.h"
#include "battle/Formation.h"
#include "battle/MainGameScene.h"
#include "battle/MonsterCtrl.h"
#include "battle/RandomManager.h"
#include "common/Constants.h"
#include "common/Screen.h"
#include "config/BattleConfig.h"
#include "config/BattleCustomConfig.h"
#include "config/MonsterConfig.h"
#include "config/MonsterFormationConfig.h"
#include "config/RewardListConfig.h"
#include "config/StageCustomConfig.h"
#include "config/StageInfoConfig.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "sprite/monster/MonsterField.h"
#include "utils/GameUtil.h"
#include "utils/Preferences.h"

namespace {

// The centre line of the walking band (design y).
float monsterCenterPosY() { return eng::Director::getInstance()->getWinSize().height * 0.5f - 50.f; }

// A lane drawn from the monster-location stream, in a band `range` high
// around the centre line.
int randomLane(int range, bool remote) {
    // With a window 640 high the centre line is 270; a draw of 50 in a range of 200 gives 270 + 50
    // - 100 = 220.
    const int r = RandomManager::getMonsterLocationNextInt(range, remote);
    return int(monsterCenterPosY() + float(r) - float(range) / 2.f);
}

void sortByStart(std::vector<CustomMonsterAttr>& rows) {
    // updateCustomMonster looks only at the row under its index, so a late row ahead of an early
    // one would block it. The stable sort keeps rows with equal start times in table order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CustomMonsterAttr& a, const CustomMonsterAttr& b) { return a.startTime < b.startTime; });
}

}  // namespace

int Mission::intervalOf(int divisor, const char* table, const char* column, int rowId) {
    // The column counts releases per 1000 seconds: 500 gives one every 2000 ms. The test prevents
    // a division by zero and a negative interval, which would move the next release backwards.
    if (divisor > 0) return 1000000 / divisor;
    eng::log("Mission: \"%s\" row %d has \"%s\" %d (not above 0); interval taken as %d ms", table, rowId, column,
             divisor, FALLBACK_INTERVAL);
    return FALLBACK_INTERVAL;
}

Mission::Mission(MonsterCtrl* ctrl, bool remote) : _monsterCtrl(ctrl), _remote(remote) {
    // An integer division, so a stored 25 gives a bonus of 2. It must be set before
    // initNormalAttrs, which adds it to the health rate.
    _hpBonus = float(Preferences::sharedPreferences()->getIntForKey("life", 0) / 10);
    _stageMode = BattleModel::getInstance()->getStageMode();
    if (_stageMode == 1)
        initBattleAttrs();
    else
        initNormalAttrs();
    _formation = std::make_unique<Formation>(this, remote);
}

// Defined here, where Formation.h is included, because destroying the owned Formation needs its
// complete type.
Mission::~Mission() = default;

int Mission::getGameTime() const {
    // The clock belongs to the scene, reached as the parent of the controller's container; 2.5 s
    // there reads as 2500 here. Until that chain is in place the time is 0.
    eng::Node* container = _monsterCtrl ? _monsterCtrl->getContainer() : nullptr;
    auto* field = container ? dynamic_cast<MonsterField*>(container->getParent()) : nullptr;
    return field ? int(field->getGameTime() * 1000.f) : 0;
}

void Mission::addCustomRow(int monsterId, int startTime, int bossParam, int quantity, int extraReward,
                           float hpFactor, float attackRate, bool scaleHp) {
    const MonsterConfigItem* row = MonsterConfig::getConfig()->getItemByConfigId(monsterId);
    if (!row) {
        eng::log("Mission: custom monster %d has no \"monster\" row; skipped", monsterId);
        return;
    }
    CustomMonsterAttr attr;
    attr.monsterId = monsterId;
    attr.modelId = row->getModelId();
    // Versus rows pass scaleHp as false and keep the table's health, because addMonster multiplies
    // it by the time-based factor on release. Scaling here as well would count twice.
    attr.hp = scaleHp ? int(float(row->getBlood()) * hpFactor) : row->getBlood();
    attr.attack = int(float(row->getAtk()) * attackRate);
    attr.startTime = startTime * 1000;
    attr.bossParam = bossParam;
    attr.quantity = quantity;
    _totalMissionTime = std::max(_totalMissionTime, attr.startTime);
    if (_stageMode != 1 && bossParam > 0) {
        // A negative _bossTime means no boss yet; after that the earliest boss start wins, and the
        // warning and the call timers are measured from it.
        _bossTime = _bossTime < 0 ? attr.startTime : std::min(_bossTime, attr.startTime);
        _bigBoss = bossParam > 1;
    }
    if (_stageMode != 1 && extraReward != 0 && RewardListConfig::getConfig()->getItemByConfigId(extraReward))
        BattleModel::getInstance()->setExtraRewardId(extraReward);
    _customAttrs.push_back(attr);
}

void Mission::initNormalAttrs() {
    BattleModel* battle = BattleModel::getInstance();
    const int stage = battle->getStageId(false);
    // Looked up afresh rather than kept from the set-up: a configuration
    // refresh since then has replaced the rows.
    _stageRow = BattleModel::findStageRow(stage);
    if (!_stageRow) {
        eng::log("Mission: stage %d has no \"stage_info\" row; no monsters", stage);
        return;
    }
    const StageInfoConfigItem* r = _stageRow;
    // How far the stage lies beyond the row's own id; growth is applied once per step. With a band
    // of 4, a health rate of 1.5, growth of 0.25, no bonus and a difficulty of 500, hpFactor is
    // 1.5 + 1 + 0.5 = 3, so 100 blood becomes 300.
    const int band = stage - r->getConfigId();
    _bossCallInterval = intervalOf(r->getBossMonCd(), "stage_info", "boss_mon_cd", r->getConfigId());
    const float hpRate = r->getHpRate() + float(band) * r->getHpGrowth() + _hpBonus;
    const float attackRate = r->getAttackRate() + float(band) * r->getAttackGrowth();
    GameDocument* doc = UserModel::getInstance()->getDoc();
    const int difficulty = doc ? doc->getDifficultRate(battle->isBossStage() ? 1 : 0, 1) : 0;
    const float hpFactor = float(double(hpRate) + double(difficulty) / 1000.0);

    // An id listed twice takes two entries in the list that getCurMonster draws from. Unknown ids
    // are left out, so the list can end up empty.
    for (int id : arrayToInt(split(r->getNormalMonster(), '|'))) {
        const MonsterConfigItem* row = MonsterConfig::getConfig()->getItemByConfigId(id);
        if (!row) {
            eng::log("Mission: monster %d of stage %d has no \"monster\" row; skipped", id, stage);
            continue;
        }
        _normalAttrs.push_back({id, row->getModelId(), int(float(row->getBlood()) * hpFactor),
                                int(float(row->getAtk()) * attackRate)});
    }

    if (const MonsterFormationConfigItem* f =
            MonsterFormationConfig::getConfig()->getItemByConfigId(r->getFormationId())) {
        _waveTimes = arrayToInt(split(f->getFormationTime(), '|'));
        _waveCounts = arrayToInt(split(f->getFormationFix(), '|'));
        // A malformed row (refused by the content checker) keeps the waves
        // that have both a time and a count.
        const size_t n = std::min(_waveTimes.size(), _waveCounts.size());
        _waveTimes.resize(n);
        _waveCounts.resize(n);
        // Without this test a formation with no usable waves would divide by zero.
        if (n > 0) {
            const int lower = band / int(n);
            for (int& c : _waveCounts) c -= lower;
        }
    } else {
        eng::log("Mission: stage %d has no formation row %d; no waves", stage, r->getFormationId());
    }
    _waveIndex = 0;
    _formationAmount = r->getFormationAmount();
    _singleInterval = intervalOf(r->getSingleCd(), "stage_info", "single_cd", r->getConfigId());
    _nextSingleTime = 0;
    for (int t : _waveTimes) _totalMissionTime = std::max(_totalMissionTime, t * 1000);

    // Above 500, each tenth stage shares the custom rows of stage 500: 510 and 520 use them, while
    // 505 looks up its own.
    const int customStage = stage > 500 && stage % 10 == 0 ? 500 : stage;
    for (const StageCustomConfigItem* c : StageCustomConfig::getConfig()->getItemsByConfigId(customStage)) {
        addCustomRow(c->getMosterid(), c->getStartTime(), c->getBossParam(), c->getQuantity(), c->getExtraReward(),
                     hpFactor, attackRate, true);
    }
    sortByStart(_customAttrs);
}

void Mission::initBattleAttrs() {
    // The flag selects whose stage id is read, so the opponent's replayed scene gets its own plan.
    const int id = BattleModel::getInstance()->getStageId(_remote);
    for (const BattleConfigItem* row : BattleConfig::getConfig()->getItems()) {
        if (row->getConfigId() == id) {
            _battleRow = row;
            break;
        }
    }
    if (!_battleRow) {
        eng::log("Mission: versus battle %d has no \"battle\" row; no monsters", id);
        return;
    }
    const BattleConfigItem* b = _battleRow;
    for (int monsterId : arrayToInt(split(b->getNormalMonster(), '|'))) {
        const MonsterConfigItem* row = MonsterConfig::getConfig()->getItemByConfigId(monsterId);
        if (!row) {
            eng::log("Mission: monster %d of versus battle %d has no \"monster\" row; skipped", monsterId, id);
            continue;
        }
        _normalAttrs.push_back(
            {monsterId, row->getModelId(), row->getBlood(), int(float(row->getAtk()) * b->getAtkRate())});
    }
    // The first formation waits one full cooldown, while single monsters are due from time 0.
    _nextFormationTime = b->getFormCd() * 1000;
    _nextSingleTime = 0;
    _singleInterval = intervalOf(b->getSingleCd(), "battle", "single_cd", id);
    for (const BattleCustomConfigItem* c : BattleCustomConfig::getConfig()->getItemsByConfigId(id)) {
        addCustomRow(c->getMosterid(), c->getStartTime(), c->getBossParam(), c->getQuantity(), 0, 1.f,
                     b->getAtkRate(), false);
    }
    sortByStart(_customAttrs);
}

int Mission::getBattleHpFactor(int t) const {
    if (!_battleRow) return 1;
    const BattleConfigItem* b = _battleRow;
    // Growth is per second and the result is cut to a whole number. With a start of 1 and growth
    // of 0.5, 60 s gives 31 and 180 s gives 91. Past three minutes the later growth continues from
    // that 91, so the factor doesn't jump at the boundary: at 1 per second, 200 s gives 111.
    if (t <= 180000) return int(float(b->getHpStart()) + b->getHpGrowth() * float(t) / 1000.f);
    const int at3 = int(float(b->getHpStart()) + b->getHpGrowth() * 180000.f / 1000.f);
    return int(float(at3) + b->getHpGrowthAfter3min() * float(t - 180000) / 1000.f);
}

void Mission::addMonster(int monsterId, int delay, const PointF& position, bool randomY, int hp, int attack,
                         int bossParam) {
    // The factor is taken at the moment of release, so the same kind grows tougher as a versus
    // battle goes on.
    if (_stageMode == 1) hp *= getBattleHpFactor(getGameTime());
    _monsterCtrl->addMonster(monsterId, delay, position, randomY, hp, attack, true, bossParam);
}

void Mission::updateMission(float dt) {
    _dt = dt;
    if (_finished) return;
    updateWarning();
    // Both updates run before their results are combined; joining the calls directly with && would
    // stop custom rows from being released while waves are still going. Once finished is set,
    // later calls return early.
    const int monsters = updateMonster();
    const bool custom = updateCustomMonster();
    _finished = monsters != 0 && custom;
}

void Mission::showBossWarning() {
    eng::Node* container = _monsterCtrl->getContainer();
    if (auto* scene = container ? dynamic_cast<MainGameScene*>(container->getParent()) : nullptr)
        scene->showBossWarning();
}

void Mission::updateWarning() {
    if (_stageMode != 0 || _bossTime < 0 || _warningShown) return;
    // Shown once, three seconds ahead: a boss at 30 s is announced from 27 s. A boss due within
    // the first three seconds is announced on the first update.
    if (getGameTime() >= _bossTime - 3000) {
        _warningShown = true;
        showBossWarning();
    }
}

int Mission::getCurMonster() {
    // Callers test for -1 before indexing; it also avoids drawing from an empty range.
    if (_normalAttrs.empty()) return -1;
    return RandomManager::getMissionFormNextInt(int(_normalAttrs.size()), _remote);
}

void Mission::addUnformMonster() {
    const int kind = getCurMonster();
    if (kind < 0) return;
    const NormalMonsterAttr& attr = _normalAttrs[size_t(kind)];
    const int y = randomLane(int(Constants::MONSTER_DESIGN_RANGE_Y), _remote);
    addMonster(attr.monsterId, 0, PointF(0.f, float(y)), false, attr.hp, attr.attack, -1);
}

int Mission::updateMonster() {
    const int t = getGameTime();
    if (_waveIndex < _waveTimes.size()) {
        if (t >= _waveTimes[_waveIndex] * 1000) {
            const int kind = getCurMonster();
            if (kind >= 0) {
                const NormalMonsterAttr& attr = _normalAttrs[size_t(kind)];
                _formation->addFormation(Formation::SHAPE_RANDOM, _formationAmount + _waveCounts[_waveIndex],
                                         attr.monsterId, 0, attr.hp, attr.attack, -1);
            }
            // The index moves on even when no kind could be drawn, otherwise the mission would
            // stay on this wave. At most one wave goes out per call, so overdue waves follow on
            // later calls.
            ++_waveIndex;
            // Holds back single monsters between the last wave and the boss's first call: with the
            // boss at 60 s and an interval of 5000 ms, the next one is due at 65 s.
            if (_waveIndex == _waveTimes.size() && _bigBoss) _nextSingleTime = _bossTime + _bossCallInterval;
        }
    } else if (_stageMode == 1) {
        if (_battleRow && t >= _nextFormationTime) {
            const int kind = getCurMonster();
            if (kind >= 0) {
                const NormalMonsterAttr& attr = _normalAttrs[size_t(kind)];
                // Formations grow with time: a start of 4 and growth of 0.5 per second give 14
                // monsters at 20 s.
                const int count = int(float(_battleRow->getNumStart()) + _battleRow->getNumGrowth() * float(t) / 1000.f);
                _formation->addFormation(Formation::SHAPE_RANDOM, count, attr.monsterId, 0, attr.hp, attr.attack, -1);
            }
            _nextFormationTime += _battleRow->getFormCd() * 1000;
        }
    } else if (_monsterCtrl->isBossClear()) {
        // Asked only after the last wave has gone out, so a boss cleared earlier doesn't cut the
        // waves short. Returning here also ends the single and dragon-called releases.
        return 1;
    }

    if (t >= _nextSingleTime) {
        const int n = _bossCall ? _monsterCtrl->getBossCallMonNum() : 1;
        for (int i = 0; i < n; ++i) addUnformMonster();
        // Adding to the due time rather than to the current time keeps the schedule from drifting;
        // after a long frame the missed releases are made up one per call.
        _nextSingleTime += _bossCall ? _bossCallInterval : _singleInterval;
    }

    if (_stageMode == 0 && _monsterCtrl->getDragonCallMonNum() != 0) {
        // A negative time means not scheduled yet; the first call is then due at the boss's start.
        if (_nextDragonCallTime < 0) _nextDragonCallTime = _bossTime;
        if (t >= _nextDragonCallTime) {
            for (int i = 0; i < _monsterCtrl->getDragonCallMonNum(); ++i) addUnformMonster();
            _nextDragonCallTime += _dragonCallInterval;
        }
    }
    return 0;
}

bool Mission::updateCustomMonster() {
    // One row is released per call, so rows with the same start time come out on successive calls,
    // and true is returned only on the call after the last release.
    if (_customIndex >= _customAttrs.size()) return true;
    const CustomMonsterAttr& row = _customAttrs[_customIndex];
    if (getGameTime() < row.startTime) return false;
    if (row.quantity == 1) {
        // A lone custom monster gets a band 100 narrower than ordinary single ones, which keeps it
        // closer to the centre line.
        const int y = randomLane(int(Constants::MONSTER_DESIGN_RANGE_Y - 100.f), _remote);
        addMonster(row.monsterId, 0, PointF(0.f, float(y)), false, row.hp, row.attack, row.bossParam);
    } else {
        _formation->addFormation(Formation::SHAPE_COLUMN, row.quantity, row.monsterId, 0, row.hp, row.attack,
                                 row.bossParam);
    }
    // updateMonster has already run in this call, so the switch to the boss's call count and
    // interval takes effect from the next one.
    if (_stageMode == 0 && row.bossParam > 1) _bossCall = true;
    ++_customIndex;
    return false;
}

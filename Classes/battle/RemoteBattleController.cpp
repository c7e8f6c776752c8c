/*
 * Replays a recorded battle by keeping one read position per event list and moving it forward as
 * the scene's game time passes the recorded times. init binds a scene and rewinds the positions;
 * update fetches the record from BattleModel on each call, so the positions only make sense while
 * the same record stays loaded. Each list is read up to its first entry not yet due, which relies
 * on entries being sorted by time. Within a frame the order is fixed: shots, deaths, wall changes,
 * casts, bow changes, crystals, then the end check.
 */
#include "battle/RemoteBattleController.h"

#include <vector>

#include "Model/BattleModel.h"
#include "Model/BattleRecordModel.h"
#include "battle/MainGameScene.h"
#include "battle/MonsterCtrl.h"
#include "sprite/monster/Monster.h"
#include "sprite/skill/SkillNode.h"
#include "sprite/wall/Vigilor.h"
#include "sprite/weapon/Bow.h"
#include "sprite/weapon/EquippedWeaponsMgr.h"

namespace {

constexpr int CRYSTAL_MANA = 100;

// Kills the recorded monsters due before t, in order; a monster not on the
// field yet holds its list until a later frame.
void applyDeaths(const std::vector<BattleRecordModel::TimedInt>& deaths, int& index, float t, MonsterCtrl* ctrl,
                 Monster* (MonsterCtrl::*find)(int) const) {
    // With deaths at 500, 900 and 1200 and t at 1000, the first two are applied and index stops at
    // 2, ready for a later frame.
    while (index < int(deaths.size()) && float(deaths[size_t(index)].time) < t) {
        Monster* monster = (ctrl->*find)(deaths[size_t(index)].value);
        if (!monster) return;
        monster->die();
        ++index;
    }
}

}  // namespace

RemoteBattleController* RemoteBattleController::getInstance() {
    static RemoteBattleController instance;
    return &instance;
}

void RemoteBattleController::init(MainGameScene* scene) {
    _scene = scene;
    _shotIndex = _skillIndex = _bowChangeIndex = 0;
    _smallDeadIndex = _bossDeadIndex = _monsterDeadIndex = 0;
    _wallIndex = _crystalIndex = 0;
}

void RemoteBattleController::sceneGone(MainGameScene* scene) {
    // The comparison keeps a late call from an old scene from unbinding a newer one that init has
    // already set.
    if (_scene == scene) _scene = nullptr;
}

void RemoteBattleController::update(float) {
    const BattleRecordModel* record = BattleModel::getInstance()->getBattleVirtualModel();
    if (!_scene || !record) return;
    Vigilor* wall = _scene->getVigilor();
    // After the wall has crashed nothing more is replayed, and the end check below is not reached
    // either.
    if (!wall || wall->isWallCrash()) return;
    // Game time is in seconds, shot times and the like in milliseconds: 2.5 becomes 2500.
    const float t = _scene->getGameTime() * 1000.f;

    const auto& shots = record->getShootArrowRecord();
    while (_shotIndex < int(shots.size()) && float(shots[size_t(_shotIndex)].time) < t) {
        if (auto* bow = dynamic_cast<Bow*>(_scene->getBow())) {
            bow->setRotation(shots[size_t(_shotIndex)].angle);
            bow->shootTask();
        }
        // The shot is consumed even when the weapon is not a Bow, so the list cannot stall.
        ++_shotIndex;
    }
    MonsterCtrl* ctrl = _scene->getMonsterCtrl();
    if (ctrl) {
        // Older records name monsters by serial id only.
        if (record->getVersion() < 3)
            applyDeaths(record->getMonsterDeadRecord(), _monsterDeadIndex, t, ctrl, &MonsterCtrl::getMonsterById);
        applyDeaths(record->getMonSmallDeadRecord(), _smallDeadIndex, t, ctrl, &MonsterCtrl::getMonsterBySmallId);
        applyDeaths(record->getMonBossDeadRecord(), _bossDeadIndex, t, ctrl, &MonsterCtrl::getMonsterByBossId);
    }
    const auto& wallChanges = record->getWallHittedRecord();
    while (_wallIndex < int(wallChanges.size()) && float(wallChanges[size_t(_wallIndex)].time) < t) {
        wall->addLife(wallChanges[size_t(_wallIndex)].value, true);
        ++_wallIndex;
    }
    // A recorded cast of a skill the opponent's scene has no button for is skipped.
    const auto& casts = record->getSkillCastRecord();
    EquippedWeaponsMgr* weapons = _scene->getWeaponMgr();
    while (_skillIndex < int(casts.size()) && float(casts[size_t(_skillIndex)].time) < t) {
        const BattleRecordModel::SkillCast& c = casts[size_t(_skillIndex)];
        if (SkillNode* node = weapons ? weapons->getSkillNode(c.skillId) : nullptr) node->cast(PointF(c.x, c.y));
        ++_skillIndex;
    }
    const auto& bowChanges = record->getChangeBowRecord();
    while (_bowChangeIndex < int(bowChanges.size()) && float(bowChanges[size_t(_bowChangeIndex)]) < t) {
        _scene->onChangeBow();
        ++_bowChangeIndex;
    }
    const auto& crystals = record->getUseCrystalRecord();
    while (_crystalIndex < int(crystals.size()) && float(crystals[size_t(_crystalIndex)]) < t) {
        wall->addMana(CRYSTAL_MANA);
        ++_crystalIndex;
    }
    // The recorded battle time is in seconds, hence its own factor of 1000. Checking it last lets
    // the events due in this frame apply first.
    if (t > float(record->getBattleTime()) * 1000.f) wall->showGameOver();
}

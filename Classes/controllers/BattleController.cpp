/*
 * Keeps the running totals of a battle and turns them into rewards and saved progress when it
 * ends. init() clears the totals, the battle then adds coins, kills and spent crystals, and one of
 * the two calc methods closes it. Both calc methods run their apply step inside a save batch,
 * finish through conclude() and upload afterwards. Scenes are only borrowed through pointers, and
 * the results read wall, time and exit state from them. The remaining methods look up monsters and
 * drops in the config tables.
 */
#include "controllers/BattleController.h"

#include <string>

#include "Model/BattleModel.h"
#include "Model/BattleRecordModel.h"
#include "Model/GameDocument.h"
#include "Model/PlayerModel.h"
#include "Model/QuestModel.h"
#include "battle/RandomManager.h"
#include "common/Constants.h"
#include "controllers/GameController.h"
#include "config/BattleConfig.h"
#include "config/BattleConfigItem.h"
#include "config/BattleCustomConfig.h"
#include "config/BattleCustomConfigItem.h"
#include "config/MonsterConfig.h"
#include "config/MonsterConfigItem.h"
#include "config/RewardListConfig.h"
#include "config/RewardListConfigItem.h"
#include "config/StageCustomConfig.h"
#include "config/StageCustomConfigItem.h"
#include "config/StageInfoConfigItem.h"
#include "controllers/BattleSceneState.h"
#include "controllers/UserDataManager.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "services/BattleService.h"
#include "services/StatisticsService.h"
#include "utils/ClampedMath.h"
#include "utils/GameUtil.h"
#include "utils/Preferences.h"

namespace {

constexpr int MODE_NORMAL = 0;
constexpr int MODE_BATTLE = 1;
// Reason codes of the currency changes.
constexpr int REASON_NORMAL = 3;
constexpr int REASON_BATTLE = 4;
// Normal stages above this one adjust the difficulty.
constexpr int DIFFICULTY_FROM_STAGE = 20;
// A versus record is worth uploading from this many shots on.
constexpr std::size_t UPLOAD_MIN_SHOTS = 30;
// Stages above this that are multiples of 10 share its custom monsters.
constexpr int SHARED_CUSTOM_STAGE = 500;
// Every versus battle can drop this item besides its reward list.
constexpr int BATTLE_DROP_ITEM = 3501;
const char* const STAGE_KEY = "stage";

// Adds the ids of a '|' list cell to those already collected; the set drops repeats, so "3\|5\|3"
// adds just 3 and 5. An empty cell adds nothing.
void addIdList(const std::string& list, std::set<int>& ids) {
    if (list.empty()) return;
    for (int id : arrayToInt(split(list, '|'))) ids.insert(id);
}

// The cast drops any fraction, so 59.9 counts as 59 seconds; without a registered scene the time
// is 0.
int gameSeconds(const BattleSceneState* scene) { return scene ? static_cast<int>(scene->getGameTime()) : 0; }

}  // namespace

BattleController* BattleController::getInstance() {
    static BattleController instance;
    return &instance;
}

// Seeded from the clock, so draws differ between runs until setRandomSeed() replaces the seed.
BattleController::BattleController() : _random(RandomManager::getCurrentTimeMS()) {}

void BattleController::init() {
    _stageId = BattleModel::getInstance()->getStageId(false);
    _bonus = 0;
    _monsterKills = 0;
    _coins = 0;
    _crystal = 0;
    _useCrystal = 0;
    _thewType = 0;
    _thewCount = 0;
    _cups = 0;
    _stars = 3;
    _materials.clear();
    GameDocument* doc = GameDocument::getInstance();
    // Read before the result adds experience, so these keep the level and experience from the
    // start of the battle.
    _levelOrg = doc->getLevel();
    _expOrg = doc->getExp();
    // Opens the two result methods again; until this runs, a second result call returns at once.
    _done = false;
}

// The coins reach the document here already, so the bonus computed from _coins at the end comes on
// top of them. The event goes out last, when both totals are up to date.
void BattleController::addCoin(int n) {
    _coins = addClamped(_coins, n);
    GameDocument* doc = GameDocument::getInstance();
    doc->setCoin(addClamped(doc->getCoin(), n));
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Constants::BATTLEDATA_BONUS);
}

// Map 3 with level 7 gives 307. A level must stay below 100, or it runs into the ids of the next
// map. The product is 64-bit, so a huge map number is clamped instead of overflowing.
int BattleController::getBattleStageId(int map, int level) { return clampToInt(map * 100LL + level); }

// The pointer is stored without ownership and read when the result is computed, so a scene has to
// be replaced by null here before it is destroyed.
void BattleController::setSceneState(bool isVirtual, const BattleSceneState* scene) {
    (isVirtual ? _virtualScene : _scene) = scene;
}

void BattleController::processReward(int rewardListId, bool win) {
    for (const RewardListConfigItem* row : RewardListConfig::getConfig()->getItems()) {
        if (row->getConfigId() != rewardListId) continue;
        // Creates the entry even if every draw below misses, so _materials can hold items with a
        // count of 0. Further rows and further lists with the same item add to the same count.
        int& count = _materials[row->getItemid()];
        const int chance = win ? row->getRate() : row->getRateLose();
        // Each piece is drawn on its own: a count of 3 can yield anything from 0 to 3 pieces.
        for (int i = 0; i < row->getCount(); ++i) {
            if (_random.nextInt(100) < chance) count += 1;
        }
    }
}

void BattleController::calcWinResult() {
    if (_done) return;
    {
        // Every step below saves; the file gets them all at once.
        GameDocument::SaveBatch oneSave;
        applyWinResult();
    }
    // Runs after the block has closed the batch, so the upload does not start ahead of the save.
    GameController::getInstance()->uploadDocument();
}

void BattleController::applyWinResult() {
    BattleModel* battle = BattleModel::getInstance();
    if (!_scene) {
        eng::log("BattleController: no battle scene; the wall counts as fallen");
        _liftPercent = 0;
    } else if (_scene->getWallFullHp() <= 0) {
        eng::log("BattleController: the wall's full hit points are %d; 0 %% kept", _scene->getWallFullHp());
        _liftPercent = 0;
    } else {
        // Multiplied in 64 bits before dividing, since dividing first would give 0 for any damaged
        // wall. 200 of 400 hit points give 50.
        _liftPercent = clampToInt(static_cast<long long>(_scene->getWallHp()) * 100 / _scene->getWallFullHp());
    }
    _expAdd = static_cast<int>(_monsterKills * (1.0f + PlayerModel::getInstance()->getExpRate()));
    // Scales from half the coins with no wall left to all of them at 100 %: 100 coins at 50 % give
    // 75.
    _bonus = static_cast<int>(_coins * (_liftPercent * 0.5 / 100 + 0.5));
    // Two crystals from 50 % on, one at 49 % or less.
    _crystal = _liftPercent > 49 ? 2 : 1;
    _totalMaterialCount = 0;
    processReward(battle->getRewardId(), true);
    processReward(battle->getExtraRewardId(), true);
    const int mode = battle->getStageMode();
    const int reason = mode == MODE_NORMAL ? REASON_NORMAL : REASON_BATTLE;

    auto* data = UserDataManager::getInstance();
    PlayerModel::getInstance()->addExp(_expAdd);
    data->updateCoin(_bonus, reason);
    data->updateStage(_stageId);
    for (const auto& [id, count] : _materials) data->updateMaterial(id, count, reason);

    if (mode == MODE_NORMAL) {
        if (_stageId > DIFFICULTY_FROM_STAGE) {
            PlayerModel::getInstance()->adjustDifficult(true, battle->isBossStage(), _liftPercent, _useCrystal);
        }
        data->updateCrystal(_crystal, REASON_NORMAL);
        QuestModel::getInstance()->addCompleteNormalStage();
        recordNormalStage(true, gameSeconds(_scene));
        PlayerModel::getInstance()->addThew(0, 1);
        _thewCount = 1;
        _ratePopup = true;
    }
    conclude();
}

void BattleController::calcLoseResult() {
    if (_done) return;
    {
        GameDocument::SaveBatch oneSave;
        applyLoseResult();
    }
    GameController::getInstance()->uploadDocument();
}

// Ends a battle whose wall fell or that the player left. A versus battle can still be won here,
// because the outcome depends on how long the player held out against the opponent. Half the
// coins, rounded down, form the bonus: 75 give 37.
void BattleController::applyLoseResult() {
    BattleModel* battle = BattleModel::getInstance();
    _expAdd = static_cast<int>(_monsterKills * (1.0f + PlayerModel::getInstance()->getExpRate()));
    _liftPercent = 0;
    _bonus = _coins / 2;
    _battleWin = false;
    const int mode = battle->getStageMode();
    const bool exitFlag = _scene && _scene->getExitFlag();
    const int t = gameSeconds(_scene);

    if (mode == MODE_NORMAL) {
        PlayerModel::getInstance()->adjustDifficult(false, battle->isBossStage(), 0, _useCrystal);
        recordNormalStage(false, t);
    } else if (mode == MODE_BATTLE) {
        if (BattleRecordModel* record = battle->getBattleRecordModel()) {
            // Set and saved before the upload below, so that the stored record already has its
            // battle time.
            record->setBattleTime(t);
            battle->save();
            if (record->getShootArrowRecord().size() >= UPLOAD_MIN_SHOTS && !record->getSkillCastRecord().empty() &&
                !exitFlag) {
                BattleService::getInstance()->uploadBattle();
            }
        }
        // A player who left has lost, whatever the opponent's scene shows.
        const bool won = !_virtualScene ||
                         (_virtualScene->isWallCrash() && t >= static_cast<int>(_virtualScene->getGameTime()));
        // Without an opponent scene the battle counts as won. Otherwise the opponent's wall must
        // be down and the player must have lasted at least as many whole seconds: 60 against 60
        // wins, 59 against 60 does not.
        if (won && !exitFlag) {
            _crystal = 1;
            _battleWin = true;
            QuestModel::getInstance()->addCompleteBattleStage();
        }
        // Needs the final _battleWin, so it must follow the decision above.
        _cups = PlayerModel::getInstance()->adjustBattleLevel(_battleWin, t, exitFlag);
        if (!exitFlag) processReward(Constants::BATTLE_REWARD_ID, _battleWin);
        _ratePopup = _battleWin;
    }
    // Leaving forfeits all draws. Otherwise _battleWin selects the winning or losing rate, and in
    // a versus battle these lists add to the one drawn above.
    if (!exitFlag) {
        processReward(battle->getRewardId(), _battleWin);
        processReward(battle->getExtraRewardId(), _battleWin);
    }
    const int reason = mode == MODE_NORMAL ? REASON_NORMAL : REASON_BATTLE;
    auto* data = UserDataManager::getInstance();
    PlayerModel::getInstance()->addExp(_expAdd);
    data->updateCoin(_bonus, reason);
    // Still 0 from init() unless a versus win set it to 1.
    data->updateCrystal(_crystal, reason);
    for (const auto& [id, count] : _materials) data->updateMaterial(id, count, reason);
    conclude();
}

// Quest progress is concluded before the save so that it is part of it. The caller's batch is
// still open here. Setting _done blocks both result methods until the next init().
void BattleController::conclude() {
    QuestModel::getInstance()->concludeQuest();
    GameDocument::getInstance()->save(false);
    _turntablePopup = true;
    _done = true;
}

void BattleController::recordNormalStage(bool win, int time) {
    const int s = BattleModel::getInstance()->getStageId(false);
    Preferences* prefs = Preferences::sharedPreferences();
    // Must be read before the new stage is stored below; the last statistics argument is 1 only
    // when the stage differs from the previous one. Playing stage 12 twice in a row reports 1,
    // then 0.
    const int last = prefs->getIntForKey(STAGE_KEY, 0);
    StatisticsService::stage(s, win ? 1 : 0, time, s != last ? 1 : 0);
    prefs->setIntForKey(STAGE_KEY, s);
}

// Merges the listed monsters with the scripted ones, each id once. customOnly affects normal
// stages only, and any other mode gives an empty set.
std::set<int> BattleController::getMonsterIds(int mode, int stageId, bool customOnly) const {
    std::set<int> ids;
    if (mode == MODE_NORMAL) {
        const StageInfoConfigItem* row = BattleModel::findStageRow(stageId);
        if (row && !customOnly) addIdList(row->getNormalMonster(), ids);
        // Stage 510 looks up the rows of 500, while 505 and 490 use their own.
        const int key = stageId > SHARED_CUSTOM_STAGE && stageId % 10 == 0 ? SHARED_CUSTOM_STAGE : stageId;
        for (const StageCustomConfigItem* r : StageCustomConfig::getConfig()->getItems()) {
            if (r->getConfigId() == key) ids.insert(r->getMosterid());
        }
    } else if (mode == MODE_BATTLE) {
        if (const BattleConfigItem* row = BattleConfig::getConfig()->getItemByConfigId(stageId)) {
            addIdList(row->getNormalMonster(), ids);
        }
        for (const BattleCustomConfigItem* r : BattleCustomConfig::getConfig()->getItems()) {
            if (r->getConfigId() == stageId) ids.insert(r->getMosterid());
        }
    }
    return ids;
}

// The result is never null: another mode or an unknown battle gives an empty list. Items keep
// table order, with repeats, and the fixed drop comes last.
std::vector<int>* BattleController::getDropItemIds(int battleId, int mode) const {
    auto* ids = new std::vector<int>();
    if (mode != MODE_BATTLE) return ids;
    const BattleConfigItem* row = BattleConfig::getConfig()->getItemByConfigId(battleId);
    if (!row) return ids;
    for (const RewardListConfigItem* r : RewardListConfig::getConfig()->getItems()) {
        if (r->getConfigId() == row->getRewardId()) ids->push_back(r->getItemid());
    }
    ids->push_back(BATTLE_DROP_ITEM);
    return ids;
}

int BattleController::getMonsterModelId(int monsterId) const {
    const MonsterConfigItem* row = MonsterConfig::getConfig()->getItemByConfigId(monsterId);
    if (!row) {
        eng::log("BattleController: no \"monster\" row %d", monsterId);
        // 0 tells the caller that the monster has no row.
        return 0;
    }
    return row->getModelId();
}

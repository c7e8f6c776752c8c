/*
 * Deals out random numbers from separate streams, one pair (local and remote) for each kind of
 * battle decision, plus a single game stream. A draw in one stream does not move the others, so a
 * battle can be repeated from its seed as long as each stream is asked in the same order. Every
 * stream is usable from program start; initRandom reseeds the battle pairs, while the game stream
 * runs on.
 */
#include "battle/RandomManager.h"

#include "Model/BattleModel.h"
#include "Model/BattleRecordModel.h"
#include "engine/base/Clock.h"
#include "services/BattleService.h"

// Static initialisation in declaration order within this file: each seed
// reads the clock once, the game stream once more, and each stream pair is
// built from the seed of its kind.
long long RandomManager::_battleSeed = RandomManager::getCurrentTimeMS();
long long RandomManager::_skillSeed = RandomManager::getCurrentTimeMS();
long long RandomManager::_missionFormSeed = RandomManager::getCurrentTimeMS();
long long RandomManager::_monsterLocationSeed = RandomManager::getCurrentTimeMS();
long long RandomManager::_bossLocationSeed = RandomManager::getCurrentTimeMS();
long long RandomManager::_bossActionSeed = RandomManager::getCurrentTimeMS();

// Has no remote twin and is not touched by seedBattleStreams, so draws made here, such as the
// coins of a kill, cannot disturb a repeatable battle.
Random RandomManager::_gameRandom(RandomManager::getCurrentTimeMS());
Random RandomManager::_battleRandom(RandomManager::_battleSeed);
Random RandomManager::_remoteBattleRandom(RandomManager::_battleSeed);
Random RandomManager::_skillRandom(RandomManager::_skillSeed);
Random RandomManager::_remoteSkillRandom(RandomManager::_skillSeed);
Random RandomManager::_missionFormRandom(RandomManager::_missionFormSeed);
Random RandomManager::_remoteMissionFormRandom(RandomManager::_missionFormSeed);
Random RandomManager::_monsterLocationRandom(RandomManager::_monsterLocationSeed);
Random RandomManager::_remoteMonsterLocationRandom(RandomManager::_monsterLocationSeed);
Random RandomManager::_bossLocationRandom(RandomManager::_bossLocationSeed);
Random RandomManager::_remoteBossLocationRandom(RandomManager::_bossLocationSeed);
Random RandomManager::_bossActionRandom(RandomManager::_bossActionSeed);
Random RandomManager::_remoteBossActionRandom(RandomManager::_bossActionSeed);

int RandomManager::getGameNextInt(int n) { return _gameRandom.nextInt(n); }
// Picking the wrong side does more than return another number: it advances that side's stream and
// shifts all its later draws.
int RandomManager::getBattleNextInt(int n, bool remote) {
    return (remote ? _remoteBattleRandom : _battleRandom).nextInt(n);
}
int RandomManager::getSkillNextInt(int n, bool remote) {
    return (remote ? _remoteSkillRandom : _skillRandom).nextInt(n);
}
int RandomManager::getMissionFormNextInt(int n, bool remote) {
    return (remote ? _remoteMissionFormRandom : _missionFormRandom).nextInt(n);
}
int RandomManager::getMonsterLocationNextInt(int n, bool remote) {
    return (remote ? _remoteMonsterLocationRandom : _monsterLocationRandom).nextInt(n);
}
int RandomManager::getBossLocationNextInt(int n, bool remote) {
    return (remote ? _remoteBossLocationRandom : _bossLocationRandom).nextInt(n);
}
int RandomManager::getBossActionNextInt(int n, bool remote) {
    return (remote ? _remoteBossActionRandom : _bossActionRandom).nextInt(n);
}

Random& RandomManager::getGameRandom() { return _gameRandom; }

long long RandomManager::getCurrentTimeMS() { return eng::Clock::nowMillis(); }

// The clock value taken at program start; seedBattleStreams sets the streams and leaves this value
// alone.
long long RandomManager::getMissionFormSeed() { return _missionFormSeed; }

// All six streams of a side start from one seed but advance separately. Equal arguments make both
// sides produce the same numbers for the same calls.
void RandomManager::seedBattleStreams(long long local, long long remote) {
    _battleRandom.setSeed(local);
    _skillRandom.setSeed(local);
    _missionFormRandom.setSeed(local);
    _monsterLocationRandom.setSeed(local);
    _bossActionRandom.setSeed(local);
    _bossLocationRandom.setSeed(local);
    _remoteBattleRandom.setSeed(remote);
    _remoteSkillRandom.setSeed(remote);
    _remoteMissionFormRandom.setSeed(remote);
    _remoteMonsterLocationRandom.setSeed(remote);
    _remoteBossActionRandom.setSeed(remote);
    _remoteBossLocationRandom.setSeed(remote);
}

void RandomManager::initRandom(bool hasVirtualRecord) {
    long long local = getCurrentTimeMS();
    long long remote = local;
    BattleModel* battle = BattleModel::getInstance();
    // Without a virtual model remote stays equal to local, and the isNewRandom test below then
    // changes nothing.
    if (hasVirtualRecord && battle->getBattleVirtualModel()) remote = battle->getBattleVirtualModel()->getRandomSeed();
    // With a clock of 1000 and a recorded seed of 42, the new way gives local 1000 and remote 42;
    // the other way gives 42 to both.
    if (!BattleService::getInstance()->isNewRandom()) local = remote;
    // Recorded only after local is final, so the record holds the seed this battle really uses.
    if (BattleRecordModel* record = battle->getBattleRecordModel()) record->recordRandomSeed(local);
    seedBattleStreams(local, remote);
}

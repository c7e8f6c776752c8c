#pragma once
// The named random streams of a battle. Every random choice that shapes a
// battle comes from one of them, reseeded from one seed at the start of each
// battle; the opponent's scene of a player-versus-player battle draws from
// twin streams, so that a replay from the recorded seed comes out the same.
// The game stream serves choices outside the replay and is never reseeded.
// GL thread only.
#include "utils/Random.h"

class RandomManager {
public:
    static int getGameNextInt(int n);
    static int getBattleNextInt(int n, bool remote);
    static int getSkillNextInt(int n, bool remote);
    static int getMissionFormNextInt(int n, bool remote);
    static int getMonsterLocationNextInt(int n, bool remote);
    static int getBossLocationNextInt(int n, bool remote);
    static int getBossActionNextInt(int n, bool remote);

    static Random& getGameRandom();
    // Wall-clock milliseconds since the epoch, 64 bits.
    static long long getCurrentTimeMS();
    static long long getMissionFormSeed();

    // Seeds every battle stream for a new battle from the clock; with an
    // opponent's record loaded its seed drives the twins, and unless the
    // match asked for new randomness the player's streams too. The local
    // seed goes into the battle's own record.
    static void initRandom(bool hasVirtualRecord);
    // The seeding step of a new battle: the six local streams from `local`,
    // their twins from `remote`.
    static void seedBattleStreams(long long local, long long remote);

    static Random _gameRandom;
    static Random _battleRandom, _remoteBattleRandom;
    static Random _skillRandom, _remoteSkillRandom;
    static Random _missionFormRandom, _remoteMissionFormRandom;
    static Random _monsterLocationRandom, _remoteMonsterLocationRandom;
    static Random _bossLocationRandom, _remoteBossLocationRandom;
    static Random _bossActionRandom, _remoteBossActionRandom;

    static long long _battleSeed, _skillSeed, _missionFormSeed, _monsterLocationSeed, _bossLocationSeed,
        _bossActionSeed;
};

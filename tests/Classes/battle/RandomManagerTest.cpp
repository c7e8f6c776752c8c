/*
 * Checks the battle's random streams against plain Random generators given the same seeds, so a
 * wrong seed, a shared state or an extra draw shows up as a differing number. Each stream has a
 * local side and a twin, picked by the bool argument. The first tests seed the streams directly;
 * the later ones go through the battle's init and check which seed reaches each side. The streams
 * are static state shared by the tests, so each test that predicts a seeded stream seeds it first.
 */
#include "battle/RandomManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Clock.h"
#include "support/BattleFixture.h"

namespace {

using Draw = int (*)(int, bool);

struct Stream {
    const char* name;
    Draw draw;
};

// The game stream is left out because seeding a battle must not change it.
const Stream kStreams[] = {
    {"battle", &RandomManager::getBattleNextInt},
    {"skill", &RandomManager::getSkillNextInt},
    {"missionForm", &RandomManager::getMissionFormNextInt},
    {"monsterLocation", &RandomManager::getMonsterLocationNextInt},
    {"bossLocation", &RandomManager::getBossLocationNextInt},
    {"bossAction", &RandomManager::getBossActionNextInt},
};

TEST(RandomManagerTest, EveryStreamAndTwinStartFromTheirSeed) {
    RandomManager::seedBattleStreams(42, 7);
    for (const auto& s : kStreams) {
        SCOPED_TRACE(s.name);
        // Different seeds, drawn in turn, so swapped or shared sides would fail to match.
        Random local(42), remote(7);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s.draw(1000, false), local.nextInt(1000));
            EXPECT_EQ(s.draw(1000, true), remote.nextInt(1000));
        }
    }
}

TEST(RandomManagerTest, RemoteDrawsNeverAdvanceTheLocalStream) {
    // With equal seeds, a remote draw that moved the local stream would make the local side return
    // its eleventh value instead of its first.
    RandomManager::seedBattleStreams(1234, 1234);
    for (const auto& s : kStreams) {
        SCOPED_TRACE(s.name);
        for (int i = 0; i < 10; ++i) s.draw(100, true);
        Random expected(1234);
        EXPECT_EQ(s.draw(1000000, false), expected.nextInt(1000000));
        // And the twin, having drawn ten already, is at its eleventh.
        Random twin(1234);
        for (int i = 0; i < 10; ++i) twin.nextInt(100);
        EXPECT_EQ(s.draw(1000000, true), twin.nextInt(1000000));
    }
}

TEST(RandomManagerTest, SameSeedGivesTheSameSequenceOnBothSides) {
    RandomManager::seedBattleStreams(99, 99);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(RandomManager::getMissionFormNextInt(5, false), RandomManager::getMissionFormNextInt(5, true));
    }
}

TEST(RandomManagerTest, StreamsAreSeparate) {
    RandomManager::seedBattleStreams(5, 5);
    for (int i = 0; i < 5; ++i) RandomManager::getBattleNextInt(10, false);
    Random fresh(5);
    // Still the first value of seed 5, although the battle stream has already drawn five.
    EXPECT_EQ(RandomManager::getSkillNextInt(1 << 20, false), fresh.nextInt(1 << 20));
}

TEST(RandomManagerTest, GameStreamIsNotTouchedBySeeding) {
    // A copy, not a reference: it predicts the next draw without advancing the game stream.
    Random before = RandomManager::getGameRandom();
    RandomManager::seedBattleStreams(1, 2);
    EXPECT_EQ(RandomManager::getGameNextInt(1000000000), before.nextInt(1000000000));
    EXPECT_EQ(&RandomManager::getGameRandom(), &RandomManager::_gameRandom);
}

TEST(RandomManagerTest, TimeComesFromTheEngineClock) {
    eng::ManualClockScope clock(1700000000123LL);
    EXPECT_EQ(RandomManager::getCurrentTimeMS(), 1700000000123LL);
}

TEST(RandomManagerTest, StartUpSeedsAreWallClockReadings) {
    long long seed = RandomManager::getMissionFormSeed();
    EXPECT_EQ(seed, RandomManager::_missionFormSeed);
    EXPECT_GT(seed, 1600000000000LL);  // milliseconds, after September 2020
    // Not strict, since two readings can fall in the same millisecond.
    EXPECT_LE(RandomManager::_battleSeed, seed);
    EXPECT_LE(seed, RandomManager::_bossActionSeed);
}

}  // namespace

namespace {

class InitRandomTest : public battle_test::BattleTest {};

TEST_F(InitRandomTest, NormalBattleSeedsBothSidesFromTheClockAndRecordsIt) {
    eng::Clock::setManual(model_test::START_MILLIS + 123);
    battle()->initBattleInfo(1, 0, 0);
    battle()->init();
    EXPECT_EQ(battle()->getBattleRecordModel()->getRandomSeed(), model_test::START_MILLIS + 123);
    Random expected(model_test::START_MILLIS + 123);
    // Drawn once and kept, because a second call would move the generator on while both sides must
    // give this same first value.
    const int first = expected.nextInt(1000);
    EXPECT_EQ(RandomManager::getBattleNextInt(1000, false), first);
    EXPECT_EQ(RandomManager::getBattleNextInt(1000, true), first);
}

TEST_F(InitRandomTest, TheOpponentsSeedDrivesTheTwinsAndUnlessNewRandomTheOwnStreams) {
    for (bool newRandom : {false, true}) {
        SCOPED_TRACE(newRandom ? "new randomness" : "the opponent's randomness");
        battle()->initBattleInfo(101, 1, 1);
        battle()->init();
        // Seed 555 goes into the saved record, which is then copied to the download path to play
        // the opponent's. The second pass finds that file already there, hence the overwrite.
        battle()->getBattleRecordModel()->recordRandomSeed(555);
        ASSERT_TRUE(battle()->save());
        std::filesystem::copy_file(BattleService::getInstance()->getUploadPath(),
                                   BattleService::getInstance()->getDownloadPath(),
                                   std::filesystem::copy_options::overwrite_existing);
        BattleService::getInstance()->setNewRandom(newRandom);
        // Moves the clock away from 555, so the own seed tells its source: 555 from the opponent,
        // or START_MILLIS + 9 with new randomness. The twin expects 555 in both passes.
        eng::Clock::setManual(model_test::START_MILLIS + 9);
        battle()->init();
        ASSERT_NE(battle()->getBattleVirtualModel(), nullptr);
        const long long local = newRandom ? model_test::START_MILLIS + 9 : 555;
        EXPECT_EQ(battle()->getBattleRecordModel()->getRandomSeed(), local);
        Random own(local), twin(555);
        EXPECT_EQ(RandomManager::getSkillNextInt(1000, false), own.nextInt(1000));
        EXPECT_EQ(RandomManager::getSkillNextInt(1000, true), twin.nextInt(1000));
    }
}

}  // namespace

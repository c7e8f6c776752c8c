// The headless battle of vigilor-battle: stage 1 played by the scripted
// player gives the same course, and so the same hash, for the first and the
// second battle of one process and on every build (the golden value below);
// another seed gives another battle; the record written is the gzip file the
// game uploads, and it reads back as the battle's record.
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

#include "BattleRun.h"
#include "Model/BattleRecordModel.h"
#include "engine/testkit/TempDir.h"

namespace {

// The hash of stage 1 with seed 0. A change to the battle's rules, the
// shipped content or the scripted player moves it; a build that gives
// another value for the same sources is not deterministic.
constexpr uint64_t GOLDEN_STAGE_1_SEED_0 = 0x1ae51d444e3b8b2eull;

std::string inflated(const std::string& path) {
    std::string text;
    gzFile in = gzopen(path.c_str(), "rb");
    if (!in) return text;
    char buffer[4096];
    int n = 0;
    while ((n = gzread(in, buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
    gzclose(in);
    return text;
}

battle_run::Outcome play(long long seed, const std::string& recordOut = "") {
    battle_run::Options options;
    options.stage = 1;
    options.seed = seed;
    options.recordOut = recordOut;
    return battle_run::run(options);
}

TEST(BattleRunTest, AScriptedBattleHasTheGoldenHashInTheFirstAndTheSecondBattleOfAProcess) {
    const battle_run::Outcome first = play(0);
    ASSERT_TRUE(first.loaded) << first.error;
    EXPECT_TRUE(first.over);
    EXPECT_TRUE(first.win);
    EXPECT_GT(first.coins, 0);
    EXPECT_EQ(first.nextStage, 2);
    EXPECT_FALSE(first.record.empty());

    const battle_run::Outcome second = play(0);
    ASSERT_TRUE(second.loaded) << second.error;
    EXPECT_EQ(second.record, first.record);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.coins, first.coins);
    EXPECT_EQ(battle_run::hex(second.hash), battle_run::hex(first.hash));
    EXPECT_EQ(battle_run::hex(first.hash), battle_run::hex(GOLDEN_STAGE_1_SEED_0));
}

TEST(BattleRunTest, AnotherSeedIsAnotherBattle) {
    const battle_run::Outcome zero = play(0);
    const battle_run::Outcome seven = play(7);
    ASSERT_TRUE(zero.loaded && seven.loaded);
    EXPECT_NE(seven.record, zero.record);
    EXPECT_NE(seven.hash, zero.hash);
}

TEST(BattleRunTest, TheRecordWrittenIsTheGzipOfTheBattlesRecordAndReadsBack) {
    eng::testkit::TempDir out(false);
    const battle_run::Outcome played = play(0, out.file("record.gz"));
    ASSERT_TRUE(played.loaded) << played.error;
    ASSERT_TRUE(played.recordWritten) << played.error;
    const std::string text = inflated(out.file("record.gz"));
    EXPECT_EQ(text, played.record);
    BattleRecordModel read;
    read.init(false);
    ASSERT_TRUE(read.parse(text));
    EXPECT_FALSE(read.getShootArrowRecord().empty());

    const battle_run::Outcome refused = play(0, out.file("no-such-folder/record.gz"));
    EXPECT_FALSE(refused.recordWritten);
    EXPECT_NE(refused.error.find("could not be written"), std::string::npos) << refused.error;
}

}  // namespace

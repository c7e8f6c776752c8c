// A player-versus-player battle recorded headless, written gzip-compressed as
// the game uploads it, and replayed as the opponent of a second battle: the
// recorded wall changes and deaths reach the opponent's scene in their
// order, each once its time is strictly past, the opponent's battle ends at
// the recorded time (or earlier, through its wall), and the opponent's draws
// never move the player's streams: the player's monsters, kills, wall hits
// and coins are those of the battle fought without an opponent.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "BattleRun.h"
#include "Model/BattleModel.h"
#include "Model/BattleRecordModel.h"
#include "battle/MainGameScene.h"
#include "battle/MonsterCtrl.h"
#include "controllers/EquipController.h"
#include "controllers/SkillAttribute.h"
#include "controllers/UserDataManager.h"
#include "sprite/skill/Skill.h"
#include "sprite/skill/SkillNode.h"
#include "sprite/skill/SkillPanel.h"
#include "sprite/weapon/EquippedWeaponsMgr.h"
#include "engine/testkit/TempDir.h"
#include "sprite/wall/Vigilor.h"

namespace {

constexpr int VERSUS_STAGE = 101;

class RemoteReplayTest : public ::testing::Test {
protected:
    // A versus battle, against the record at `against` when given, its own
    // record written to `out` when given.
    static battle_run::Outcome fight(const std::string& against, const std::string& out,
                                     std::function<void(MainGameScene*, MainGameScene*)> onFrame = nullptr) {
        battle_run::Options options;
        options.stage = VERSUS_STAGE;
        options.versus = true;
        options.versusRecord = against;
        options.recordOut = out;
        options.onFrame = std::move(onFrame);
        return battle_run::run(options);
    }

    // A recorded versus battle with kills and wall hits: the first one,
    // fought alone, has the scripted player's deaths and hits.
    void SetUp() override {
        recorded = fight("", dir.file("recorded.gz"));
        ASSERT_TRUE(recorded.loaded) << recorded.error;
        ASSERT_TRUE(recorded.recordWritten) << recorded.error;
        ASSERT_TRUE(record.parse(recorded.record));
        ASSERT_FALSE(record.getMonSmallDeadRecord().empty()) << "the scripted player killed nothing";
        ASSERT_FALSE(record.getWallHittedRecord().empty()) << "the wall was never hit";
    }

    eng::testkit::TempDir dir{false};
    battle_run::Outcome recorded;
    BattleRecordModel record;
};

TEST_F(RemoteReplayTest, TheRecordedWallChangesAndDeathsReachTheOpponentInOrderAndItEndsAtTheRecordedTime) {
    const auto& changes = record.getWallHittedRecord();
    const auto& deaths = record.getMonSmallDeadRecord();
    int fullHp = 0, frames = 0, wrongHp = 0, lateDeaths = 0;
    size_t deathsDue = 0;
    float endedAt = -1.f;
    const battle_run::Outcome replay = fight(dir.file("recorded.gz"), "", [&](MainGameScene*, MainGameScene* opp) {
        ASSERT_NE(opp, nullptr);
        ++frames;
        Vigilor* wall = opp->getVigilor();
        if (fullHp == 0) fullHp = wall->getFullHp();
        if (opp->isGameOver()) {
            if (endedAt < 0.f) endedAt = opp->getGameTime();
            return;
        }
        // The changes strictly before this frame's time, summed in order.
        const float t = opp->getGameTime() * 1000.f;
        int hp = fullHp;
        for (const auto& c : changes)
            if (float(c.time) < t) hp = std::min(hp + c.value, fullHp);
        if (wall->getHp() != std::max(hp, 0)) ++wrongHp;
        // A recorded death strictly past is no longer on the field unless
        // its monster has not come yet (then its list waits).
        while (deathsDue < deaths.size() && float(deaths[deathsDue].time) < t) ++deathsDue;
        for (size_t i = 0; i < deathsDue; ++i)
            if (Monster* m = opp->getMonsterCtrl()->getMonsterBySmallId(deaths[i].value))
                if (!m->isDead()) ++lateDeaths;
    });
    ASSERT_TRUE(replay.loaded) << replay.error;
    EXPECT_GT(frames, 0);
    EXPECT_EQ(wrongHp, 0) << "the opponent's wall left the recorded changes";
    EXPECT_EQ(lateDeaths, 0) << "a recorded death was not applied in its frame";
    EXPECT_EQ(deathsDue, deaths.size());
    EXPECT_TRUE(replay.opponentOver);
    // Ended by the recorded battle time, or earlier when the replayed hits
    // brought its wall down.
    ASSERT_GE(endedAt, 0.f);
    EXPECT_LE(endedAt, float(record.getBattleTime()) + 1.f / 60.f + 1e-3f);
    if (replay.opponentWallHp > 0) {
        EXPECT_GE(endedAt, float(record.getBattleTime()));
    }
}

TEST_F(RemoteReplayTest, TheOpponentsDrawsNeverMoveThePlayersStreams) {
    // The player fights with the opponent's seed (no new randomness), as the
    // recorded battle did: without cross-talk the two battles are one.
    const battle_run::Outcome replay = fight(dir.file("recorded.gz"), "");
    ASSERT_TRUE(replay.loaded) << replay.error;
    BattleRecordModel own;
    ASSERT_TRUE(own.parse(replay.record));
    EXPECT_EQ(own.getRandomSeed(), record.getRandomSeed());
    // Down to the frame the wall falls in.
    EXPECT_EQ(replay.frames, recorded.frames);
    EXPECT_EQ(replay.gameSeconds, recorded.gameSeconds);
    EXPECT_EQ(replay.over, recorded.over);
    EXPECT_EQ(replay.wallHp, recorded.wallHp);
    EXPECT_EQ(replay.coins, recorded.coins);
    ASSERT_EQ(own.getMonSmallDeadRecord().size(), record.getMonSmallDeadRecord().size());
    for (size_t i = 0; i < own.getMonSmallDeadRecord().size(); ++i) {
        EXPECT_EQ(own.getMonSmallDeadRecord()[i].time, record.getMonSmallDeadRecord()[i].time);
        EXPECT_EQ(own.getMonSmallDeadRecord()[i].value, record.getMonSmallDeadRecord()[i].value);
    }
    ASSERT_EQ(own.getWallHittedRecord().size(), record.getWallHittedRecord().size());
    for (size_t i = 0; i < own.getWallHittedRecord().size(); ++i) {
        EXPECT_EQ(own.getWallHittedRecord()[i].time, record.getWallHittedRecord()[i].time);
        EXPECT_EQ(own.getWallHittedRecord()[i].value, record.getWallHittedRecord()[i].value);
    }
}

// The bow's skills and the wall's mana owned; in every battle the player
// casts each skill at one point whenever its button is ready and the mana is
// there, so the recorded battle has casts and the replaying player casts as
// the recorded one did.
class RemoteSkillReplayTest : public RemoteReplayTest {
protected:
    static constexpr int BOW_ID = 11;
    static constexpr int MANA_SKILL = 211;
    static constexpr PointF CAST_AT = PointF(600.f, 300.f);

    static void ownBowSkills() {
        for (int skill : EquipController::getInstance()->getSkills(BOW_ID, false, false))
            UserDataManager::getInstance()->skillUnlock(skill);
        UserDataManager::getInstance()->skillUnlock(MANA_SKILL);
    }
    static void castWhenReady(MainGameScene* player) {
        if (!player->getSkillPanel()) return;
        for (SkillNode* button : player->getSkillPanel()->getSkills())
            if (button->isReady() && !button->isLowMana()) button->cast(CAST_AT);
    }
    static battle_run::Outcome fightCasting(const std::string& against, const std::string& out,
                                            std::function<void(MainGameScene*, MainGameScene*)> watch = nullptr) {
        battle_run::Options options;
        options.stage = VERSUS_STAGE;
        options.versus = true;
        options.versusRecord = against;
        options.recordOut = out;
        options.beforeBattle = ownBowSkills;
        options.onFrame = [watch](MainGameScene* player, MainGameScene* opponent) {
            castWhenReady(player);
            if (watch) watch(player, opponent);
        };
        return battle_run::run(options);
    }

    void SetUp() override {
        recorded = fightCasting("", dir.file("casting.gz"));
        ASSERT_TRUE(recorded.loaded) << recorded.error;
        ASSERT_TRUE(recorded.recordWritten) << recorded.error;
        ASSERT_TRUE(record.parse(recorded.record));
        ASSERT_GE(record.getSkillCastRecord().size(), 2u) << "the player cast no skill";
    }
};

// Each recorded cast is cast on the opponent's button of that skill, at the
// recorded point, in the frame its time is strictly past: the opponent's
// mana falls by the skill's cost in exactly those frames. Meanwhile the
// player's own battle, casting the same skills, is the recorded one.
TEST_F(RemoteSkillReplayTest, RecordedCastsReachTheOpponentsButtonsInTheirFramesAndThePlayersBattleStaysItsOwn) {
    const auto& casts = record.getSkillCastRecord();
    size_t due = 0;
    int lastMp = -1, fallsWithoutCast = 0, castsWithoutFall = 0, wrongTarget = 0;
    const battle_run::Outcome replay =
        fightCasting(dir.file("casting.gz"), "", [&](MainGameScene*, MainGameScene* opp) {
            ASSERT_NE(opp, nullptr);
            if (opp->isGameOver()) return;
            const float t = opp->getGameTime() * 1000.f;
            size_t dueNow = due;
            int cost = 0;
            while (dueNow < casts.size() && float(casts[dueNow].time) < t) {
                SkillNode* button = opp->getWeaponMgr()->getSkillNode(casts[dueNow].skillId);
                if (button) {
                    cost += button->getSkill()->getAttribute()->cost;
                    if (casts[dueNow].x != CAST_AT.x || casts[dueNow].y != CAST_AT.y) ++wrongTarget;
                }
                ++dueNow;
            }
            const int mp = opp->getVigilor()->getMp();
            if (lastMp >= 0) {
                if (dueNow > due && !(mp < lastMp)) ++castsWithoutFall;
                if (dueNow == due && mp < lastMp) ++fallsWithoutCast;
                if (dueNow > due && cost > 0) {
                    EXPECT_LE(mp, lastMp - cost + opp->getVigilor()->getFullMp() / 20);
                }
            }
            due = dueNow;
            lastMp = mp;
        });
    ASSERT_TRUE(replay.loaded) << replay.error;
    EXPECT_GT(due, 0u) << "no recorded cast came due";
    EXPECT_EQ(castsWithoutFall, 0) << "a recorded cast was not cast on the opponent's button";
    EXPECT_EQ(fallsWithoutCast, 0) << "the opponent spent mana with no cast due";
    EXPECT_EQ(wrongTarget, 0);
    BattleRecordModel own;
    ASSERT_TRUE(own.parse(replay.record));
    EXPECT_EQ(replay.frames, recorded.frames);
    EXPECT_EQ(replay.wallHp, recorded.wallHp);
    EXPECT_EQ(replay.coins, recorded.coins);
    ASSERT_EQ(own.getSkillCastRecord().size(), casts.size());
    for (size_t i = 0; i < casts.size(); ++i) EXPECT_EQ(own.getSkillCastRecord()[i].time, casts[i].time) << i;
    EXPECT_EQ(own.getMonSmallDeadRecord().size(), record.getMonSmallDeadRecord().size());
}

// A won battle's record holds its length as a lost one's does: the record of
// a won normal stage, replayed as an opponent, runs to its recorded end
// instead of ending as it starts.
TEST(RemoteReplayOfAWonStage, ItsRecordCarriesTheBattlesLengthAndReplaysToItsEnd) {
    eng::testkit::TempDir dir(false);
    battle_run::Options won;
    won.stage = 1;
    won.recordOut = dir.file("won.gz");
    const battle_run::Outcome played = battle_run::run(won);
    ASSERT_TRUE(played.loaded) << played.error;
    ASSERT_TRUE(played.win) << "the scripted player lost stage 1";
    BattleRecordModel record;
    ASSERT_TRUE(record.parse(played.record));
    EXPECT_EQ(record.getBattleTime(), int(played.gameSeconds));
    ASSERT_GT(record.getBattleTime(), 0);

    float endedAt = -1.f;
    battle_run::Options versus;
    versus.stage = VERSUS_STAGE;
    versus.versus = true;
    versus.versusRecord = won.recordOut;
    versus.onFrame = [&](MainGameScene*, MainGameScene* opp) {
        if (opp && opp->isGameOver() && endedAt < 0.f) endedAt = opp->getGameTime();
    };
    const battle_run::Outcome replay = battle_run::run(versus);
    ASSERT_TRUE(replay.loaded) << replay.error;
    ASSERT_GT(replay.gameSeconds, float(record.getBattleTime()) + 1.f) << "the player's battle ended first";
    EXPECT_TRUE(replay.opponentOver);
    EXPECT_GE(endedAt, float(record.getBattleTime()));
    EXPECT_LE(endedAt, float(record.getBattleTime()) + 1.f / 60.f + 1e-3f);
}

// An opponent whose numbers sit at the ends of what a record may carry (the
// wall's and the magic's, every skill's cost, cool-down and debuff, wall
// changes, shot angles and cast targets at their bounds, events at the last
// millisecond allowed) plays out as any other: the sanitizer build finds no
// overflow in the replay.
TEST_F(RemoteSkillReplayTest, ARecordAtTheEndsOfItsBoundsPlaysOut) {
    using json = nlohmann::ordered_json;
    json edge = json::parse(recorded.record);
    edge["wall"] = {{"hp", 100000}, {"def", 10000}, {"hp_rec", 10000}};
    edge["magic"] = {{"damage", 100000}, {"mp", 100000}, {"mp_rec", 10000}};
    bool high = true;
    for (auto& [id, skill] : edge["skill_attr"].items()) {
        skill["cd"] = high ? SkillAttribute::MAX_CD : 0.f;
        skill["cost"] = high ? 10000 : -1000;
        skill["debuff"] = {{"type", high ? 20 : 0}, {"duration", 600}, {"damage_freq", high ? 600 : 0},
                           {"damage", 1000000}};
        high = !high;
    }
    for (auto& [id, equip] : edge["equips_attr"].items()) {
        equip["agility"] = 100000;
        equip["speed_rate"] = 10000;
        equip["repel"] = 10000;
        equip["fatal"] = 10000;
    }
    edge["shoot"]["100"] = 360.0;
    edge["shoot"]["200"] = -360.0;
    edge["wall_behit"]["50"] = 10000000;
    edge["wall_behit"]["60"] = -99999;
    edge["wall_behit"]["86400000"] = -10000000;
    for (auto& [time, cast] : edge["skill_cast"].items()) {
        cast["x"] = 100000.0;
        cast["y"] = -100000.0;
    }
    edge["use_crystal"] = {{"0", 10}, {"1", 20}, {"2", 86400000}};
    edge["time"] = 86400;
    const std::string path = dir.file("edge.gz");
    gzFile out = gzopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    const std::string text = edge.dump();
    gzwrite(out, text.data(), static_cast<unsigned>(text.size()));
    gzclose(out);

    size_t castsDue = 0;
    const auto& recordedCasts = record.getSkillCastRecord();
    const battle_run::Outcome replay = fightCasting(path, "", [&](MainGameScene*, MainGameScene* opp) {
        ASSERT_NE(opp, nullptr);
        EXPECT_GE(opp->getVigilor()->getMp(), 0);
        EXPECT_LE(opp->getVigilor()->getHp(), 100000);
        if (opp->isGameOver()) return;
        const float t = opp->getGameTime() * 1000.f;
        while (castsDue < recordedCasts.size() && float(recordedCasts[castsDue].time) < t) ++castsDue;
        if (opp->getSkillPanel()) {
            for (SkillNode* button : opp->getSkillPanel()->getSkills())
                EXPECT_LE(button->getCoolDown(), SkillAttribute::MAX_CD);
        }
    });
    ASSERT_TRUE(replay.loaded) << replay.error;
    EXPECT_GT(castsDue, 0u) << "the opponent's battle ended before any cast";
    EXPECT_GT(replay.frames, 0);
}

TEST(RemoteReplayErrors, AMissingOrHostileRecordIsOneClearError) {
    eng::testkit::TempDir dir(false);
    battle_run::Options options;
    options.stage = VERSUS_STAGE;
    options.versus = true;
    options.versusRecord = dir.file("none.gz");
    battle_run::Outcome out = battle_run::run(options);
    EXPECT_FALSE(out.loaded);
    EXPECT_NE(out.error.find("does not exist"), std::string::npos) << out.error;

    FILE* f = std::fopen(dir.file("hostile.gz").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("{\"random\":\"x\",\"shoot\":[1,2,3]}", f);
    std::fclose(f);
    options.versusRecord = dir.file("hostile.gz");
    out = battle_run::run(options);
    EXPECT_FALSE(out.loaded);
    EXPECT_NE(out.error.find("not a battle record"), std::string::npos) << out.error;
}

}  // namespace

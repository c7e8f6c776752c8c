/*
 * Tests what a battle pays out once it is over: coins, bonus, crystals, materials, experience,
 * stamina, versus cups and the difficulty rate, plus the save, the statistics and the uploads that
 * follow. A test sets up a battle with fight(), which attaches a fake scene supplying hit points,
 * time and exit flag, and then asks the controller for the result. The controller reads the scene,
 * draws rewards from a seeded random source and writes to the shared document. Versus battles are
 * finished through the loss path, which itself decides who won. Upload tests talk to a local test
 * server.
 */
#include "controllers/BattleController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "common/Constants.h"
#include "engine/base/Log.h"
#include "engine/testkit/TempDir.h"
#include "support/BattleFixture.h"
#include "support/CachedStatistics.h"
#include "support/FileBytes.h"
#include "support/FileFaults.h"
#include "social/RequestHandler.h"
#include "support/OnlineServer.h"
#include "utils/Preferences.h"

namespace {

using battle_test::FakeScene;
using stats_test::CachedStatistics;
using List = std::vector<std::string>;
using battle_test::json;
using eng::testkit::writeFileBytes;
namespace fs = std::filesystem;

class BattleControllerTest : public battle_test::BattleTest {
protected:
    // The base class has to prepare the document first; the amounts set here are what the tests
    // count from. Clearing the "stage" preference lets stage 1 be reported as a first play again.
    void SetUp() override {
        BattleTest::SetUp();
        doc()->setStageId(1);
        doc()->setCoin(1000);
        doc()->setCrystal(10);
        Preferences::sharedPreferences()->setIntForKey("stage", 0);
    }
    // Sets up a battle, picks up `coins` and lets `kills` monsters die.
    void fight(int stage, int mode, int coins, int kills = 0) {
        // The stage and mode are chosen before the battle is initialised, and the scene is
        // attached last. The fixed seed makes the random draws repeat from one call to the next. A
        // caller that needs an opponent or an extra reward sets it after this and before asking
        // for the result.
        battle()->initBattleInfo(stage, mode, 1);
        battle()->init();
        controller()->setRandomSeed(2024);
        controller()->setSceneState(false, &scene);
        for (int i = 0; i < kills; ++i) controller()->addMonsterKill();
        if (coins) controller()->addCoin(coins);
    }
    // What the player owns in total, in contrast to the controller's getMaterials(), which holds
    // the draws of the current battle.
    int material(int id) { return data()->getMaterialCount(id); }
    FakeScene scene;
    FakeScene opponent;
};

TEST_F(BattleControllerTest, NormalWinsPayByTheWallKept) {
    // The bonus is half the coins plus the other half scaled by the wall kept, rounded down. With
    // 100 coins and 49 percent that is 50 + 24.5, so 74; with no wall left it is 50, and without
    // coins 0. The second crystal comes from 50 percent upwards, which is why 49 and 50 are both
    // tried.
    const struct {
        int hp, coins;
        int lift, bonus, crystal;
    } cases[] = {
        {50, 100, 50, 75, 2}, {49, 100, 49, 74, 1}, {100, 100, 100, 100, 2}, {0, 100, 0, 50, 1}, {73, 0, 73, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("hp " + std::to_string(c.hp));
        // The document carries over from one pass to the next, so coins and crystals go back to
        // their start before each win.
        doc()->setCoin(1000);
        doc()->setCrystal(10);
        PlayerThewSaver* thews = doc()->getPlayerSaver()->getThewSaver();
        // Three of five leaves room for the point a win gives back; at the maximum the gain could
        // not be told apart. The update time is the test clock's start in seconds, so the point is
        // not owed to time that has passed.
        thews->setCount(0, 3);
        thews->setMaxCount(0, 5);
        thews->setUpdateTime(0, model_test::START_MILLIS / 1000);
        scene.hp = c.hp;
        fight(1, 0, c.coins, 4);
        controller()->calcWinResult();
        EXPECT_EQ(controller()->getLiftPercent(), c.lift);
        EXPECT_EQ(controller()->getBonus(), c.bonus);
        EXPECT_EQ(controller()->getCrystal(), c.crystal);
        EXPECT_EQ(doc()->getCoin(), 1000 + c.coins + c.bonus) << "picked up at once, then the bonus";
        EXPECT_EQ(doc()->getCrystal(), 10 + c.crystal);
        EXPECT_EQ(controller()->getExpAdd(), 4);
        EXPECT_EQ(controller()->getThewCount(), 1);
        EXPECT_EQ(controller()->getThewType(), 0);
        EXPECT_EQ(thews->getCount(0), 4) << "one point of stamina back";
        // Winning stage 1 opens stage 2. The later passes win stage 1 again and the value stays 2.
        EXPECT_EQ(doc()->getStageId(), 2);
        EXPECT_TRUE(controller()->isRatePopup());
        EXPECT_TRUE(controller()->isTurntablePopup());
    }
}

TEST_F(BattleControllerTest, WinDrawsTheStagesRewardsAndRecords) {
    // The upload of a logged-in player's document goes to the social server.
    eng::testkit::TempDir stateDir{false};
    online_test::OnlineServer online{stateDir.file("state")};
    ASSERT_TRUE(online.started);
    RequestHandler* social = RequestHandler::getInstance();
    // The request handler is shared, so it is reset before it is pointed at the local server, and
    // reset again at the end, before that server goes away.
    social->resetForTests();
    social->init(online.url("/commonserver/service/"), "key", "");
    // Lets the pending requests finish before counting. The server's count is cumulative, so the
    // expected value grows by one with each battle finished.
    auto uploads = [&] {
        EXPECT_TRUE(online.pumpUntil([&] { return social->getThreadCount() == 0; }));
        return online.server().receivedCount("/commonserver/service/savedata.php");
    };
    doc()->setFacebookId("fb1");
    doc()->setFacebookLogin(true);
    CachedStatistics stats;
    fight(1, 0, 10);
    // Has to be set before calcWinResult(), since the draws take place there.
    battle()->setExtraRewardId(9);
    controller()->calcWinResult();
    // Reward list 7 on a win: three sure draws of 1001; list 9: two of 1003.
    EXPECT_EQ(controller()->getMaterials().at(1001), 3);
    EXPECT_EQ(material(1001), 3);
    EXPECT_EQ(material(1003), 2);
    // The number of 1002 drawn depends on chance, so it is compared with what the player received
    // and with a second run, not with a fixed number.
    const int halfDraws = controller()->getMaterials().at(1002);
    EXPECT_EQ(material(1002), halfDraws);
    EXPECT_EQ(stats.events("stage_new"), List{CachedStatistics::stage(1, 1, 60, 1)}) << "won, a first play";
    EXPECT_EQ(Preferences::sharedPreferences()->getIntForKey("stage"), 1);
    EXPECT_EQ(uploads(), 1u);

    // The same seed gives the same draws.
    fight(1, 0, 10);
    controller()->calcWinResult();
    EXPECT_EQ(controller()->getMaterials().at(1002), halfDraws);
    EXPECT_EQ(stats.events("stage_new"), (List{CachedStatistics::stage(1, 1, 60, 1), CachedStatistics::stage(1, 1, 60, 0)}))
        << "the same stage again";

    // A second result of the same battle changes nothing.
    const int coins = doc()->getCoin();
    controller()->calcWinResult();
    controller()->calcLoseResult();
    EXPECT_EQ(doc()->getCoin(), coins);
    // Two battles, two uploads: the repeated results neither paid nor sent anything.
    EXPECT_EQ(uploads(), 2u);
    social->resetForTests();
}

// Each result writes the document once, whatever its steps save, while the
// screens still hear of each change as it happens.
TEST_F(BattleControllerTest, AResultIsOneSave) {
    const struct {
        const char* name;
        int stage, mode;
        bool win;
    } cases[] = {{"normal win", 1, 0, true}, {"normal loss", 1, 0, false}, {"versus", 101, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs the document back at its start, or the level gained in one would carry
        // over to the next.
        doc()->resetForTests();
        loadDocument();
        // Enough experience to level up: a reward and a stamina refill more.
        doc()->setExp(98);
        fight(c.stage, c.mode, 30, 4);
        // The path is resolved to its canonical form so that it compares equal to the recorded one
        // even if the folder is reached through a link.
        const std::string tmp = (fs::weakly_canonical(docPath()).string()) + GameDocument::TMP_SUFFIX;
        model_test::EventCounter events;
        // Created after fight(), so a save made while picking up coins is not counted; what
        // follows belongs to the result alone.
        eng::testkit::FileFaults flushes;
        c.win ? controller()->calcWinResult() : controller()->calcLoseResult();
        // A save goes through this temporary file, so one flush of it means one write of the
        // document.
        EXPECT_EQ(std::count(flushes.synced.begin(), flushes.synced.end(), tmp), 1);
        EXPECT_TRUE(doc()->isLastSaveOk());
        // The grouping of saves must have ended with the result, so that later changes are not
        // held back.
        EXPECT_FALSE(doc()->isSaveBatchOpen());
        EXPECT_EQ(doc()->getLevel(), 2);
        EXPECT_GE(events.count(Constants::DATAUPDATE_ASSET), 2) << "coins and the level's reward, one by one";
        // The file holds the whole result.
        const std::string written = model_test::slurp(docPath());
        // The file was read before save(true) is called, so a write by that call could not hide a
        // change the result failed to store.
        EXPECT_EQ(written, doc()->save(true));
    }
}

TEST_F(BattleControllerTest, DifficultyAdjustsAfterStage20) {
    for (int stage : {20, 21}) {
        // All four rates go back to 0 in each pass, so a value other than 0 can come from this
        // pass's win alone. Stage 20 is the last one without an adjustment and 21 the first with
        // it.
        doc()->setDifficultRate(0, 0, 0);
        doc()->setDifficultRate(0, 1, 0);
        doc()->setDifficultRate(1, 0, 0);
        doc()->setDifficultRate(1, 1, 0);
        scene.hp = 100;
        fight(stage, 0, 0);
        controller()->calcWinResult();
        // Stage 21 has a boss: lift 100 - 20 = 80, x 5 / 2.
        EXPECT_EQ(doc()->getDifficultRate(1, 0), stage == 21 ? 200 : 0) << stage;
    }
}

TEST_F(BattleControllerTest, NormalLoss) {
    CachedStatistics stats;
    scene.time = 42.7f;
    fight(1, 0, 7, 3);
    controller()->calcLoseResult();
    // A loss pays half of the coins picked up, rounded down: 7 gives 3. No wall counts as kept,
    // and neither a crystal nor stamina is returned.
    EXPECT_EQ(controller()->getBonus(), 3);
    EXPECT_EQ(controller()->getLiftPercent(), 0);
    EXPECT_EQ(controller()->getCrystal(), 0);
    EXPECT_EQ(controller()->getThewCount(), 0);
    EXPECT_EQ(controller()->getExpAdd(), 3);
    EXPECT_EQ(doc()->getCoin(), 1000 + 7 + 3);
    EXPECT_EQ(doc()->getCrystal(), 10);
    EXPECT_EQ(doc()->getStageId(), 1);
    // A loss draws with rate_lose: list 7 gives no 1001.
    EXPECT_EQ(controller()->getMaterials().at(1001), 0);
    EXPECT_EQ(stats.events("stage_new"), List{CachedStatistics::stage(1, 0, 42, 1)}) << "lost, whole seconds";
}

TEST_F(BattleControllerTest, VersusResults) {
    CachedStatistics stats;
    // All cases are finished through calcLoseResult(). The player wins when the battle was not
    // left and there is either no opponent scene or a fallen opponent with a shorter time: 140
    // against 139.5 wins, 138 against 139 does not. An opponent who still stands means a loss,
    // even with 100 against 140.
    const struct {
        const char* name;
        bool hasOpponent, opponentCrashed, exitFlag;
        float time, opponentTime;
        bool win;
        int crystal, rewards;
    } cases[] = {
        {"no opponent scene", false, false, false, 140.f, 0.f, true, 1, 3},
        {"outlasted the opponent", true, true, false, 140.f, 139.5f, true, 1, 3},
        {"opponent still stands", true, false, false, 140.f, 100.f, false, 0, 3},
        {"fell before the opponent", true, true, false, 138.f, 139.f, false, 0, 3},
        {"left the battle", true, true, true, 140.f, 100.f, false, 0, 0},
        {"left without an opponent", false, false, true, 140.f, 0.f, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Level, cups and crystals are set back for each case, and the two materials to 0, so the
        // numbers below are those of one battle.
        doc()->setBattleLv(1, 1);
        doc()->setBattleCapacity(1, 60);
        doc()->setCrystal(10);
        for (int id : {1001, 1003}) holdMaterial(id, 0);
        scene.exitFlag = c.exitFlag;
        scene.time = c.time;
        opponent.crashed = c.opponentCrashed;
        opponent.time = c.opponentTime;
        fight(101, 1, 20);
        // The first argument selects the side: true is the opponent, while fight() used false for
        // the player. A null scene stands for a battle without an opponent.
        controller()->setSceneState(true, c.hasOpponent ? &opponent : nullptr);
        controller()->calcLoseResult();
        EXPECT_EQ(controller()->getBattleWin(), c.win);
        EXPECT_EQ(controller()->getCrystal(), c.crystal);
        EXPECT_EQ(doc()->getCrystal(), 10 + c.crystal);
        // Half of the 20 coins picked up, the same for a win, a loss and leaving.
        EXPECT_EQ(controller()->getBonus(), 10);
        EXPECT_EQ(controller()->isRatePopup(), c.win);
        // Reward list 9 (2 x 1003) and the versus list (1 x 1001), unless left.
        EXPECT_EQ(material(1003) + material(1001), c.rewards);
        // Level 1: a win of 140 s over a capacity of 60 is +8 cups; a loss
        // -10; leaving counts as a loss.
        EXPECT_EQ(controller()->getCups(), c.win ? 8 : -10);
        EXPECT_EQ(doc()->getBattleCapacity(1), c.win ? 68 : 50);
        EXPECT_TRUE(CachedStatistics::events("stage_new").empty()) << "a versus battle is no stage";
    }
}

TEST_F(BattleControllerTest, VersusWinRaisesTheLevel) {
    // 340 seconds against a capacity of 140 is 200 over, which gives 20 cups, just as 80 over
    // gives 8 in the test above.
    doc()->setBattleCapacity(1, 140);
    scene.time = 340.f;
    fight(101, 1, 0);
    controller()->calcLoseResult();
    EXPECT_TRUE(controller()->getBattleWin());
    EXPECT_EQ(controller()->getCups(), 20);
    EXPECT_EQ(doc()->getBattleLv(1), 2);
    // The capacity is 110 at the new level and not 140 + 20 = 160, so rising a level also lowers
    // the count.
    EXPECT_EQ(doc()->getBattleCapacity(1), 110);
}

TEST_F(BattleControllerTest, VersusRecordIsUploadedOnlyWhenWorthIt) {
    eng::testkit::TempDir stateDir(false);
    online_test::OnlineServer online(stateDir.file("state"));
    ASSERT_TRUE(online.started);
    const char* const upload = "/commonserver/service/uploadbattle.php";
    // The cases sit on the limits: 30 shots and one cast are enough, while 29 shots or no cast are
    // not. Leaving the battle rules the upload out even with 40 shots and 2 casts.
    const struct {
        int shots, casts;
        bool exitFlag, uploaded;
    } cases[] = {{30, 1, false, true}, {29, 1, false, false}, {30, 0, false, false}, {40, 2, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.shots) + " shots, " + std::to_string(c.casts) + " casts, exit " +
                     std::to_string(c.exitFlag));
        // The server's count runs on over the cases, so each one is measured against its own
        // start.
        const std::size_t before = online.server().receivedCount(upload);
        scene.exitFlag = c.exitFlag;
        scene.time = 75.9f;
        fight(101, 1, 0);
        BattleRecordModel* record = battle()->getBattleRecordModel();
        // Shots and casts have to be recorded before the result is asked for, because that is when
        // the record is written and the decision to upload falls.
        for (int i = 0; i < c.shots; ++i) record->recordShootArrow(i * 10, 1.f);
        for (int i = 0; i < c.casts; ++i) record->recordCastSkill(i * 100, 111, PointF(1.f, 2.f));
        controller()->calcLoseResult();
        // The fraction is cut off, not rounded: 75.9 is stored as 75.
        EXPECT_EQ(record->getBattleTime(), 75);
        if (!c.uploaded) {
            // An upload that must not happen cannot be waited for, so the loop runs for a moment
            // to give a wrong one time to arrive.
            online.pumpFor(0.2);
            EXPECT_EQ(online.server().receivedCount(upload), before);
            // The record file is written either way.
            EXPECT_EQ(json::parse(readGzip(BattleService::getInstance()->getUploadPath()))["time"], 75);
            continue;
        }
        // The record arrives at the server, and its file goes.
        ASSERT_TRUE(online.pumpUntil([&] { return online.server().receivedCount(upload) == before + 1; }));
        const auto got = online.server().received().back();
        EXPECT_EQ(got.fields.find("userid")->second, doc()->getUuid());
        const std::string arrived = stateDir.file("arrived.gz");
        // The bytes go to a file first because readGzip() takes a path.
        writeFileBytes(arrived, got.files.at("file"));
        EXPECT_EQ(json::parse(readGzip(arrived))["time"], 75);
        // The request reaches the server before the client has handled the answer, so the removal
        // of the local file needs a wait of its own.
        ASSERT_TRUE(online.pumpUntil([] { return !fs::exists(BattleService::getInstance()->getUploadPath()); }));
    }
}

TEST_F(BattleControllerTest, CoinsAnnounceThemselves) {
    fight(1, 0, 0);
    int announced = 0;
    auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    auto* listener =
        dispatcher->addCustomEventListener(Constants::BATTLEDATA_BONUS, [&](eng::EventCustom*) { ++announced; });
    controller()->addCoin(5);
    controller()->addCoin(6);
    dispatcher->removeEventListener(listener);
    // The listener's callback refers to a local variable. Emptying the pool after the removal
    // releases objects still waiting there while that variable exists.
    eng::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(controller()->getCoins(), 11);
    // The coins are in the document at once, before any result is worked out: 1000 + 5 + 6.
    EXPECT_EQ(doc()->getCoin(), 1011);
    EXPECT_EQ(controller()->getStars(), 3);
}

TEST_F(BattleControllerTest, WithoutAUsableWallTheWinKeepsNothing) {
    // Full hit points of 0 leave nothing to take a percentage of. The win then counts as keeping
    // no wall, so 100 coins give the basic half of 50, and the log says why.
    scene.fullHp = 0;
    fight(1, 0, 100);
    eng::LogCapture log;
    controller()->calcWinResult();
    EXPECT_EQ(controller()->getLiftPercent(), 0);
    EXPECT_EQ(controller()->getBonus(), 50);
    EXPECT_TRUE(log.contains("full hit points are 0")) << log.text();
}

TEST_F(BattleControllerTest, StageQuestions) {
    // With customOnly the answer for stage 21 loses monster 3 and keeps 8 and 9. An unknown stage,
    // or a mode without stages, gives an empty set.
    const struct {
        int mode, stage;
        bool customOnly;
        std::set<int> expected;
    } cases[] = {
        {0, 1, false, {1, 2}},       {0, 21, false, {3, 8, 9}}, {0, 21, true, {8, 9}},
        {0, 25, false, {3}},         {0, 505, false, {6, 55}},  {0, 510, false, {6, 50}},
        {1, 101, true, {11, 12, 13}}, {1, 150, false, {}},      {2, 1, false, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(controller()->getMonsterIds(c.mode, c.stage, c.customOnly), c.expected)
            << "mode " << c.mode << " stage " << c.stage;
    }
    // The caller owns the returned vector, so it is held in a unique_ptr; each reset() deletes the
    // previous one. When there is nothing to drop the result is an empty vector and not null,
    // which lets the tests dereference it.
    std::unique_ptr<std::vector<int>> drops(controller()->getDropItemIds(101, 1));
    EXPECT_EQ(*drops, (std::vector<int>{1003, 3501}));
    drops.reset(controller()->getDropItemIds(101, 0));
    EXPECT_TRUE(drops->empty());
    drops.reset(controller()->getDropItemIds(150, 1));
    EXPECT_TRUE(drops->empty());
    EXPECT_EQ(controller()->getMonsterModelId(1), 104);
    // A monster id without a row gives model 0.
    EXPECT_EQ(controller()->getMonsterModelId(99), 0);
    // The mode fills the hundreds and the stage is added: 3 x 100 + 7 = 307.
    EXPECT_EQ(BattleController::getBattleStageId(3, 7), 307);
}

}  // namespace

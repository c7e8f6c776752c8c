// The remote-battle service against the stand-in server: matching, the
// opponent's record download and its check.
#include "services/BattleService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/Constants.h"
#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/testkit/TempDir.h"
#include "support/BattleFixture.h"
#include "support/FileBytes.h"
#include "support/OnlineServer.h"

namespace {

using battle_test::json;
using eng::testkit::writeFileBytes;
using standin::Fault;

const char* const MATCH = "/commonserver/service/matchbattle.php";

// Two dispatcher listeners append "success;" or "failed;" to the outcomes string, so a test
// compares one string to learn which events came, how many and in what order.
class BattleServiceTest : public battle_test::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        ASSERT_TRUE(online.started);
        online.pointAtServer();
        auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
        listeners[0] = dispatcher->addCustomEventListener(Constants::EVENT_BATTLE_MATCH_SUCCESS,
                                                          [this](eng::EventCustom*) { outcomes += "success;"; });
        listeners[1] = dispatcher->addCustomEventListener(Constants::EVENT_BATTLE_MATCH_FAILED,
                                                          [this](eng::EventCustom*) { outcomes += "failed;"; });
    }
    void TearDown() override {
        auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
        // The listeners capture this fixture, while the dispatcher belongs to the Director
        // singleton and outlives it. Left registered, they would write into a destroyed object
        // during the next match.
        for (auto* listener : listeners) dispatcher->removeEventListener(listener);
        eng::AutoreleasePool::getInstance()->clear();
        BattleTest::TearDown();
    }
    BattleService* service() { return BattleService::getInstance(); }

    // Another player's versus record on map 1.
    std::string opponentRecord() {
        // Builds the record by running the shared battle singleton, so calling this also changes
        // the state that battle() holds. The seed 77 is the mark that the download test looks for
        // afterwards.
        equipForBattle();
        battle()->initBattleInfo(101, 1, 1);
        battle()->init();
        BattleRecordModel* record = battle()->getBattleRecordModel();
        record->recordRandomSeed(77);
        record->recordShootArrow(900, 4.0f);
        record->setBattleTime(61);
        return record->write();
    }
    // The file name is the battle id, which is also the last part of the record's download path:
    // "rival-1" is fetched as /vigilor3/battle/rival-1.
    void offer(const std::string& id, const std::string& text) {
        std::filesystem::create_directories(online.state("battle"));
        writeGzip(online.state("battle/" + id), text);
    }
    // Starts a match and waits for its one outcome.
    void matchAndWait() {
        // Clearing comes before the match starts, otherwise an outcome left by an earlier match
        // would end the wait at once.
        outcomes.clear();
        service()->matchBattle();
        ASSERT_TRUE(online.pumpUntil([this] { return !outcomes.empty(); }));
        // The extra tenth of a second gives a second event time to show up. A match that reported
        // twice would then read "failed;failed;" and miss the expected string.
        online.pumpFor(0.1);
    }

    // Declared before the server because members are built in this order and destroyed in reverse:
    // the folder's path is ready when the server takes it, and the server is gone before the
    // folder object.
    eng::testkit::TempDir stateDir{false};
    online_test::OnlineServer online{stateDir.file("state")};
    eng::EventListenerCustom* listeners[2] = {nullptr, nullptr};
    std::string outcomes;
};

TEST_F(BattleServiceTest, AMatchFindsAnOpponentAndDownloadsItsRecord) {
    const std::string record = opponentRecord();
    offer("rival-1", record);
    doc()->setBattleLv(1, 2);
    matchAndWait();
    EXPECT_EQ(outcomes, "success;");
    EXPECT_EQ(service()->getBattleId(), "rival-1");
    EXPECT_FALSE(service()->isNewRandom());
    const auto got = online.server().received();
    // An ASSERT, since the checks below index both entries: first the match request, then the
    // record's download.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].path, MATCH);
    EXPECT_EQ(got[0].fields.find("userid")->second, doc()->getUuid());
    EXPECT_EQ(got[0].fields.find("version")->second, "3");
    EXPECT_EQ(got[0].fields.find("map")->second, std::to_string(battle()->getMapId(false)));
    EXPECT_EQ(got[0].fields.find("level")->second, std::to_string(doc()->getBattleLv(battle()->getMapId(false))));
    EXPECT_EQ(got[1].path, "/vigilor3/battle/rival-1");
    // The battle reads the downloaded record.
    ASSERT_TRUE(battle()->parse(true));
    // 77 is the seed opponentRecord wrote, expected back after the gzip file, the download and the
    // parse.
    EXPECT_EQ(battle()->getBattleVirtualModel()->getRandomSeed(), 77);
}

// Every way a match can go wrong ends in the failure event, and no refused
// record is left for the battle to read.
TEST_F(BattleServiceTest, ErrorsAndHostileRecordsFailTheMatch) {
    json hostile = json::parse(opponentRecord());
    // The text stays well-formed JSON and differs from a good record in its map alone, so the
    // refusal has to come from a check of the content and not from the JSON parser.
    hostile["map"] = 9;
    const struct {
        const char* label;
        std::string content;  // the record file; empty: none
        Fault fault;          // on the record's download
        // Whether the match gets as far as asking for the record. With no file on offer it ends
        // after the match request.
        bool downloaded;
    } cases[] = {
        {"no battle found", "", Fault::None, false},
        {"error page for the record", "x", Fault::Error500, true},
        {"HTML where the record should be", "<html><body>maintenance</body></html>", Fault::None, true},
        {"hostile record", hostile.dump(), Fault::None, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The server's count runs on through the cases, so each case compares with its own start:
        // the third begins at 1 and ends at 2, a difference of 1.
        const std::size_t before = online.server().receivedCount("/vigilor3/battle/rival-2");
        std::filesystem::remove_all(online.state("battle"));
        if (!c.content.empty()) {
            std::filesystem::create_directories(online.state("battle"));
            // The HTML page is stored as plain bytes, the other contents as gzip. The "x" of the
            // error page case just has to exist, so that there is a battle to be matched with.
            if (c.content[0] == '<') {
                writeFileBytes(online.state("battle/rival-2"), c.content);
            } else {
                offer("rival-2", c.content);
            }
        }
        online.server().setFault("/vigilor3/battle/rival-2", c.fault, 1);
        matchAndWait();
        EXPECT_EQ(outcomes, "failed;");
        EXPECT_EQ(online.server().receivedCount("/vigilor3/battle/rival-2") - before, c.downloaded ? 1u : 0u);
        EXPECT_FALSE(std::filesystem::exists(service()->getDownloadPath()));
        online.server().clearFaults();
    }
}

// Hands reply texts straight to responseMatchBattle, without a match request. Ids with a slash,
// dots alone or query characters must fail before they become part of a download path.
TEST_F(BattleServiceTest, MatchRepliesAreReadAsTheyCome) {
    const struct {
        const char* reply;
        bool newRandom;
        const char* outcome;
    } cases[] = {
        {R"({"errorcode":0})", false, "failed;"},
        {R"({"errorcode":0,"battleid":"gone","need":true})", true, "failed;"},
        {R"({"errorcode":3,"battleid":"x","need":false})", false, "failed;"},
        {"[1,2", false, "failed;"},
        {R"({"errorcode":0,"battleid":"../cfg/v36.json"})", false, "failed;"},
        {R"({"errorcode":0,"battleid":".."})", false, "failed;"},
        {R"({"errorcode":0,"battleid":"a?b=c"})", false, "failed;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        outcomes.clear();
        service()->responseMatchBattle(0, c.reply);
        ASSERT_TRUE(online.pumpUntil([this] { return !outcomes.empty(); }));
        EXPECT_EQ(outcomes, c.outcome);
        // The flag follows the reply's "need" even when the match fails: "gone" sets it, and the
        // "need":false of the next reply clears it again.
        EXPECT_EQ(service()->isNewRandom(), c.newRandom);
    }
    EXPECT_EQ(online.server().received().size(), 1u) << "only the vanished record was asked for";
    outcomes.clear();
    // A non-zero first argument fails the match although the reply itself is in order. The event
    // is expected before the call returns, so there is no pumping here.
    service()->responseMatchBattle(7, R"({"errorcode":0,"battleid":"x"})");
    EXPECT_EQ(outcomes, "failed;");
}

}  // namespace

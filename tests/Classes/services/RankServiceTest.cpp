#include "services/RankService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Model/ModelFixture.h"
#include "Model/GameDocument.h"
#include "Model/PlayerModel.h"
#include "common/Constants.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "support/SocialFixture.h"
#include "utils/SecurityUtil.h"

namespace {

using social_test::writeFile;
constexpr const char* RANK_PATH = "/commonserver/service/vigilorrank.php";

class RankServiceTest : public social_test::SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        SecurityUtil::_xorKey = model_test::XOR_KEY;
        config_test::loadFresh(model_test::configTables());
        doc()->resetForTests();
        doc()->init();
        rank()->resetForTests();
        rank()->init();
        // Added after both inits, so the count covers the test's own loads.
        listener = eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            Constants::EVENT_RANK_DATALOADED, [this](eng::EventCustom*) { ++events; });
    }
    void TearDown() override {
        // The listener captures this fixture and must not stay in the dispatcher beyond it.
        eng::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        rank()->resetForTests();
        SocialFixture::TearDown();
    }
    static RankService* rank() { return RankService::getInstance(); }
    static GameDocument* doc() { return GameDocument::getInstance(); }
    // Reads the newest request, so at least one must have arrived and must carry the field. Call
    // it after a load that returned 1.
    std::string sent(const char* field) const { return server->received().back().fields.find(field)->second; }
    // Sends (or not) and waits for what the server and the listener see.
    int loadAndWait() {
        // Taken before the load, so that the reply's event cannot be missed. A result of 0 means
        // nothing was sent and no event will come, so waiting would just run into a failure.
        const int before = events;
        const int result = rank()->loadRank();
        if (result) {
            EXPECT_TRUE(pumpUntil([&] { return events > before; }));
        }
        return result;
    }
    static std::vector<int> ranksOf(const std::list<RankItemData*>& list) {
        std::vector<int> ranks;
        for (const RankItemData* item : list) ranks.push_back(item->rank);
        return ranks;
    }

    eng::EventListenerCustom* listener = nullptr;
    int events = 0;
};

TEST_F(RankServiceTest, AnUnchangedTotalIsSentAtMostOnceInFiveMinutes) {
    doc()->setBattleLv(2, 2);
    doc()->setBattleCapacity(2, 150);  // 150 cups on map 2, none elsewhere
    EXPECT_EQ(loadAndWait(), 1);
    EXPECT_EQ(sent("scores"), R"({"1":0,"2":150,"3":0,"4":0})");
    EXPECT_EQ(sent("allscore"), "150");
    EXPECT_EQ(sent("userid"), doc()->getUuid());
    EXPECT_EQ(sent("fuids"), "[]");  // not logged in with Facebook

    app.stepSeconds(10);
    EXPECT_EQ(rank()->loadRank(), 0);
    // Time for a wrongly sent request to reach the server before the count is checked.
    pumpFor(0.2);
    EXPECT_EQ(server->receivedCount(RANK_PATH), 1u);

    doc()->setBattleCapacity(2, 160);  // a battle changed the cups: sent at once
    EXPECT_EQ(loadAndWait(), 1);
    EXPECT_EQ(sent("allscore"), "160");
    // The send with 160 started a new five-minute limit for the new total; the reset below lifts
    // it without any waiting.
    EXPECT_EQ(rank()->loadRank(), 0);
    rank()->resetRankRequestLimit();
    EXPECT_EQ(loadAndWait(), 1);
    // The limit ends at exactly 300 seconds: 299 is still held back, and one second more is sent.
    app.stepSeconds(299);
    EXPECT_EQ(rank()->loadRank(), 0);
    app.stepSeconds(1);
    EXPECT_EQ(loadAndWait(), 1);
    // The four are the first send, the changed total, the one after the reset and the one after
    // 300 seconds.
    EXPECT_EQ(server->receivedCount(RANK_PATH), 4u);
}

TEST_F(RankServiceTest, ALoggedInPlayerSendsTheFriendsIdsAndTheirOwn) {
    doc()->setFacebookLogin(true);
    UsersManager::getInstance()->setFriends({"f2", "f1"}, {"B", "A"}, {"", ""});
    // The ids come out as f1, f2 although they were given as f2, f1. The player's own id is
    // missing until setUser has named it.
    EXPECT_EQ(rank()->generateFriendsId(), R"(["f1","f2"])");
    UsersManager::getInstance()->setUser("me", "Me", "");
    EXPECT_EQ(loadAndWait(), 1);
    EXPECT_EQ(sent("fuids"), R"(["f1","f2","me"])");
}

TEST_F(RankServiceTest, TheListsAreSortedByRankAndThePlayersRanksStored) {
    const std::string me = doc()->getUuid();
    // Earlier ranks unlike any in the reply, so that the previous ranks checked below can be told
    // from the new ones.
    doc()->setGlobalRank(40);
    doc()->setFriendRank(6);
    doc()->save(false);
    writeFile(
        state("ranks.json"),
        R"({"rank":[{"userid":")" + me +
            R"(","rank":12,"name":"Me","score2":150,"allscore":150},)"
            R"({"userid":"x","rank":1,"facebookid":"fx"},{"userid":")" +
            me +
            R"(","rank":9}],)"
            R"("friends":[{"userid":"a","rank":3},{"userid":"b"},{"userid":"c","rank":1},{"userid":"d","rank":2}]})");
    EXPECT_EQ(loadAndWait(), 1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(ranksOf(rank()->getGlobalList()), (std::vector<int>{1, 9, 12}));
    // The friend without a rank gets -1 and is sorted last, although -1 is the smallest number.
    EXPECT_EQ(ranksOf(rank()->getFacebookList()), (std::vector<int>{1, 2, 3, -1}));
    const RankItemData* top = rank()->getGlobalList().back();
    EXPECT_EQ(top->name, "Me");
    // The scores are numbered from 1 in the reply and stored from 0: "score2" lands at index 1.
    // The level beside it is derived from the same 150 cups.
    EXPECT_EQ(top->scores[1], 150);
    EXPECT_EQ(top->levels[1], PlayerModel::getInstance()->getBattleLvByCup(150));
    EXPECT_EQ(top->allScore, 150);
    EXPECT_EQ(rank()->getGlobalList().front()->facebookId, "fx");

    EXPECT_EQ(doc()->getGlobalRank(), 9);   // the later of the player's two rows
    EXPECT_EQ(doc()->getFriendRank(), -1);  // absent from the friends list
    EXPECT_EQ(rank()->getGlobalRankPrev(), 40);
    EXPECT_EQ(rank()->getFacebookRankPrev(), 6);
    // The test does not save after the reply, so the new ranks in the file show that the service
    // did.
    const auto saved = nlohmann::json::parse(social_test::readFile(dir.file(GameDocument::DOC_FILE)));
    EXPECT_EQ(saved["data"]["battle"]["global_rank"], 9);
    EXPECT_EQ(saved["data"]["battle"]["friend_rank"], -1);
}

TEST_F(RankServiceTest, ABadReplyKeepsTheListsAndAFailureSendsNoEvent) {
    // One good row first, so that a list emptied or replaced by a bad reply would be noticed.
    writeFile(state("ranks.json"), R"({"rank":[{"userid":"x","rank":1}]})");
    EXPECT_EQ(loadAndWait(), 1);
    ASSERT_EQ(rank()->getGlobalList().size(), 1u);

    struct Case {
        const char* name;
        bool ok;
        std::string text;
        // How many events the reply sends. Text that arrived but cannot be used still sends one,
        // so the event does not promise new lists. The failed case carries an empty list that
        // would clear the row if it were applied.
        int events;
    };
    const Case cases[] = {
        {"not JSON", true, "{\"rank\":[", 1},
        {"without the lists", true, R"({"me":{}})", 1},
        {"failed", false, R"({"rank":[]})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = events;
        rank()->loadRankResponse(c.ok, c.text);
        EXPECT_EQ(events - before, c.events);
        EXPECT_EQ(rank()->getGlobalList().size(), 1u);
        EXPECT_EQ(doc()->getGlobalRank(), -1);
    }
    // Through the server: a request that fails three times changes nothing.
    server->setFault(RANK_PATH, standin::Fault::Refuse);
    // Without the reset the unchanged total would be held back, and loadRank would return 0.
    rank()->resetRankRequestLimit();
    const int before = events;
    EXPECT_EQ(rank()->loadRank(), 1);
    // No event follows a failure, so loadAndWait would not do here. The handler's finished flag is
    // what ends the wait.
    ASSERT_TRUE(pumpUntil([&] { return handler()->isRankLoadFinished(); }));
    EXPECT_FALSE(handler()->isRankLoaded());
    EXPECT_EQ(events, before);
    EXPECT_EQ(rank()->getGlobalList().size(), 1u);
}

}  // namespace

#include "social/RequestHandler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "net/RequestUtil.h"
#include "support/SocialFixture.h"
#include "utils/MD5.h"

namespace {

using social_test::readFile;
using social_test::writeFile;

// One listener call, with the thread it ran on, so that a test can count calls and check where
// they happened.
struct Delivery {
    bool loaded;
    std::string text;
    std::thread::id thread;
};

class RequestHandlerTest : public social_test::SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        handler()->registerOnDataLoadedListener([this](bool loaded, const std::string& text) {
            data.push_back({loaded, text, std::this_thread::get_id()});
        });
        handler()->registerOnRankLoadedListener([this](bool loaded, const std::string& text) {
            ranks.push_back({loaded, text, std::this_thread::get_id()});
        });
    }

    std::vector<Delivery> data;
    std::vector<Delivery> ranks;
};

TEST_F(RequestHandlerTest, ALoadedSaveReachesItsListenerOnTheGlThread) {
    writeFile(state("saves/fb1"), R"({"dv":1,"data":{}})");
    handler()->loadData("fb1");
    // No frame has run since loadData, so the load cannot be finished here, however fast the
    // server answered.
    EXPECT_FALSE(handler()->isDataLoadFinished());
    ASSERT_TRUE(pumpUntil([&] { return !data.empty(); }));
    EXPECT_TRUE(data[0].loaded);
    EXPECT_EQ(data[0].text, R"({"dv":1,"data":{}})");
    EXPECT_EQ(data[0].thread, std::this_thread::get_id());
    EXPECT_TRUE(handler()->isDataLoadFinished());
    EXPECT_TRUE(handler()->isDataLoaded());

    const auto got = server->received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].path, "/commonserver/service/loaddata.php");
    EXPECT_EQ(got[0].fields.find("game")->second, RequestUtil::getInstance()->getPackageName());
    EXPECT_EQ(got[0].fields.find("facebookid")->second, "fb1");
    // Keeps frames running after the delivery so that a second, unwanted one would have time to
    // show up.
    pumpFor(0.2);
    EXPECT_EQ(data.size(), 1u);
    EXPECT_EQ(handler()->getThreadCount(), 0u);  // reaped once done
}

// One checker shared by the kinds used to lose the save's completion when a
// rank load started meanwhile re-targeted it. Each request has its own now.
TEST_F(RequestHandlerTest, OverlappingLoadsOfTwoKindsAreEachDeliveredOnceWithTheirOwnText) {
    writeFile(state("saves/fb1"), "save-of-fb1");
    writeFile(state("ranks.json"), R"({"rank":[]})");
    // Slows the save so that the rank load starts and may finish while the save is still on its
    // way.
    server->setFault("/commonserver/service/loaddata.php", standin::Fault::Drip, 1);  // still running
    handler()->loadData("fb1");
    handler()->loadRank("u1", R"({"1":0})", "0", "[]");
    ASSERT_TRUE(pumpUntil([&] { return !data.empty() && !ranks.empty(); }));
    EXPECT_EQ(data[0].text, "save-of-fb1");
    EXPECT_NE(ranks[0].text.find("\"rank\":[]"), std::string::npos);
    pumpFor(0.3);
    EXPECT_EQ(data.size(), 1u);
    EXPECT_EQ(ranks.size(), 1u);
}

// Two loads of the same kind: only the newer one counts, whichever finishes
// first; the older one's reply is stale and never delivered.
TEST_F(RequestHandlerTest, OfTwoLoadsOfTheSameKindOnlyTheNewerIsDelivered) {
    writeFile(state("saves/old"), "old-save");
    writeFile(state("saves/new"), "new-save");
    for (bool olderIsSlow : {true, false}) {
        SCOPED_TRACE(olderIsSlow ? "the older one finishes last" : "the older one finishes first");
        // The listener appends, so results of the first round must go before the second, or the
        // wait below would end at once.
        data.clear();
        if (olderIsSlow) server->setFault("/commonserver/service/loaddata.php", standin::Fault::Drip, 1);
        // When the older load is to be slow, the fault is set before it starts; otherwise it is
        // set after the pause, once the older request has had time to be served, so that the newer
        // one takes it.
        handler()->loadData("old");
        // No frame runs meanwhile: a finished older reply waits undelivered.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        if (!olderIsSlow) server->setFault("/commonserver/service/loaddata.php", standin::Fault::Drip, 1);
        handler()->loadData("new");
        // Waiting for the first delivery alone is not enough: the stale request may still be
        // running, so the thread count must reach zero before the deliveries are counted.
        ASSERT_TRUE(pumpUntil([&] { return !data.empty() && handler()->getThreadCount() == 0; }));
        pumpFor(0.2);
        ASSERT_EQ(data.size(), 1u);
        EXPECT_TRUE(data[0].loaded);
        EXPECT_EQ(data[0].text, "new-save");
    }
}

TEST_F(RequestHandlerTest, AFailedLoadIsTriedThreeTimesThenReportedWithTheLastGoodText) {
    writeFile(state("ranks.json"), R"({"rank":[]})");
    // A successful load first, so that there is a good text for the failing one to fall back on.
    handler()->loadRank("u1", "{}", "0", "[]");
    ASSERT_TRUE(pumpUntil([&] { return !ranks.empty(); }));
    const std::string good = ranks[0].text;
    ranks.clear();

    server->setFault("/commonserver/service/vigilorrank.php", standin::Fault::Refuse);
    handler()->loadRank("u1", "{}", "0", "[]");
    ASSERT_TRUE(pumpUntil([&] { return !ranks.empty(); }));
    // The flag is what tells a failure apart: the text is the earlier good reply and looks like a
    // normal result.
    EXPECT_FALSE(ranks[0].loaded);
    EXPECT_EQ(ranks[0].text, good);
    // Finished and loaded are separate states; after a failure the load is finished but not
    // loaded.
    EXPECT_TRUE(handler()->isRankLoadFinished());
    EXPECT_FALSE(handler()->isRankLoaded());
    // One request for the good load plus three refused tries makes four.
    EXPECT_EQ(server->receivedCount("/commonserver/service/vigilorrank.php"), 4u);
}

// An error page is a completed transfer: delivered as loaded.
TEST_F(RequestHandlerTest, AnErrorPageCountsAsAReply) {
    server->setFault("/commonserver/service/loaddata.php", standin::Fault::Error500);
    handler()->loadData("fb1");
    ASSERT_TRUE(pumpUntil([&] { return !data.empty(); }));
    EXPECT_TRUE(data[0].loaded);
    // The HTTP status is not turned into a failure, so a listener has to cope with text that is
    // not a save.
    EXPECT_NE(data[0].text.find("<html>"), std::string::npos);
}

TEST_F(RequestHandlerTest, ARequestEndsWithinItsOverallTimeLimit) {
    auto limits = social_test::quickLimits();
    // The limit spans the whole request including retries. The server never answers, so the first
    // try uses up the 400 ms and the failure is reported without a second one; the 3 s bound
    // leaves slack for a slow machine.
    limits.requestTimeoutMs = 400;
    handler()->setLimits(limits);
    server->setFault("/commonserver/service/loaddata.php", standin::Fault::Silent);
    const auto start = std::chrono::steady_clock::now();
    handler()->loadData("fb1");
    ASSERT_TRUE(pumpUntil([&] { return !data.empty(); }, 5.0));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_FALSE(data[0].loaded);
    EXPECT_EQ(server->receivedCount("/commonserver/service/loaddata.php"), 1u);  // no time left for a second try
}

TEST_F(RequestHandlerTest, StopAbortsAndJoinsEveryRequestThread) {
    server->setFault("/commonserver/service/loaddata.php", standin::Fault::Silent);
    server->setFault("/commonserver/service/savedata.php", standin::Fault::Silent);
    handler()->loadData("fb1");
    handler()->saveData("fb1", "text");
    // Waits until the server has both requests, so that stop meets two threads blocked on a reply
    // rather than threads that have not connected yet.
    ASSERT_TRUE(pumpUntil([&] {
        return server->receivedCount("/commonserver/service/savedata.php") == 1 &&
               server->receivedCount("/commonserver/service/loaddata.php") == 1;
    }));
    EXPECT_EQ(handler()->getThreadCount(), 2u);
    const auto start = std::chrono::steady_clock::now();
    // Must interrupt the transfers, not wait for them: the server stays silent, so a plain join
    // would last until the time limit.
    handler()->stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(handler()->getThreadCount(), 0u);
    pumpFor(0.2);
    EXPECT_TRUE(data.empty());  // dropped, not delivered late
}

// The server decodes the form and checks the verify value over the text it
// decoded: a document with "&" and "=" arrives whole and is accepted.
TEST_F(RequestHandlerTest, SavesArriveWholeAndVerified) {
    // Sent unescaped, the "&" would end the form field early and "%26" would be decoded into
    // another "&"; the text survives only if it is encoded exactly once.
    const std::string doc = R"({"dv":1,"data":{"name":"a&b=c %26"}})";
    handler()->saveData("fb1", doc);
    // The save must be over before the scores are sent, since got[0] below is taken to be the
    // save.
    ASSERT_TRUE(pumpUntil([&] { return handler()->getThreadCount() == 0; }));
    handler()->saveScores("fb1", R"({"3":120})");
    ASSERT_TRUE(pumpUntil([&] { return handler()->getThreadCount() == 0; }));
    EXPECT_EQ(readFile(state("saves/fb1")), doc);
    EXPECT_NE(readFile(state("scores.json")).find(R"("fb1":{"3":120})"), std::string::npos);
    const auto got = server->received();
    ASSERT_EQ(got.size(), 2u);
    // The verify value is the MD5 of document, game, id and application key joined by "#", taken
    // over the plain document and not its encoded form.
    EXPECT_EQ(got[0].fields.find("verify")->second,
              md5(doc + "#" + handler()->getGame() + "#fb1#" + social_test::APP_KEY));
}

TEST_F(RequestHandlerTest, AWrongApplicationKeyIsRefusedByTheServer) {
    handler()->init("", "not-the-key", "");
    handler()->saveData("fb1", "text");
    ASSERT_TRUE(pumpUntil([&] { return handler()->getThreadCount() == 0; }));
    EXPECT_EQ(server->receivedCount("/commonserver/service/savedata.php"), 1u);
    EXPECT_EQ(readFile(state("saves/fb1")), "");
}

TEST_F(RequestHandlerTest, InitWithAnEmptyAddressKeepsTheBaseAddress) {
    handler()->init("", social_test::APP_KEY, "");
    EXPECT_EQ(handler()->getBaseUrl(), commonService());
    // After the reset there is no earlier address to keep, so the same empty argument now leads to
    // the default one.
    handler()->resetForTests();
    handler()->init("", "k", "");
    EXPECT_EQ(handler()->getBaseUrl(), RequestHandler::DEFAULT_BASE_URL);
}

}  // namespace

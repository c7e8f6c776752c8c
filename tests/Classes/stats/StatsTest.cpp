#include "stats/Stats.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/StatsFixture.h"
#include "engine/base/Clock.h"
#include "stats/EventStore.h"

namespace {

using List = std::vector<std::string>;
using J = eng::DesktopJniBackend;

class StatsTest : public statstest::StatsFixture {
protected:
    // Reads the lists as the next run would find them.
    static List cached() { return EventStore().getEventsCached(); }
    static List toSend() { return EventStore().getEventsToSend(); }

    // Keeps the sender from taking bodies off the list while a test looks.
    void holdSender() {
        EventProcessor::Timing timing = quickTiming();
        timing.idleWaitMs = timing.retryWaitMs = timing.maxRetryWaitMs = 60'000;
        EventProcessor::getInstance()->setTiming(timing);
        post.script(std::vector<statstest::PostResult>(100, statstest::PostResult::Failed));
    }
};

TEST_F(StatsTest, ReportsBeforeInitAreDropped) {
    Stats::getInstance()->login();
    Stats::getInstance()->onPause();
    Stats::getInstance()->setAdID("ad");
    EXPECT_FALSE(Stats::getInstance()->isInitialised());
    EXPECT_TRUE(cached().empty());
    EXPECT_TRUE(toSend().empty());
}

TEST_F(StatsTest, InitAsksTheJavaSideForItsFacts) {
    holdSender();
    startStats();
    for (const char* method : {"getUUID", "getPackageName", "getDeviceInfo", "getVersionCode", "getVersionName",
                               "getAdid", "checkReferrerAfterInit"}) {
        EXPECT_EQ(java.countCalls(J::STATISTICS_UTIL, method), 1u) << method;
    }
    EXPECT_TRUE(java.hasNative(J::STATISTICS_UTIL, "onFetchAdid"));
    EXPECT_TRUE(Stats::getInstance()->isInitialised());
    startStats();  // a second init changes nothing
    EXPECT_EQ(java.countCalls(J::STATISTICS_UTIL, "getUUID"), 1u);
}

TEST_F(StatsTest, ReportsWaitForTheAdvertisingIdThenLeaveAsOneBatch) {
    holdSender();
    startStats();
    Stats::getInstance()->login();
    EXPECT_TRUE(java.fireUpdateChannel("referrer"));  // the Java side's channel, before the id
    EXPECT_EQ(cached().size(), 2u);
    EXPECT_TRUE(toSend().empty());

    java.setAdvertisingId("ad-77");
    EXPECT_TRUE(java.fireFetchAdid());
    Stats::getInstance()->stage(4, 1, 1, 1, 30);
    EXPECT_TRUE(cached().empty());
    const List bodies = toSend();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(methods(bodies[0]), (List{"login", "updateChannel", "stage_new"}));
    JSONNode batch = parse(bodies[0]);
    EXPECT_EQ(batch.find("adid")->as_string(), "ad-77");
    EXPECT_EQ(batch.find("uuid")->as_string(), "uuid-42");
    EXPECT_EQ(batch.find("version_code")->as_int(), 7);
}

TEST_F(StatsTest, OnlineChannelsGoOutAsTheirOwnKind) {
    holdSender();
    startStats(true);
    Stats::getInstance()->updateChannel("web");
    EXPECT_EQ(cached(), List{R"({"method":"updateChannelOnline","channel":"web"})"});
}

TEST_F(StatsTest, PauseAndExitReportTheSecondsSinceTheResume) {
    holdSender();
    eng::ManualClockScope clock(5'000'000);
    startStats();
    Stats::getInstance()->onPause();
    eng::Clock::advanceMillis(2'999);
    EXPECT_TRUE(java.fireStatisticsExit());
    Stats::getInstance()->onResume();  // batches what is cached, restarts the stretch
    eng::Clock::advanceMillis(61'500);
    Stats::getInstance()->onPause();
    EXPECT_EQ(cached(), List{R"({"method":"apk_time","time":61})"});
    ASSERT_EQ(toSend().size(), 1u);
    JSONNode data = *parse(toSend()[0]).find("data");
    EXPECT_EQ(data.write(), R"([{"method":"apk_time","time":0},{"method":"apk_time","time":2}])");
}

TEST_F(StatsTest, EventsSurviveARestart) {
    holdSender();
    startStats();
    Stats::getInstance()->login();
    Stats::getInstance()->use("battle_stamina", 1, 1);
    restart();  // init of the next run batches what the last one cached
    EXPECT_TRUE(cached().empty());
    ASSERT_EQ(toSend().size(), 1u);
    EXPECT_EQ(methods(toSend()[0]), (List{"login", "item_used_new"}));

    // And a body the last run could not send goes out in the next.
    const std::string body = toSend()[0];
    post.script({});
    EventProcessor::getInstance()->setTiming(quickTiming());
    restart();
    ASSERT_TRUE(post.waitForPosts(1));
    EXPECT_EQ(post.bodies().back(), body);
}

// The Java side reports the advertising id and channels on threads of its
// own while the game reports on the GL thread; nothing is lost or torn.
TEST_F(StatsTest, JavaCallbacksFromOtherThreadsAreSerialised) {
    startStats();
    constexpr int kReports = 40;
    std::thread javaThread([&] {
        for (int i = 0; i < kReports; ++i) {
            java.fireUpdateChannel("channel-" + std::to_string(i));
            if (i == kReports / 2) java.fireFetchAdid();
        }
    });
    for (int i = 0; i < kReports; ++i) Stats::getInstance()->stage(i, 1, 1, 1, i);
    javaThread.join();
    Stats::getInstance()->onResume();  // whatever is still cached becomes a batch
    EXPECT_TRUE(cached().empty());

    // Every report reached the server (or waits to), in one piece.
    EventProcessor::getInstance()->stop();
    std::vector<std::string> all = post.bodies();
    for (const auto& b : toSend()) all.push_back(b);
    int stages = 0, channels = 0;
    for (const auto& body : all) {
        for (const auto& m : methods(body)) {
            stages += m == "stage_new";
            channels += m == "updateChannel";
        }
    }
    EXPECT_EQ(stages, kReports);
    EXPECT_EQ(channels, kReports);
}

}  // namespace

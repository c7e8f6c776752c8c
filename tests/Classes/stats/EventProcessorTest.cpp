/*
 * Checks the sender's order, retries, parking and stopping without a network: the fixture's post
 * object plays the server, answers as scripted and records each body with its time. A test sets
 * the timing and the script, fills the store and only then starts the sender. It waits for a
 * number of posts and stops the sender before reading the store's lists, so that they no longer
 * change underneath it.
 */
#include "stats/EventProcessor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/StatsFixture.h"
#include "stats/EventStore.h"

namespace {

using statstest::PostResult;
using List = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

class EventProcessorTest : public statstest::StatsFixture {
protected:
    void start() { EventProcessor::getInstance()->init(&store, URL); }
    // Stops the sender and answers how long that took.
    static std::chrono::milliseconds stopTime() {
        const auto begin = Clock::now();
        EventProcessor::getInstance()->stop();
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - begin);
    }
    // Also runs when an ASSERT has left the test early. The sender was given a pointer to store,
    // so it has to stop before that member is destroyed.
    void TearDown() override {
        EventProcessor::getInstance()->stop();
        StatsFixture::TearDown();
    }

    EventStore store;
};

TEST_F(EventProcessorTest, BodiesGoOutInOrderOneAfterAnotherWithoutAPause) {
    EventProcessor::Timing timing = quickTiming();
    timing.idleWaitMs = timing.retryWaitMs = timing.maxRetryWaitMs = 60'000;  // any pause would hang the test
    EventProcessor::getInstance()->setTiming(timing);
    for (const char* body : {"first", "second", "first"}) store.addEventToSend(body);
    start();
    ASSERT_TRUE(post.waitForPosts(3));
    // Far below the 60 s waits set above, so stop has to cut a wait short rather than sit it out.
    EXPECT_LT(stopTime().count(), 5000);
    EXPECT_EQ(post.bodies(), (List{"first", "second", "first"}));  // the equal body is sent again, not dropped
    EXPECT_TRUE(store.getEventsToSend().empty());
}

TEST_F(EventProcessorTest, ARefusedBodyIsRetriedWithBackOffThenParked) {
    EventProcessor::Timing timing = quickTiming();
    // The wait doubles from 20 to 40 ms; the next would be 80 and is held at 50. Four tries have
    // three waits between them.
    timing.retryWaitMs = 20;
    timing.maxRetryWaitMs = 50;
    timing.maxTries = 4;
    EventProcessor::getInstance()->setTiming(timing);
    post.refuseAlways("bad");
    store.addEventToSend("bad");
    store.addEventToSend("good");
    start();
    // Four posts of the refused body and one of the good body.
    ASSERT_TRUE(post.waitForPosts(5));
    EventProcessor::getInstance()->stop();

    const List bodies = post.bodies();
    ASSERT_GE(bodies.size(), 5u);
    EXPECT_EQ(List(bodies.begin(), bodies.begin() + 5), (List{"bad", "bad", "bad", "bad", "good"}));
    // Waits of 20, 40 and then 50 ms (the longest) between the tries.
    const auto times = post.times();
    // Only lower bounds are checked, since a busy machine can stretch a wait.
    const long least[] = {20, 40, 50};
    for (int i = 0; i < 3; ++i) {
        const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(times[i + 1] - times[i]).count();
        EXPECT_GE(gap, least[i]) << "wait " << i;
    }
    // The fourth refusal parks it at once: the good body follows without a wait.
    EXPECT_EQ(store.getEventsParked(), List{"bad"});
    EXPECT_TRUE(store.getEventsToSend().empty());
}

TEST_F(EventProcessorTest, TroubleOnTheWayIsRetriedButNeverParks) {
    // Five failures and then an accepted post make six posts of the same body. Unlike a refusal, a
    // failure does not count towards parking.
    post.script({PostResult::Failed, PostResult::Failed, PostResult::Failed, PostResult::Failed, PostResult::Failed,
                 PostResult::Accepted});
    store.addEventToSend("body");
    start();
    ASSERT_TRUE(post.waitForPosts(6));
    EventProcessor::getInstance()->stop();
    EXPECT_EQ(post.bodies(), List(6, "body"));
    EXPECT_TRUE(store.getEventsParked().empty());
    EXPECT_TRUE(store.getEventsToSend().empty());
}

TEST_F(EventProcessorTest, StopEndsTheWaitAtOnce) {
    EventProcessor::Timing timing = quickTiming();
    // The store is empty, so the sender goes into this wait, and stop has to wake it.
    timing.idleWaitMs = 60'000;
    EventProcessor::getInstance()->setTiming(timing);
    start();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let it reach the wait
    EXPECT_TRUE(EventProcessor::getInstance()->isRunning());
    EXPECT_LT(stopTime().count(), 5000);
    EXPECT_FALSE(EventProcessor::getInstance()->isRunning());
    EventProcessor::getInstance()->stop();  // twice is fine
}

TEST_F(EventProcessorTest, StopEndsAPostInFlightAndKeepsItsBody) {
    post.holdUntilStopped();
    store.addEventToSend("in flight");
    start();
    // The post has to be under way before the stop, or the test would only show a sender that
    // never began.
    ASSERT_TRUE(post.waitForPosts(1));
    EXPECT_LT(stopTime().count(), 5000);
    // A body leaves the list when it is accepted or parked; a post cut off by stop is neither.
    EXPECT_EQ(store.getEventsToSend(), List{"in flight"});
    EXPECT_TRUE(store.getEventsParked().empty());
}

}  // namespace

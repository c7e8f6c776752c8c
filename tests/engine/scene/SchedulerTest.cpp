/*
 * Checks when and in what order the scheduler calls back, by letting callbacks append letters or
 * bump counters and comparing the result after hand-fed steps of dt. Most tests drive a bare
 * scheduler with plain addresses as targets. Together they fix the shape of a pass: updates by
 * priority, then timers, then functions queued for the main thread, with removals and pauses felt
 * within the pass and additions from the next one. The last test goes through a headless app to
 * see the time scale reach updates, timers and actions alike.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/testkit/HeadlessApp.h"
#include "SceneTestUtil.h"

using namespace eng;
using namespace scenetest;

namespace {

// A scheduler of its own: these rules need no director.
class SchedulerFixture : public ::testing::Test {
protected:
    // The fixture keeps the reference that new leaves it and gives it back in TearDown. Callbacks
    // capture locals of the test body by reference, and those are gone by then, so releasing the
    // scheduler must not run any callback.
    void SetUp() override { s = new Scheduler(); }
    void TearDown() override { s->release(); }
    Scheduler* s = nullptr;
    // The values are not read; the four need distinct addresses, because the scheduler tells
    // targets apart by pointer.
    int t1 = 0, t2 = 0, t3 = 0, t4 = 0;  // addresses used as targets
};

}  // namespace

TEST_F(SchedulerFixture, UpdatesRunByPriorityThenSchedulingOrder) {
    // In the "mixed" row d (-1) comes first, then b (0), then a and c, which share priority 1 and
    // keep the order they were scheduled in: "dbac".
    struct Case {
        const char* label;
        std::vector<std::pair<char, int>> schedules;  // name, priority
        const char* expected;
    } cases[] = {
        {"equal priority keeps order", {{'a', 0}, {'b', 0}, {'c', 0}}, "abc"},
        {"ascending priority first", {{'a', 5}, {'b', -5}, {'c', 0}}, "bca"},
        {"mixed", {{'a', 1}, {'b', 0}, {'c', 1}, {'d', -1}}, "dbac"},
    };
    // Sized for the longest row; a row with more than four schedules needs a larger array.
    int targets[4];
    for (const auto& c : cases) {
        // A new scheduler for each row, because the rows reuse the same target addresses and would
        // otherwise replace or inherit one another's updates.
        Scheduler* sched = new Scheduler();
        std::string order;
        for (size_t i = 0; i < c.schedules.size(); ++i) {
            char name = c.schedules[i].first;
            // The name is captured by value since it ends with this loop iteration, while order is
            // still alive when update runs the callbacks.
            sched->scheduleUpdate(&targets[i], c.schedules[i].second, false, [&order, name](float) { order += name; });
        }
        sched->update(0.1f);
        EXPECT_EQ(order, c.expected) << c.label;
        sched->release();
    }
}

// A target holds one update at a time. The second call for t1 drops the old callback and also
// gives up its place, hence "bA" and not "Ab" or "abA".
TEST_F(SchedulerFixture, ReschedulingAnUpdateReplacesIt) {
    std::string order;
    s->scheduleUpdate(&t1, 0, false, [&](float) { order += 'a'; });
    s->scheduleUpdate(&t2, 0, false, [&](float) { order += 'b'; });
    s->scheduleUpdate(&t1, 0, false, [&](float) { order += 'A'; });  // replaces a, now after b
    s->update(0.1f);
    EXPECT_EQ(order, "bA");
}

// The repeat field counts the firings after the first, so 2 means three in all. Without a delay
// the first firing waits one interval; with one, the delay takes the place of that wait. A delay
// of 0.1 and an interval of 0.2 at 60 frames a second therefore fire on frame 6, then 12 frames
// later on 18, then on 30.
struct TimerCase {
    const char* label;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<int> expectedFrames;  // 1-based frames (dt 1/60) in which it fires, over 30 frames
};

TEST_F(SchedulerFixture, TimerFiringFrames) {
    const float dt = 1.f / 60.f;
    const TimerCase cases[] = {
        {"every frame, 3 times", 0.f, 2, 0.f, {1, 2, 3}},
        {"interval 0.1 forever", 0.1f, REPEAT_FOREVER, 0.f, {6, 12, 18, 24, 30}},
        {"interval 0.1, repeat 1", 0.1f, 1, 0.f, {6, 12}},
        {"once after 0.25", 0.f, 0, 0.25f, {15}},
        {"delay 0.1 then every 0.2", 0.2f, 2, 0.1f, {6, 18, 30}},
        {"delay 0.05 then every frame twice", 0.f, 2, 0.05f, {3, 4, 5}},
        {"interval 0.5 fires on the 30th frame", 0.5f, REPEAT_FOREVER, 0.f, {30}},
    };
    for (const auto& c : cases) {
        Scheduler* sched = new Scheduler();
        std::vector<int> fired;
        int frame = 0;
        // The callback reads frame by reference, so it records the value the loop below has
        // reached; that is why frame is declared outside the loop.
        sched->schedule([&](float) { fired.push_back(frame); }, &t1, c.interval, c.repeat, c.delay, false, "k");
        for (frame = 1; frame <= 30; ++frame) sched->update(dt);
        EXPECT_EQ(fired, c.expectedFrames) << c.label;
        sched->release();
    }
}

TEST_F(SchedulerFixture, RepeatCountEndsTimerAndUnschedulesIt) {
    int n = 0;
    s->schedule([&](float) { ++n; }, &t1, 0.f, 3, 0.f, false, "k");
    // Ten updates outlast the four firings, so a timer that failed to stop would show in the
    // count.
    for (int i = 0; i < 10; ++i) s->update(0.01f);
    EXPECT_EQ(n, 4);  // first firing plus three repeats
    EXPECT_FALSE(s->isScheduled("k", &t1));
}

TEST_F(SchedulerFixture, SixtyFramesOfASixtiethReachOneSecond) {
    // float(1/60) summed 60 times lands just off 1.0; the epsilon rule must
    // still fire on frame 60, not 61.
    int firedAt = 0, frame = 0;
    // Interval and repeat of 0 with a delay of 1 make a single shot. The loop goes one frame too
    // far so that a late firing shows as 61 and a missing one as 0.
    s->schedule([&](float) { firedAt = frame; }, &t1, 0.f, 0, 1.f, false, "once");
    for (frame = 1; frame <= 61; ++frame) s->update(1.f / 60.f);
    EXPECT_EQ(firedAt, 60);
}

TEST_F(SchedulerFixture, LargeStepCatchesUpIntervals) {
    int n = 0;
    s->schedule([&](float) { ++n; }, &t1, 0.1f, REPEAT_FOREVER, 0.f, false, "k");
    s->update(0.35f);
    EXPECT_EQ(n, 3);
    s->update(0.05f);
    EXPECT_EQ(n, 4);
}

// The time already counted survives the change of interval. After 0.05 + 0.1 + 0.06 = 0.21 the new
// 0.2 is reached; had the second call restarted the clock, 0.16 would not be enough and n would
// stay 0.
TEST_F(SchedulerFixture, SchedulingSameKeyChangesIntervalAndKeepsRunning) {
    int n = 0, m = 0;
    s->schedule([&](float) { ++n; }, &t1, 0.1f, REPEAT_FOREVER, 0.f, false, "k");
    s->update(0.05f);
    s->schedule([&](float) { ++m; }, &t1, 0.2f, REPEAT_FOREVER, 0.f, false, "k");
    s->update(0.1f);  // 0.15 elapsed, below the new interval
    EXPECT_EQ(n, 0);
    s->update(0.06f);
    EXPECT_EQ(n, 1);  // the first callback is kept
    EXPECT_EQ(m, 0);
}

TEST_F(SchedulerFixture, AddedDuringUpdateRunFromNextPass) {
    std::string order;
    s->scheduleUpdate(&t1, 0, false, [&](float) {
        order += 'a';
        // The callback runs on each pass, so both additions are guarded; otherwise the second pass
        // would schedule them again.
        if (!s->hasUpdate(&t2)) s->scheduleUpdate(&t2, -10, false, [&](float) { order += 'b'; });
        if (!s->isScheduled("late", &t3))
            s->schedule([&](float) { order += 't'; }, &t3, 0.f, REPEAT_FOREVER, 0.f, false, "late");
    });
    s->update(0.1f);
    EXPECT_EQ(order, "a");
    order.clear();
    s->update(0.1f);
    EXPECT_EQ(order, "bat");  // b sorted by its priority once it joined
}

// The update of t1 runs first and removes one update and one timer that are still due in this
// pass. The u timer is there to show that the pass goes on past the removed entries.
TEST_F(SchedulerFixture, RemovedDuringUpdateDoNotRunLaterInSamePass) {
    std::string order;
    s->scheduleUpdate(&t1, 0, false, [&](float) {
        order += 'a';
        s->unscheduleUpdate(&t2);
        s->unschedule("t", &t3);
    });
    s->scheduleUpdate(&t2, 1, false, [&](float) { order += 'b'; });
    s->schedule([&](float) { order += 't'; }, &t3, 0.f, REPEAT_FOREVER, 0.f, false, "t");
    s->schedule([&](float) { order += 'u'; }, &t4, 0.f, REPEAT_FOREVER, 0.f, false, "u");
    s->update(0.1f);
    EXPECT_EQ(order, "au");
    EXPECT_FALSE(s->hasUpdate(&t2));
    EXPECT_FALSE(s->isScheduled("t", &t3));
}

// A pause or resume takes effect at once, also inside a pass for what comes
// later in it, and holds for every pass after it.
TEST_F(SchedulerFixture, PauseAndResumeDuringAPassHoldFromTheNextEntry) {
    std::string order;
    int pass = 0;
    s->scheduleUpdate(&t1, 0, false, [&](float) {
        order += 'a';
        // Pausing t2 silences its update and its timer together, which is why both b and t are
        // absent from the first pass.
        if (pass == 1) s->pauseTarget(&t2);
        if (pass == 2) s->resumeTarget(&t2);
    });
    s->scheduleUpdate(&t2, 1, false, [&](float) { order += 'b'; });
    s->scheduleUpdate(&t3, 2, false, [&](float) { order += 'c'; });
    s->schedule([&](float) { order += 't'; }, &t2, 0.f, REPEAT_FOREVER, 0.f, false, "t");
    // Counts passes from 1, matching the numbers the callback of t1 tests, and empties the record
    // so that each result covers one pass.
    auto run = [&] {
        ++pass;
        order.clear();
        s->update(0.1f);
        return order;
    };
    EXPECT_EQ(run(), "ac") << "paused by the first update, t2 sat out the rest of the pass";
    EXPECT_EQ(run(), "abct") << "resumed by the first update, t2 ran later in the same pass";
    s->pauseTarget(&t3);
    EXPECT_EQ(run(), "abt");
    EXPECT_EQ(run(), "abt");
    s->resumeTarget(&t3);
    EXPECT_EQ(run(), "abct");
    // Makes the scheduler forget t3, so that the paused flag in the next call counts again; for a
    // target it already knows, the flag is ignored.
    s->unscheduleAll();
    s->scheduleUpdate(&t3, 0, true, [&](float) { order += 'c'; });  // a new target, paused
    EXPECT_EQ(run(), "");
    s->resumeTarget(&t3);
    EXPECT_EQ(run(), "c");
}

// The first timer removes itself and the one behind it while it is running. As b would have been
// next in the same pass, its 0 shows the removal works at once, and the second update shows that a
// does not return.
TEST_F(SchedulerFixture, TimerMayUnscheduleItselfAndEverything) {
    int a = 0, b = 0;
    s->schedule(
        [&](float) {
            ++a;
            s->unscheduleAll();
        },
        &t1, 0.f, REPEAT_FOREVER, 0.f, false, "a");
    s->schedule([&](float) { ++b; }, &t2, 0.f, REPEAT_FOREVER, 0.f, false, "b");
    s->update(0.1f);
    s->update(0.1f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(SchedulerFixture, PausedTargetKeepsItsTimeAndWaits) {
    int n = 0, u = 0;
    s->schedule([&](float) { ++n; }, &t1, 0.1f, REPEAT_FOREVER, 0.f, false, "k");
    s->scheduleUpdate(&t1, 0, false, [&](float) { ++u; });
    s->update(0.06f);
    s->pauseTarget(&t1);
    EXPECT_TRUE(s->isTargetPaused(&t1));
    // One second passes here, enough for ten firings if a paused timer went on counting. After the
    // resume it stands at 0.06 + 0.03 = 0.09, and the last 0.02 takes it past 0.1.
    for (int i = 0; i < 10; ++i) s->update(0.1f);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(u, 1);
    s->resumeTarget(&t1);
    s->update(0.03f);
    EXPECT_EQ(n, 0);  // paused time did not count: 0.09 so far
    s->update(0.02f);
    EXPECT_EQ(n, 1);
}

TEST_F(SchedulerFixture, PausedFlagAppliesOnlyToNewTargets) {
    int a = 0, b = 0;
    s->scheduleUpdate(&t1, 0, true, [&](float) { ++a; });  // new target: paused
    s->update(0.1f);
    EXPECT_EQ(a, 0);
    EXPECT_TRUE(s->isTargetPaused(&t1));
    s->resumeTarget(&t1);
    s->schedule([&](float) { ++b; }, &t1, 0.f, REPEAT_FOREVER, 0.f, true, "k");  // known target: stays running
    s->update(0.1f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    // A pause given in advance outweighs the false passed with the first schedule. If it did not,
    // a would end at 3.
    s->pauseTarget(&t2);  // paused before it has anything
    s->scheduleUpdate(&t2, 0, false, [&](float) { ++a; });
    s->update(0.1f);
    EXPECT_EQ(a, 2);  // only t1's update ran
}

TEST_F(SchedulerFixture, MainThreadFunctionsRunAfterTimersFromAnyThread) {
    std::string order;
    s->scheduleUpdate(&t1, 0, false, [&](float) { order += 'u'; });
    s->schedule([&](float) { order += 't'; }, &t2, 0.f, REPEAT_FOREVER, 0.f, false, "k");
    // Joining before the update makes sure the function is queued in time. It is called from the
    // update on the test's own thread, so order needs no lock.
    std::thread worker([&] { s->performFunctionInMainThread([&] { order += 'f'; }); });
    worker.join();
    s->update(0.1f);
    EXPECT_EQ(order, "utf");
    s->update(0.1f);
    EXPECT_EQ(order, "utfut");  // ran once
}

// The refused schedules share n with the accepted one, so the total of 2 also shows that none of
// them ran. That one has a repeat of 1 and fires once in each of the two updates, the step with
// negative dt included.
TEST_F(SchedulerFixture, BadArgumentsAreRefusedOrClamped) {
    int n = 0;
    s->schedule(nullptr, &t1, 0.f, 0, 0.f, false, "k");
    s->schedule([&](float) { ++n; }, nullptr, 0.f, 0, 0.f, false, "k");
    s->schedule([&](float) { ++n; }, &t1, 0.f, 0, 0.f, false, "");
    EXPECT_FALSE(s->isScheduled("k", &t1));
    s->schedule([&](float) { ++n; }, &t1, -1.f, 1, -5.f, false, "neg");  // treated as 0
    s->update(-1.f);  // negative dt counts as 0
    s->update(0.01f);
    EXPECT_EQ(n, 2);
}

// --- time scale through the director ---------------------------------------

TEST(SchedulerTimeScale, ScalesUpdatesTimersAndActions) {
    struct Case {
        float scale;
        int framesToFire;  // frames of 1/60 until a 0.5 s timer fires (0 = never within 120)
        float movedAfter30;
    } cases[] = {{1.f, 30, 30.f}, {2.f, 15, 60.f}, {0.f, 0, 0.f}, {0.5f, 60, 15.f}};
    for (const auto& c : cases) {
        testkit::HeadlessApp app;
        Scene* scene = Scene::create();
        UpdateNode* n = UpdateNode::create();
        scene->addChild(n);
        app.runScene(scene);
        Director::getInstance()->getScheduler()->setTimeScale(c.scale);
        // The total is compared as a difference, so it does not matter what the clock shows when
        // the scene starts.
        double startTime = Director::getInstance()->getTotalTime();
        int firedAt = 0, frame = 0;
        n->scheduleOnce([&](float) { firedAt = frame; }, 0.5f, "t");
        n->scheduleUpdate();
        n->runAction(MoveBy::create(10.f, Vec2(600, 0)));  // 60 units per second
        for (frame = 1; frame <= 30; ++frame) app.step(1);
        EXPECT_NEAR(n->getPositionX(), c.movedAfter30, 1e-3) << "scale " << c.scale;
        EXPECT_NEAR(n->total, 30.0 / 60.0 * c.scale, 1e-5) << "scale " << c.scale;
        EXPECT_NEAR(Director::getInstance()->getTotalTime() - startTime, 30.0 / 60.0 * c.scale, 1e-5);
        // Goes on from frame 31 up to 120, long enough for the half-speed timer. At scale 0
        // firedAt keeps its initial 0, which is the value the table uses for never.
        for (; frame <= 120; ++frame) app.step(1);
        EXPECT_EQ(firedAt, c.framesToFire) << "scale " << c.scale;
        if (c.scale == 0.f) {
            EXPECT_EQ(n->updates, 120);  // updates still run, with dt 0
        }
    }
}

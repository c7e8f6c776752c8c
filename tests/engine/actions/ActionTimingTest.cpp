// Which frame an action steps first and completes on, and how time scale,
// pause and Speed change that.
#include <algorithm>
#include <cmath>
#include <functional>

#include "ActionTestSupport.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"

using namespace eng;
using actiontest::ActionFixture;
using actiontest::kFrame;
using actiontest::Probe;

namespace {

struct CompletionCase {
    const char* name;
    std::function<Action*()> make;
    float dt;
    int frames;  // frame (counted from the run) in which the action completes
};

FiniteTimeAction* delay(float d) { return DelayTime::create(d); }
FiniteTimeAction* move(float d) { return MoveBy::create(d, Vec2(10.f, 0.f)); }

const CompletionCase kCompletion[] = {
    {"move 1 s", [] { return move(1.f); }, kFrame, 60},
    {"move 1 s at 30 fps", [] { return move(1.f); }, 1.f / 30.f, 30},
    {"move 0.5 s", [] { return move(0.5f); }, kFrame, 30},
    {"zero-length delay", [] { return delay(0.f); }, kFrame, 1},
    {"zero-length move", [] { return move(0.f); }, kFrame, 1},
    {"call", [] { return CallFunc::create([] {}); }, kFrame, 1},
    {"place", [] { return Place::create(Vec2(1.f, 2.f)); }, kFrame, 1},
    {"empty sequence", [] { return Sequence::create(std::vector<FiniteTimeAction*>{}); }, kFrame, 1},
    {"sequence of two 0.5 s moves", [] { return Sequence::create({move(0.5f), move(0.5f)}); }, kFrame, 60},
    {"sequence of three 1/3 s delays",
     [] { return Sequence::create({delay(1.f / 3.f), delay(1.f / 3.f), delay(1.f / 3.f)}); }, kFrame, 60},
    {"sequence of sixty one-frame delays",
     [] {
         std::vector<FiniteTimeAction*> v;
         for (int i = 0; i < 60; ++i) v.push_back(delay(kFrame));
         return Sequence::create(v);
     },
     kFrame, 60},
    {"spawn of 1 s and 0.5 s", [] { return Spawn::create({move(1.f), delay(0.5f)}); }, kFrame, 60},
    {"repeat 4 x 0.25 s", [] { return Repeat::create(move(0.25f), 4); }, kFrame, 60},
    {"repeat 0 times", [] { return Repeat::create(move(0.25f), 0); }, kFrame, 1},
    {"speed 2 on 1 s", [] { return Speed::create(MoveBy::create(1.f, Vec2(1.f, 0.f)), 2.f); }, kFrame, 30},
    {"speed 0.5 on 1 s", [] { return Speed::create(MoveBy::create(1.f, Vec2(1.f, 0.f)), 0.5f); }, kFrame, 120},
    {"ease in-out on 1 s", [] { return EaseInOut::create(MoveBy::create(1.f, Vec2(1.f, 0.f)), 2.f); }, kFrame, 60},
    // Sums of 0.1f land just above or below the decimal; the epsilon rule
    // makes both count as reached.
    {"0.3 s at dt 0.1", [] { return delay(0.3f); }, 0.1f, 3},
    {"0.7 s at dt 0.1", [] { return delay(0.7f); }, 0.1f, 7},
    {"1 s at dt 0.1", [] { return delay(1.f); }, 0.1f, 10},
    {"100 s at 60 fps", [] { return delay(100.f); }, kFrame, 6000},
};

}  // namespace

TEST_F(ActionFixture, CompletesOnTheExpectedFrame) {
    for (const CompletionCase& c : kCompletion) {
        SCOPED_TRACE(c.name);
        node->stopAllActions();
        Action* a = c.make();
        ASSERT_NE(a, nullptr);
        node->runAction(a);
        EXPECT_EQ(framesUntilIdle(node, 10000, c.dt), c.frames);
    }
}

TEST_F(ActionFixture, LastUpdateIsExactlyOneAndComesOnce) {
    struct Case {
        const char* name;
        std::function<Action*(Probe*)> wrap;
        size_t updates;
    };
    const Case cases[] = {
        {"plain", [](Probe* p) { return p; }, 60},
        // Reached in frame 30 with the little time the delay overshot.
        {"in a sequence after a delay", [](Probe* p) { return Sequence::create({delay(0.5f), p}); }, 61},
        {"in a spawn with a longer one", [](Probe* p) { return Spawn::create({p, delay(2.f)}); }, 60},
        {"eased", [](Probe* p) { return EaseSineInOut::create(p); }, 60},
        {"sped up", [](Probe* p) { return Speed::create(p, 3.f); }, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->stopAllActions();
        Probe* probe = Probe::create(1.f);
        probe->retain();
        node->runAction(c.wrap(probe));
        app.step(200);
        ASSERT_FALSE(probe->values.empty());
        EXPECT_EQ(probe->values.back(), 1.f);
        EXPECT_EQ(probe->values.size(), c.updates);
        EXPECT_EQ(std::count(probe->values.begin(), probe->values.end(), 1.f), 1);
        EXPECT_EQ(probe->stops, 1);
        EXPECT_LT(probe->values.front(), 0.06f);  // one frame, three with the speed
        probe->release();
    }
}

// Wherever an action is run from, its first step is in a later frame than
// the one it was run in; run between frames, it steps in the very next one.
TEST_F(ActionFixture, FirstStepIsInTheNextFrame) {
    Probe* probe = Probe::create(1.f);
    probe->retain();
    auto runProbe = [&] {
        probe->values.clear();
        probe->frames.clear();
        node->runAction(probe);
    };
    struct Case {
        const char* name;
        std::function<void()> arrange;  // makes runProbe happen in the next frame
        bool betweenFrames;
    };
    const Case cases[] = {
        {"between frames", [&] { runProbe(); }, true},
        {"from a call action", [&] { node->runAction(CallFunc::create(runProbe)); }, false},
        {"from a scheduled timer",
         [&] { node->scheduleOnce([&](float) { runProbe(); }, 0.f, "run"); }, false},
        {"from a key listener",
         [&] {
             auto* l = EventListenerKeyboard::create();
             l->onKeyReleased = [&](KeyCode, Event*) { runProbe(); };
             director()->getEventDispatcher()->addEventListenerWithFixedPriority(l, 1);
             director()->queueKey(KeyCode::KEY_ENTER, false);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->stopAllActions();
        director()->getEventDispatcher()->removeAllEventListeners();
        c.arrange();
        const uint64_t next = frame() + 1;
        app.step(1);
        if (c.betweenFrames) {
            ASSERT_EQ(probe->frames.size(), 1u);
            EXPECT_EQ(probe->frames[0], next);
        } else {
            EXPECT_TRUE(probe->frames.empty()) << "stepped in the frame it was run";
            app.step(1);
            ASSERT_EQ(probe->frames.size(), 1u);
            EXPECT_EQ(probe->frames[0], next + 1);
        }
        // Each step adds that frame's time: the first one is a full frame.
        EXPECT_FLOAT_EQ(probe->values[0], kFrame);
    }
    probe->release();
}

TEST_F(ActionFixture, TimeScaleAndPauseScaleEveryStep) {
    struct Case {
        float scale;
        int frames;  // -1: not done within 300 frames
    };
    const Case cases[] = {{1.f, 60}, {2.f, 30}, {0.5f, 120}, {0.f, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        node->stopAllActions();
        node->setPosition(Vec2::ZERO);
        director()->getScheduler()->setTimeScale(c.scale);
        node->runAction(MoveBy::create(1.f, Vec2(100.f, 0.f)));
        EXPECT_EQ(framesUntilIdle(node, 300), c.frames);
        if (c.frames < 0) {
            EXPECT_EQ(node->getPosition(), Vec2::ZERO) << "moved at time scale 0";
        }
    }
    director()->getScheduler()->setTimeScale(1.f);

    // Pausing the director holds everything; resuming goes on where it was.
    node->stopAllActions();
    node->setPosition(Vec2::ZERO);
    node->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f)));
    app.step(30);
    const Vec2 half = node->getPosition();
    director()->pause();
    app.step(100);
    EXPECT_EQ(node->getPosition(), half);
    director()->resume();
    EXPECT_EQ(framesUntilIdle(node), 30);
    EXPECT_EQ(node->getPosition(), Vec2(60.f, 0.f));
}

TEST_F(ActionFixture, SpeedChangesWhileRunning) {
    auto* speed = Speed::create(MoveBy::create(1.f, Vec2(60.f, 0.f)), 1.f);
    node->runAction(speed);
    app.step(30);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);

    speed->setSpeed(0.f);  // holds still
    app.step(50);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    speed->setSpeed(2.f);  // the remaining half second takes 15 frames
    app.step(1);
    EXPECT_NEAR(node->getPositionX(), 32.f, 1e-3f);
    EXPECT_EQ(framesUntilIdle(node), 14);
    EXPECT_EQ(node->getPosition(), Vec2(60.f, 0.f));

    speed = Speed::create(MoveBy::create(1.f, Vec2(1.f, 0.f)), 1.f);
    speed->setSpeed(std::nanf(""));
    EXPECT_EQ(speed->getSpeed(), 1.f) << "a NaN speed is refused";
}

// A speed action driving a walk that ends in a call which starts the next
// walk from inside the callback: the new walk waits for the next frame.
TEST_F(ActionFixture, CallbackThatRunsTheNextWalk) {
    int walks = 0;
    std::function<void()> walk = [&] {
        ++walks;
        if (walks > 3) return;
        auto* seq = Sequence::create({MoveBy::create(0.25f, Vec2(10.f, 0.f)), CallFunc::create([&] { walk(); })});
        node->runAction(Speed::create(seq, 1.f));
    };
    walk();
    // Each walk takes 15 frames plus the frame its successor waits for.
    app.step(15);
    EXPECT_EQ(walks, 2);
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-4f);
    app.step(1);
    EXPECT_NEAR(node->getPositionX(), 10.f + 10.f / 15.f, 1e-3f);
    app.step(30);
    EXPECT_EQ(walks, 4);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
    app.step(2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

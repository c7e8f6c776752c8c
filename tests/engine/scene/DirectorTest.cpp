/*
 * Steps a Director frame by frame through HeadlessApp and checks what happens in which frame and
 * in which order. Scenes, listeners, callbacks and a test renderer append words to one Journal,
 * and the joined text is compared with the expected sequence. Scene changes and queued input wait
 * for their phase of a step, so a test sets things up, clears the journal, steps and then
 * compares. The Director is a singleton, so the fixture relies on the reset that HeadlessApp makes
 * when it goes away, and a test that installs its own renderer must take it back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scheduler.h"
#include "engine/testkit/HeadlessApp.h"
#include "SceneTestUtil.h"

using namespace eng;
using namespace scenetest;

namespace {

struct JournalRenderer : Renderer {
    explicit JournalRenderer(Journal* j) : journal(j) {}
    void drawNode(Node* node, const AffineTransform&) override { journal->push_back("draw:" + node->getName()); }
    Journal* journal;
};

// Marks the moment when the autorelease pool lets go: its one reference is handed to the pool, so
// the destructor runs when the pool is emptied.
struct DeathProbe : Ref {
    explicit DeathProbe(Journal* j) : journal(j) {}
    ~DeathProbe() override { journal->push_back("drain"); }
    Journal* journal;
};

class DirectorFixture : public ::testing::Test {
protected:
    Director* d = Director::getInstance();
    Journal j;  // outlives the app: its reset exits scenes that write here
    testkit::HeadlessApp app;

    EventListenerTouchOneByOne* touchRecorder(Journal* j, int priority = -1) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [j](Touch*, Event*) {
            j->push_back("input");
            return true;
        };
        l->onTouchEnded = [j](Touch*, Event*) { j->push_back("input-end"); };
        d->getEventDispatcher()->addEventListenerWithFixedPriority(l, priority);
        return l;
    }
};

}  // namespace

TEST_F(DirectorFixture, OneFrameRunsItsPhasesInOrder) {
    JournalRenderer renderer(&j);
    d->setRenderer(&renderer);
    HookScene* old = HookScene::create("old", &j);
    UpdateNode* worker = UpdateNode::create();
    old->addChild(worker);
    app.runScene(old);

    touchRecorder(&j);
    worker->runAction(CallFunc::create([&] { j.push_back("action"); }));
    worker->onUpdate = [&](float) { j.push_back("update"); };
    worker->scheduleUpdate();
    worker->schedule([&](float) { j.push_back("timer"); }, 0.f, "t");
    d->getScheduler()->performFunctionInMainThread([&] { j.push_back("main"); });
    HookScene* next = HookScene::create("new", &j);
    LayerColor* shown = LayerColor::create(Color4B(1, 2, 3, 255));
    shown->setName("layer");
    next->addChild(shown);
    // Only notes the change. The old scene still gets the touch, action, update, timer and
    // main-thread call of this frame, and the swap follows them. The new scene enters and is drawn
    // in the same frame, so draw:layer comes right after new.enterDone.
    d->replaceScene(next);
    d->queueTouchesBegan({{1, Vec2(10, 10)}});
    (new DeathProbe(&j))->autorelease();
    j.clear();

    d->step(1.f / 60.f);
    EXPECT_EQ(join(j),
              "input action update timer main old.exitStart old.exit old.cleanup new.enter new.enterDone draw:layer "
              "drain");
    // The renderer is a local object and the Director outlives the test body, so the pointer must
    // not stay behind.
    d->setRenderer(nullptr);
}

TEST_F(DirectorFixture, InputQueuedDuringAFrameArrivesInTheNext) {
    app.runScene(Scene::create());
    touchRecorder(&j);
    // Main-thread functions run after the input phase, so a touch queued here is too late for the
    // first frame and is handed out in the second.
    d->getScheduler()->performFunctionInMainThread([&] { d->queueTouchesBegan({{3, Vec2(1, 1)}}); });
    app.step(1);
    EXPECT_TRUE(j.empty());
    app.step(1);
    EXPECT_EQ(join(j), "input");
}

TEST_F(DirectorFixture, PauseFreezesGameTimeButNotInputOrDrawing) {
    Scene* scene = Scene::create();
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 255), 10, 10);
    scene->addChild(layer);
    UpdateNode* n = UpdateNode::create();
    scene->addChild(n);
    app.runScene(scene);
    touchRecorder(&j);
    n->scheduleUpdate();
    n->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    app.step(10);
    double t0 = d->getTotalTime();
    float x0 = n->getPositionX();
    int updates0 = n->updates;
    double total0 = n->total;

    d->pause();
    EXPECT_TRUE(d->isPaused());
    app.step(10);
    // Queues the touch and also runs a frame itself, which is why the update count below rises by
    // 11 and not by 10.
    app.touchDown(1, Vec2(5, 5));
    EXPECT_EQ(d->getTotalTime(), t0);
    EXPECT_EQ(n->getPositionX(), x0);
    EXPECT_EQ(n->updates, updates0 + 11);  // called, with dt 0
    EXPECT_EQ(n->total, total0);
    EXPECT_EQ(join(j), "input");
    EXPECT_EQ(app.renderer().getDrawCount(), 1u);

    d->resume();
    app.step(10);
    // MoveBy covers 60 units in one second, so 10 frames of 1/60 s give 10 units. The paused
    // frames are not made up for.
    EXPECT_NEAR(n->getPositionX(), x0 + 10.f, 1e-3);
    EXPECT_NEAR(d->getTotalTime(), t0 + 10.0 / 60.0, 1e-6);
}

TEST_F(DirectorFixture, EndExitsTheSceneAndStopsStepping) {
    app.runScene(HookScene::create("s", &j));
    j.clear();
    // Called between frames, this takes effect at once: the scene has exited by the next line.
    d->end();
    EXPECT_EQ(join(j), "s.exitStart s.exit s.cleanup");
    EXPECT_EQ(d->getRunningScene(), nullptr);
    EXPECT_TRUE(d->isEnded());
    uint64_t frames = d->getTotalFrames();
    app.step(5);
    EXPECT_EQ(d->getTotalFrames(), frames);
    {
        LogCapture logs;
        d->runWithScene(Scene::create());
        EXPECT_TRUE(logs.contains("has ended"));
    }
    d->reset();
    EXPECT_FALSE(d->isEnded());
}

TEST_F(DirectorFixture, EndDuringAStepWaitsUntilAfterDrawing) {
    JournalRenderer renderer(&j);
    d->setRenderer(&renderer);
    HookScene* s = HookScene::create("s", &j);
    UpdateNode* n = UpdateNode::create();
    n->setName("n");
    s->addChild(n);
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 255), 10, 10);
    layer->setName("layer");
    s->addChild(layer);
    app.runScene(s);
    n->onUpdate = [&](float) {
        j.push_back("update");
        // Called in the update phase, so the frame still goes on to draw the layer. Ending at once
        // would tear down the scene while a callback of its own node is running.
        d->end();
    };
    n->scheduleUpdate();
    j.clear();
    app.step(1);
    EXPECT_EQ(join(j), "update draw:layer s.exitStart s.exit s.cleanup");
    EXPECT_EQ(d->getRunningScene(), nullptr);
    d->setRenderer(nullptr);
}

TEST_F(DirectorFixture, ResetDropsEverything) {
    int64_t baseline = Ref::liveCount();
    Scene* s = HookScene::create("s", &j);
    Node* n = Node::create();
    s->addChild(n);
    app.runScene(s);
    n->runAction(RepeatForever::create(MoveBy::create(1.f, Vec2(1, 0))));
    n->schedule([](float) {}, 0.1f, "t");
    touchRecorder(&j);
    d->getEventDispatcher()->addCustomEventListener("x", [](EventCustom*) {});
    d->getScheduler()->setTimeScale(3.f);
    d->pause();
    d->queueKey(KeyCode::KEY_BACK, false);
    // These frames also empty the autorelease pool. After them the scene, action, timer and
    // listeners live on through the engine's own references, so the live count can return to the
    // baseline only if reset drops them all.
    app.step(3);
    j.clear();

    d->reset();
    EXPECT_EQ(join(j), "s.exitStart s.exit s.cleanup");
    EXPECT_EQ(d->getRunningScene(), nullptr);
    EXPECT_EQ(d->getEventDispatcher()->getListenerCount(), 0u);
    EXPECT_EQ(d->getScheduler()->getTimeScale(), 1.f);
    EXPECT_FALSE(d->isPaused());
    EXPECT_EQ(d->getTotalFrames(), 0u);
    EXPECT_EQ(d->getTotalTime(), 0.0);
    EXPECT_EQ(Ref::liveCount(), baseline);
}

TEST_F(DirectorFixture, RunWithSceneEntersOnNextStepAndOnlyOnce) {
    HookScene* s = HookScene::create("s", &j);
    d->runWithScene(s);
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(d->getRunningScene(), nullptr);
    app.step(1);
    EXPECT_EQ(join(j), "s.enter s.enterDone");
    EXPECT_EQ(d->getRunningScene(), s);
    LogCapture logs;
    d->runWithScene(Scene::create());
    EXPECT_TRUE(logs.contains("use replaceScene"));
    d->replaceScene(s);  // already running
    app.step(1);
    EXPECT_EQ(d->getRunningScene(), s);
}

TEST_F(DirectorFixture, LastReplaceOfAFrameWins) {
    app.runScene(HookScene::create("a", &j));
    d->replaceScene(HookScene::create("b", &j));
    d->replaceScene(HookScene::create("c", &j));
    j.clear();
    app.step(1);
    // b leaves no entry at all: the second replaceScene takes its place before it can enter, and a
    // exits just once.
    EXPECT_EQ(join(j), "a.exitStart a.exit a.cleanup c.enter c.enterDone");
    EXPECT_EQ(d->getRunningScene()->getName(), "c");
}

TEST_F(DirectorFixture, MainLoopRunsFixedFrames) {
    app.runScene(Scene::create());
    uint64_t f0 = d->getTotalFrames();
    // The interval is 1/60 s, about 0.0167, and time left over is carried on. 0.01 runs nothing;
    // 0.02 runs one frame and leaves 0.0033; another 0.05 makes 0.0533, which is three frames.
    // Together these are the 4 frames checked below.
    EXPECT_EQ(d->mainLoop(0.01), 0);
    EXPECT_EQ(d->mainLoop(0.01), 1);  // 0.02 accumulated
    EXPECT_EQ(d->mainLoop(0.05), 3);
    EXPECT_EQ(d->getTotalFrames(), f0 + 4);
    EXPECT_EQ(d->mainLoop(10.0), Director::MAX_FRAMES_PER_LOOP);  // backlog dropped
    // Had the backlog of the ten-second call been kept, this short call would run frames at once.
    EXPECT_EQ(d->mainLoop(0.001), 0);
    d->stopAnimation();
    // Time that passes while stopped is not saved up: after the restart, one interval gives one
    // frame and not the 60 more that this second would add.
    EXPECT_EQ(d->mainLoop(1.0), 0);
    d->startAnimation();
    EXPECT_EQ(d->mainLoop(1.0 / 60.0), 1);
    d->setAnimationInterval(0.1);
    EXPECT_EQ(d->mainLoop(0.25), 2);
    LogCapture logs;
    // A loop that subtracts the interval from the accumulated time would make no headway with
    // zero, so the value is refused and 0.1 stays.
    d->setAnimationInterval(0.0);
    EXPECT_EQ(d->getAnimationInterval(), 0.1);
    EXPECT_EQ(d->mainLoop(-1.0), 0);
}

TEST_F(DirectorFixture, BadFrameTimesCountAsZero) {
    app.runScene(Scene::create());
    double t0 = d->getTotalTime();
    d->step(-1.f);
    // NaN compares unequal to everything, so the equality below could not hold if it had been
    // added to the total.
    d->step(std::nanf(""));
    EXPECT_EQ(d->getTotalTime(), t0);
    d->getScheduler()->setTimeScale(-2.f);
    d->step(0.1f);
    EXPECT_EQ(d->getTotalTime(), t0);
}

TEST_F(DirectorFixture, KeysAndTouchesReachListenersWithDesignLocations) {
    app.runScene(Scene::create());
    std::vector<std::string> seen;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode code, Event*) { seen.push_back("key" + std::to_string(int(code))); };
    d->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back("began" + std::to_string(int(t->getLocation().x)));
        return true;
    };
    touches->onTouchMoved = [&](Touch* t, Event*) {
        seen.push_back("moved" + std::to_string(int(t->getDelta().x)));
    };
    touches->onTouchEnded = [&](Touch* t, Event*) {
        seen.push_back("ended" + std::to_string(int(t->getStartLocation().x)));
    };
    d->getEventDispatcher()->addEventListenerWithFixedPriority(touches, 1);
    app.keyRelease(KeyCode::KEY_BACK);
    app.touchDown(0, Vec2(100, 50));
    // The move reports its delta, 130 - 100 = 30. The end reports the start location, so it says
    // 100 although the touch lifts at 130.
    app.touchMove(0, Vec2(130, 50));
    app.touchUp(0, Vec2(130, 50));
    app.touchMove(0, Vec2(1, 1));  // no longer down: dropped
    EXPECT_EQ(seen, (std::vector<std::string>{"key6", "began100", "moved30", "ended100"}));
}

TEST_F(DirectorFixture, WorkStartedInAFrameBeginsInTheNextOne) {
    // Table: where the work is started; timers, updates and actions all take
    // their first step in the frame after, so they stay in step.
    enum class From { BETWEEN_FRAMES, TOUCH_HANDLER, UPDATE };
    for (From from : {From::BETWEEN_FRAMES, From::TOUCH_HANDLER, From::UPDATE}) {
        d->reset();
        d->setOpenGLView(app.view());
        Scene* scene = Scene::create();
        UpdateNode* n = UpdateNode::create();
        UpdateNode* starter = UpdateNode::create();
        scene->addChild(n);
        scene->addChild(starter);
        app.runScene(scene);

        uint64_t startedIn = 0, firstUpdate = 0, timerAt = 0, actionAt = 0;
        auto start = [&] {
            // The count goes up before a frame hands out input and updates. Between frames it
            // therefore names the last frame done, and inside a handler the current one; either
            // way the first step is due in frame startedIn + 1.
            startedIn = d->getTotalFrames();
            n->onUpdate = [&](float) {
                if (!firstUpdate) firstUpdate = d->getTotalFrames();
            };
            n->scheduleUpdate();
            n->scheduleOnce([&](float) { timerAt = d->getTotalFrames(); }, 0.1f, "t");
            n->runAction(Sequence::create(DelayTime::create(0.1f),
                                          CallFunc::create([&] { actionAt = d->getTotalFrames(); })));
        };
        uint64_t expectedStart = 0;
        if (from == From::BETWEEN_FRAMES) {
            start();
            expectedStart = startedIn + 1;
        } else if (from == From::TOUCH_HANDLER) {
            auto* l = EventListenerTouchOneByOne::create();
            l->onTouchBegan = [&](Touch*, Event*) {
                start();
                return false;
            };
            d->getEventDispatcher()->addEventListenerWithFixedPriority(l, 1);
            app.touchDown(0, Vec2(1, 1));
            expectedStart = startedIn + 1;
        } else {
            starter->onUpdate = [&](float) {
                // Without this check, each of the ten later frames would start the work again and
                // move startedIn.
                if (!startedIn) start();
            };
            starter->scheduleUpdate();
            app.step(1);
            expectedStart = startedIn + 1;
        }
        app.step(10);
        int label = static_cast<int>(from);
        EXPECT_EQ(firstUpdate, expectedStart) << "case " << label;
        // The frame expectedStart already counts for 1/60 s, so the sixth step, which completes
        // 0.1 s, comes five frames after it.
        EXPECT_EQ(timerAt, expectedStart + 5) << "case " << label;   // 6 frames of 1/60 s
        EXPECT_EQ(actionAt, expectedStart + 5) << "case " << label;
    }
}

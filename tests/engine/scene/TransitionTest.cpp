/*
 * Drives the director through scene changes in a headless app and checks which lifecycle hooks
 * run, in what order and in which frame. A test queues a change with replaceScene, and the change
 * is applied by the next app.step. Scenes and their children write hooks to the fixture's journal,
 * which a test clears just before the part it wants to check. A slide takes one frame to start and
 * twelve more to finish, so the step counts depend on both kDuration and the 1/60 s frame.
 */
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Transition.h"
#include "engine/testkit/HeadlessApp.h"
#include "SceneTestUtil.h"

using namespace eng;
using namespace scenetest;

namespace {

enum class Kind { NONE, SLIDE_RIGHT, SLIDE_LEFT };

constexpr float kDuration = 0.2f;  // 12 frames of 1/60 s

// With NONE the scene comes back unwrapped, so one test body can cover a plain change and both
// slides.
Scene* wrap(Kind kind, Scene* in) {
    switch (kind) {
        case Kind::NONE: return in;
        case Kind::SLIDE_RIGHT: return TransitionSlideInR::create(kDuration, in);
        case Kind::SLIDE_LEFT: return TransitionSlideInL::create(kDuration, in);
    }
    return in;
}

class TransitionFixture : public ::testing::Test {
protected:
    Director* d = Director::getInstance();
    // Members are destroyed in reverse order, so the journal outlives the app and hooks that run
    // while the app goes down still have somewhere to write.
    Journal j;
    testkit::HeadlessApp app;

    // Scene "A" with child "a", and scene "B" with child "b", each with a
    // drawable layer.
    HookScene* makeScene(const std::string& name) {
        HookScene* s = HookScene::create(name, &j);
        std::string child = name;
        // Shifts the first letter from upper to lower case: 'B' is 66, and 66 - 65 + 97 gives 98,
        // 'b'. The name must therefore start with a capital letter.
        child[0] = static_cast<char>(child[0] - 'A' + 'a');
        s->addChild(HookNode::create(child, &j));
        s->addChild(LayerColor::create(Color4B(0, 0, 0, 255), 10, 10));
        return s;
    }
};

}  // namespace

struct HookCase {
    const char* label;
    Kind kind;
    const char* atStart;  // hooks in the frame that applies the change
    int framesToEnd;      // further frames until the change completes
    const char* atEnd;
};

TEST_F(TransitionFixture, HookOrderTable) {
    // A plain change runs all its hooks in a single frame, hence 0 further frames. A slide splits
    // them: the old scene starts to exit and the new one enters in the first frame, while exit,
    // cleanup and enterDone wait for the last. A parent's hook comes before its child's.
    const HookCase cases[] = {
        {"no transition", Kind::NONE,
         "A.exitStart a.exitStart A.exit a.exit A.cleanup a.cleanup B.enter b.enter B.enterDone b.enterDone", 0, ""},
        {"slide in from the right", Kind::SLIDE_RIGHT, "A.exitStart a.exitStart B.enter b.enter", 12,
         "A.exit a.exit A.cleanup a.cleanup B.enterDone b.enterDone"},
        {"slide in from the left", Kind::SLIDE_LEFT, "A.exitStart a.exitStart B.enter b.enter", 12,
         "A.exit a.exit A.cleanup a.cleanup B.enterDone b.enterDone"},
    };
    for (const auto& c : cases) {
        // Each row starts from a reset director, so the view and the renderer have to be handed
        // over again.
        d->reset();
        d->setOpenGLView(app.view());
        d->setRenderer(&app.renderer());
        HookScene* a = makeScene("A");
        // The test still asks the old scene for its state after the director has dropped it, so it
        // needs a reference of its own.
        a->retain();
        app.runScene(a);
        HookScene* b = makeScene("B");
        b->retain();
        // Drops the hooks from starting scene A, leaving just those of the change.
        j.clear();

        d->replaceScene(wrap(c.kind, b));
        EXPECT_TRUE(j.empty()) << c.label << ": nothing before the next step";
        app.step(1);
        EXPECT_EQ(join(j), c.atStart) << c.label;
        j.clear();
        if (c.framesToEnd > 0) {
            // Stops one frame short: 11 of the 12 frames must log nothing, and the single step
            // below must log the whole ending.
            app.step(c.framesToEnd - 1);
            EXPECT_TRUE(j.empty()) << c.label << ": ended early: " << join(j);
            // Each scene has one drawable layer, so two draws mean both scenes were rendered in
            // that frame.
            EXPECT_EQ(app.renderer().getDrawCount(), 2u) << c.label << ": both scenes show";
            app.step(1);
            EXPECT_EQ(join(j), c.atEnd) << c.label;
        }
        EXPECT_EQ(d->getRunningScene(), b) << c.label;
        EXPECT_FALSE(a->isRunning()) << c.label;
        EXPECT_TRUE(b->isRunning()) << c.label;
        // After a slide the scene must be back at the origin and detached from the transition that
        // carried it, as if it had been run directly.
        EXPECT_EQ(b->getPosition(), Vec2(0, 0)) << c.label;
        EXPECT_EQ(b->getParent(), nullptr) << c.label;
        // The draw count belongs to the latest frame, so one more frame is needed to see the new
        // scene drawn alone.
        app.step(1);
        EXPECT_EQ(app.renderer().getDrawCount(), 1u) << c.label;
        a->release();
        b->release();
    }
}

// Expected x positions halfway through. The in scene starts at twice its halfway value, one window
// width of 1024 to the side, and the out scene leaves the opposite way.
struct SlideCase {
    const char* label;
    Kind kind;
    float inXAtHalf;
    float outXAtHalf;
};

TEST_F(TransitionFixture, SlidesMoveBothScenesAcrossTheWindow) {
    const SlideCase cases[] = {
        {"from the right", Kind::SLIDE_RIGHT, 512.f, -512.f},
        {"from the left", Kind::SLIDE_LEFT, -512.f, 512.f},
    };
    for (const auto& c : cases) {
        d->reset();
        d->setOpenGLView(app.view());
        Scene* a = makeScene("A");
        app.runScene(a);
        Scene* b = makeScene("B");
        d->replaceScene(wrap(c.kind, b));
        app.step(1);  // the transition starts: in scene at the edge
        EXPECT_NEAR(b->getPositionX(), 2 * c.inXAtHalf, 1e-3) << c.label;
        EXPECT_NEAR(a->getPositionX(), 0.f, 1e-3) << c.label;
        // Half the time covers half the width: from the right, the in scene goes from 1024 to 512
        // and the out scene from 0 to -512.
        app.step(6);  // 0.1 s of 0.2 s
        EXPECT_NEAR(b->getPositionX(), c.inXAtHalf, 1e-2) << c.label;
        EXPECT_NEAR(a->getPositionX(), c.outXAtHalf, 1e-2) << c.label;
        // Nodes inside the sliding scene move with it in world space.
        Node* child = b->getChildByName("b");
        EXPECT_NEAR(child->convertToWorldSpace(Vec2(0, 0)).x, c.inXAtHalf, 1e-2) << c.label;
        // The slide ends here. The test holds no reference to the old scene, so from now on it
        // looks at the new one alone.
        app.step(6);
        EXPECT_EQ(d->getRunningScene(), b) << c.label;
        EXPECT_EQ(b->getPosition(), Vec2(0, 0)) << c.label;
    }
}

TEST_F(TransitionFixture, OldSceneActionsAndTimersStop) {
    for (Kind kind : {Kind::NONE, Kind::SLIDE_RIGHT, Kind::SLIDE_LEFT}) {
        d->reset();
        d->setOpenGLView(app.view());
        Scene* a = makeScene("A");
        // Keeps the old scene and its child alive, so that their actions and timers can be
        // inspected after the change.
        a->retain();
        Node* child = a->getChildByName("a");
        app.runScene(a);
        int fired = 0;
        child->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.05f),
                                                                CallFunc::create([&] { ++fired; }))));
        a->schedule([&](float) { ++fired; }, 0.1f, "tick");
        d->replaceScene(wrap(kind, makeScene("B")));
        // Enough for the slowest case: a slide is over after 13 frames.
        app.step(20);
        EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
        EXPECT_FALSE(a->isScheduled("tick"));
        int after = fired;
        // These 30 frames are 0.5 s, in which a surviving action would fire about ten times and a
        // surviving timer about five.
        app.step(30);
        EXPECT_EQ(fired, after);
        a->release();
    }
}

TEST_F(TransitionFixture, InputIsBlockedWhileSliding) {
    Scene* a = makeScene("A");
    app.runScene(a);
    std::vector<std::string> seen;
    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back("began" + std::to_string(t->getId()));
        // Returning true claims the touch; without that its end would not be reported to this
        // listener.
        return true;
    };
    touch->onTouchEnded = [&](Touch* t, Event*) { seen.push_back("ended" + std::to_string(t->getId())); };
    // A fixed priority ties the listener to no scene, so what it misses is due to the running
    // transition and not to its scene leaving.
    d->getEventDispatcher()->addEventListenerWithFixedPriority(touch, -1);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode, Event*) { seen.push_back("key"); };
    d->getEventDispatcher()->addEventListenerWithFixedPriority(keys, -1);

    app.touchDown(1, Vec2(10, 10));  // before: delivered
    d->replaceScene(TransitionSlideInR::create(kDuration, makeScene("B")));
    app.step(1);
    app.touchDown(2, Vec2(10, 10));  // during: dropped, and so is its end
    app.keyRelease(KeyCode::KEY_BACK);
    app.touchUp(1, Vec2(10, 10));  // began before: its end still arrives
    app.touchUp(2, Vec2(10, 10));
    app.step(12);
    app.touchDown(3, Vec2(10, 10));
    app.keyRelease(KeyCode::KEY_BACK);
    // Touch 2 leaves no trace even though its end comes in the same slide, and of the two key
    // releases just the one after the slide is seen.
    EXPECT_EQ(seen, (std::vector<std::string>{"began1", "ended1", "began3", "key"}));
}

TEST_F(TransitionFixture, NewChangeDuringATransitionCutsItShort) {
    Scene* a = makeScene("A");
    app.runScene(a);
    HookScene* b = makeScene("B");
    d->replaceScene(TransitionSlideInR::create(kDuration, b));
    // One frame to start and two of movement, well short of the twelve a slide needs.
    app.step(3);
    j.clear();
    HookScene* c = makeScene("C");
    d->replaceScene(TransitionSlideInL::create(kDuration, c));
    app.step(1);
    // A leaves for good, B finishes entering, then B starts leaving for C.
    EXPECT_EQ(join(j),
              "A.exit a.exit A.cleanup a.cleanup B.enterDone b.enterDone B.exitStart b.exitStart C.enter c.enter");
    j.clear();
    app.step(12);
    EXPECT_EQ(join(j), "B.exit b.exit B.cleanup b.cleanup C.enterDone c.enterDone");
    EXPECT_EQ(d->getRunningScene(), c);

    // And with no transition: C's slide is cut, D replaces it at once.
    d->replaceScene(TransitionSlideInR::create(kDuration, makeScene("D")));
    // D is two frames into its slide when E is queued. The journal is cleared after that, so the
    // hooks expected below all come from one frame: C's exit is completed, D finishes entering and
    // leaves, and E enters.
    app.step(2);
    HookScene* e = makeScene("E");
    d->replaceScene(e);
    j.clear();
    app.step(1);
    EXPECT_EQ(join(j),
              "C.exit c.exit C.cleanup c.cleanup D.enterDone d.enterDone D.exitStart d.exitStart D.exit d.exit "
              "D.cleanup d.cleanup E.enter e.enter E.enterDone e.enterDone");
    EXPECT_EQ(d->getRunningScene(), e);
}

TEST_F(TransitionFixture, EndingDuringATransitionExitsBothScenes) {
    app.runScene(makeScene("A"));
    d->replaceScene(TransitionSlideInL::create(kDuration, makeScene("B")));
    app.step(4);
    j.clear();
    // end() works at once, without a step. A had already started its exit, so it only has exit and
    // cleanup left. B goes straight to exitStart: unlike when a new change cuts a slide short, no
    // enterDone is expected.
    d->end();
    EXPECT_EQ(join(j), "A.exit a.exit A.cleanup a.cleanup B.exitStart b.exitStart B.exit b.exit B.cleanup b.cleanup");
    EXPECT_EQ(d->getRunningScene(), nullptr);
}

TEST_F(TransitionFixture, ZeroDurationEndsOnTheNextFrame) {
    app.runScene(makeScene("A"));
    HookScene* b = makeScene("B");
    d->replaceScene(TransitionSlideInR::create(0.f, b));
    // Even with no duration the first frame belongs to the transition, so the running scene is not
    // yet B.
    app.step(1);
    EXPECT_NE(d->getRunningScene(), b);
    app.step(1);
    EXPECT_EQ(d->getRunningScene(), b);
    EXPECT_TRUE(b->isRunning());
}

TEST_F(TransitionFixture, RefusesBadScenes) {
    // Must exist before the refused calls, since it is what catches their messages.
    LogCapture logs;
    EXPECT_EQ(TransitionSlideInR::create(kDuration, nullptr), nullptr);
    Scene* a = makeScene("A");
    app.runScene(a);
    EXPECT_EQ(TransitionSlideInR::create(kDuration, a), nullptr);  // already running
    Scene* b = makeScene("B");
    TransitionScene* t = TransitionSlideInR::create(kDuration, b);
    EXPECT_EQ(TransitionSlideInL::create(kDuration, t), nullptr);  // a transition in a transition
    EXPECT_TRUE(logs.contains("already running"));
}

TEST_F(TransitionFixture, FirstSceneThroughATransitionHasNoOutScene) {
    HookScene* b = makeScene("B");
    // There is no scene to leave, so the journal holds B's hooks alone, with the same 12 frames
    // between enter and enterDone.
    d->runWithScene(TransitionSlideInR::create(kDuration, b));
    app.step(1);
    EXPECT_EQ(join(j), "B.enter b.enter");
    j.clear();
    app.step(12);
    EXPECT_EQ(join(j), "B.enterDone b.enterDone");
    EXPECT_EQ(d->getRunningScene(), b);
}

TEST_F(TransitionFixture, ListenersOfBothScenesAreInDrawingOrderDuringTransition) {
    HookScene* a = makeScene("A");
    app.runScene(a);
    HookScene* b = makeScene("B");
    d->replaceScene(TransitionSlideInR::create(kDuration, b));
    app.step(2);
    std::vector<Node*> order;
    // The running scene is the transition here, so the walk covers both scenes below it. Nodes
    // without a name, such as the colour layers, add nothing to the string.
    d->getRunningScene()->appendInDrawingOrder(order);
    std::string names;
    for (Node* n : order) names += n->getName().empty() ? "" : n->getName();
    EXPECT_EQ(names, "AaBb");  // the in scene is on top, so last
}

// Sequence, Spawn, Repeat and RepeatForever: order of calls, carrying time
// from one child to the next, counts, and refusal of bad compositions.
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "ActionTestSupport.h"
#include "engine/base/Log.h"

using namespace eng;
using actiontest::ActionFixture;
using actiontest::kFrame;

namespace {

// Calls land in `log` as (name, frame counted from the run).
class CallLog {
public:
    // startFrame is the frame count at the moment the actions are run, so a call made in the very
    // next step is logged as frame 1, not 0.
    explicit CallLog(uint64_t startFrame) : _start(startFrame) {}
    // The action keeps a pointer to this log, so the log must outlive the actions it makes. The
    // name is copied into the callback because the caller's string is a temporary.
    CallFunc* call(const std::string& name) {
        return CallFunc::create([this, name] {
            entries.emplace_back(name, int(Director::getInstance()->getTotalFrames() - _start));
        });
    }
    // Kept in call order with repeats, so one comparison checks the order, the frames and the
    // number of calls together.
    std::vector<std::pair<std::string, int>> entries;

private:
    uint64_t _start;
};

using Calls = std::vector<std::pair<std::string, int>>;

}  // namespace

// A default step is 1/60 s, so 0.5 s is 30 frames. "d" and "e" both fall on 30 because a Spawn
// starts its children together, and "f" waits for the Spawn's 0.25 s delay (30 + 15 = 45). The two
// rounds of the Repeat end at 60 and 75, and "g" follows in the same frame as the last "r".
TEST_F(ActionFixture, SequenceCallsInOrderOnTheFrameTheirTimeIsReached) {
    CallLog log(frame());
    node->runAction(Sequence::create({
        log.call("a"),
        log.call("b"),
        DelayTime::create(0.5f),
        log.call("c"),
        Spawn::create({log.call("d"), DelayTime::create(0.25f), log.call("e")}),
        log.call("f"),
        Repeat::create(Sequence::create({DelayTime::create(0.25f), log.call("r")}), 2),
        log.call("g"),
    }));
    // The sequence takes 75 frames; the other 45 would show a call made after its end.
    app.step(120);
    EXPECT_EQ(log.entries, (Calls{{"a", 1}, {"b", 1}, {"c", 30}, {"d", 30}, {"e", 30}, {"f", 45}, {"r", 60},
                                  {"r", 75}, {"g", 75}}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionFixture, CallsOfOneFrameFollowRunOrderAcrossNodes) {
    Node* other = Node::create();
    scene->addChild(other);
    CallLog log(frame());
    // Targets in order of their first action; a target's actions in run order.
    other->runAction(log.call("other 1"));
    node->runAction(log.call("node 1"));
    // Run last, yet called before "node 1": other already has its place in the order, and its
    // actions are called together as one group.
    other->runAction(log.call("other 2"));
    app.step(1);
    EXPECT_EQ(log.entries, (Calls{{"other 1", 1}, {"other 2", 1}, {"node 1", 1}}));
}

// A target whose actions are all gone (ended or stopped, in a pass or
// between frames) leaves the order; when it runs something again that is a
// new first action and it comes after the targets that kept theirs. The
// others keep their order, and the manager lets go of the target.
TEST_F(ActionFixture, ATargetThatRunsAgainAfterItsActionsWentComesLast) {
    struct Case {
        const char* name;
        std::function<Action*()> first;      // what `node` runs first
        // For the cases that stop the action from outside. The others leave it empty, because
        // their action is gone by the end of the first step.
        std::function<void(Node*)> between;  // after the first frame
    };
    const Case cases[] = {
        {"its action ended", [] { return CallFunc::create([] {}); }, [](Node*) {}},
        {"stopped between frames", [] { return DelayTime::create(5.f); }, [](Node* n) { n->stopAllActions(); }},
        {"stopped by tag between frames",
         [] {
             Action* a = DelayTime::create(5.f);
             a->setTag(3);
             return a;
         },
         [](Node* n) { n->stopActionByTag(3); }},
        {"stopped by its own callback",
         [] { return CallFuncN::create([](Node* n) { n->stopAllActions(); }); }, [](Node*) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* before = Node::create();
        Node* after = Node::create();
        scene->addChild(before);
        scene->addChild(after);
        app.step(1);  // drains what the fixture made
        // Counted only after the drain: a reference that the pool gave up later would change the
        // count and hide whether the manager still holds one.
        const uint32_t refs = node->getReferenceCount();
        // The two neighbours run 5 s delays, which outlast both steps, so they hold their places
        // while node drops out and comes back.
        before->runAction(DelayTime::create(5.f));
        node->runAction(c.first());
        after->runAction(DelayTime::create(5.f));
        app.step(1);
        c.between(node);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(node->getReferenceCount(), refs) << "the manager let go of the node";

        CallLog log(frame());
        // before and after add a call next to their running delay and keep their places. node has
        // nothing left running, so its call goes behind both, although it is run between them.
        before->runAction(log.call("before"));
        node->runAction(log.call("node"));
        after->runAction(log.call("after"));
        app.step(1);
        EXPECT_EQ(log.entries, (Calls{{"before", 1}, {"after", 1}, {"node", 1}}));
        before->removeFromParent();
        after->removeFromParent();
        node->stopAllActions();
    }
}

// Time one child overshoots in its last frame goes to the next child.
TEST_F(ActionFixture, SequenceCarriesOvershootIntoTheNextChild) {
    // Each move covers 100 in 0.25 s, so 40 per step. The third step leaves 0.05 s for the second
    // move: 100 + 20 = 120. Dropping that rest would give 100 here and leave the sequence
    // unfinished after five steps.
    node->runAction(Sequence::create({MoveBy::create(0.25f, Vec2(100.f, 0.f)), MoveBy::create(0.25f, Vec2(100.f, 0.f))}));
    const float expected[] = {40.f, 80.f, 120.f, 160.f, 200.f};  // at dt 0.1: 0.3 s is 0.05 s into the second
    for (float x : expected) {
        app.step(1, 0.1f);
        EXPECT_NEAR(node->getPositionX(), x, 1e-3f);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), Vec2(200.f, 0.f));

    // Two 0.5 s moves end after exactly 60 frames, on the exact end point.
    node->setPosition(Vec2::ZERO);
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(100.f, 0.f)), MoveBy::create(0.5f, Vec2(100.f, 0.f)),
                                     nullptr));
    app.step(45);
    // 45 frames are 0.75 s: the whole first move and half of the second, which leaves 15 frames to
    // go.
    EXPECT_NEAR(node->getPositionX(), 150.f, 1e-3f);
    EXPECT_EQ(framesUntilIdle(node), 15);
    EXPECT_EQ(node->getPosition(), Vec2(200.f, 0.f));
}

TEST_F(ActionFixture, SpawnEndsWhenItsLongestChildEnds) {
    node->runAction(Spawn::create({MoveBy::create(0.5f, Vec2(50.f, 0.f)), ScaleTo::create(1.f, 2.f)}));
    app.step(30);
    EXPECT_EQ(node->getPosition(), Vec2(50.f, 0.f)) << "the short child ends on its own time";
    EXPECT_NEAR(node->getScale(), 1.5f, 1e-4f);
    // At frame 59 the scaling is one frame short of its end, so the Spawn still runs, and the move
    // that ended at frame 30 must leave the position alone meanwhile.
    app.step(29);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getPosition(), Vec2(50.f, 0.f));
    app.step(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getScale(), 2.f);
}

TEST_F(ActionFixture, RepeatRunsItsChildNTimes) {
    struct Case {
        unsigned times;
        float length;
        // One entry for each round, counted from the run. doneFrame is the step after which node
        // has nothing running; a count of 0 makes no call but still takes one step to end.
        std::vector<int> callFrames;
        int doneFrame;
    };
    const Case cases[] = {
        {3, 0.25f, {15, 30, 45}, 45},
        {1, 0.5f, {30}, 30},
        {0, 0.5f, {}, 1},
        {4, 0.f, {1, 1, 1, 1}, 1},  // a zero-length child runs n times in one step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.times);
        node->stopAllActions();
        const uint64_t start = frame();
        std::vector<int> calls;
        auto* body = Sequence::create({DelayTime::create(c.length), CallFunc::create([&] {
                                           calls.push_back(int(frame() - start));
                                       })});
        auto* repeat = Repeat::create(body, c.times);
        // Keeps the action alive past its end, since getCompleted is read after node has finished
        // with it.
        repeat->retain();
        node->runAction(repeat);
        EXPECT_EQ(framesUntilIdle(node), c.doneFrame);
        // Nothing should be running by now; one more second would show a surplus round.
        app.step(60);
        EXPECT_EQ(calls, c.callFrames);
        EXPECT_EQ(repeat->getCompleted(), c.times);
        repeat->release();
    }

    node->stopAllActions();
    node->setPosition(Vec2::ZERO);
    // Each round starts from where the last one ended, so four moves of 10 reach 40 in 4 * 15
    // frames instead of jumping back to 0.
    node->runAction(Repeat::create(MoveBy::create(0.25f, Vec2(10.f, 0.f)), 4));
    EXPECT_EQ(framesUntilIdle(node), 60);
    EXPECT_EQ(node->getPosition(), Vec2(40.f, 0.f));
}

TEST_F(ActionFixture, RepeatForeverDoesNotDrift) {
    const uint64_t start = frame();
    std::vector<int> calls;
    node->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(0.1f), CallFunc::create([&] { calls.push_back(int(frame() - start)); })})));
    Node* mover = Node::create();
    scene->addChild(mover);
    mover->runAction(RepeatForever::create(MoveBy::create(0.5f, Vec2(1.f, 0.f))));

    // The delay is 6 frames long, so 6000 frames hold 1000 rounds, with round i ending on frame 6
    // * (i + 1). An error of a fraction of a frame in each round would add up and push later calls
    // off their frame.
    app.step(6000);  // 100 s
    ASSERT_EQ(calls.size(), 1000u);
    for (size_t i = 0; i < calls.size(); ++i) {
        ASSERT_EQ(calls[i], int(6 * (i + 1))) << "call " << i;
    }
    // 100 s hold 200 rounds of 0.5 s, each adding 1. The small tolerance leaves room for float
    // rounding over 6000 additions.
    EXPECT_NEAR(mover->getPositionX(), 200.f, 1e-2f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    // A zero-length body runs once per frame.
    int ticks = 0;
    node->stopAllActions();
    // Unlike Repeat, which runs all its zero-length rounds in one step, an endless repeat has to
    // stop after one round or the step would not return.
    node->runAction(RepeatForever::create(Sequence::create({CallFunc::create([&] { ++ticks; })})));
    app.step(10);
    EXPECT_EQ(ticks, 10);
}

TEST_F(ActionFixture, ReverseAndCloneRunOnTheirOwn) {
    // Each action followed by its reverse ends where it began.
    struct Case {
        const char* name;
        FiniteTimeAction* action;
    };
    // Held for the whole test: the autorelease pool drains after every frame.
    RefVector<FiniteTimeAction*> held;
    auto keep = [&](FiniteTimeAction* a) {
        held.pushBack(a);
        return a;
    };
    const Case cases[] = {
        {"move by", keep(MoveBy::create(0.5f, Vec2(30.f, -20.f)))},
        {"jump by", keep(JumpBy::create(0.5f, Vec2(30.f, 0.f), 20.f, 2))},
        {"scale by", keep(ScaleBy::create(0.5f, 2.f, 4.f))},
        {"rotate by", keep(RotateBy::create(0.5f, 90.f))},
        {"sequence", keep(Sequence::create({MoveBy::create(0.25f, Vec2(5.f, 0.f)), RotateBy::create(0.25f, 30.f)}))},
        {"spawn", keep(Spawn::create({MoveBy::create(0.25f, Vec2(5.f, 0.f)), ScaleBy::create(0.5f, 3.f)}))},
        {"repeat", keep(Repeat::create(MoveBy::create(0.1f, Vec2(1.f, 1.f)), 3))},
        {"eased", keep(EaseIn::create(MoveBy::create(0.5f, Vec2(7.f, 0.f)), 3.f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->stopAllActions();
        // The start is away from the origin, so an action that returned to zero instead of to its
        // start would fail.
        node->setPosition(Vec2(1.f, 2.f));
        node->setScale(1.f);
        node->setRotation(0.f);
        auto* back = static_cast<FiniteTimeAction*>(c.action->reverse());
        ASSERT_NE(back, nullptr);
        // A clone goes first and the reverse second, within one sequence, so the reverse starts
        // from the exact state the clone left. For "scale by" the width goes 1, 2, 1 and the
        // height 1, 4, 1.
        node->runAction(Sequence::create({static_cast<FiniteTimeAction*>(c.action->clone()), back}));
        framesUntilIdle(node);
        EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(1.f, 2.f), 1e-3f));
        EXPECT_NEAR(node->getScaleX(), 1.f, 1e-5f);
        EXPECT_NEAR(node->getScaleY(), 1.f, 1e-5f);
        EXPECT_NEAR(node->getRotation(), 0.f, 1e-4f);
    }

    // Reversed sequences call in reverse order.
    CallLog log(frame());
    auto* seq = Sequence::create({log.call("first"), DelayTime::create(0.1f), log.call("second")});
    // The 0.1 s delay counts from the start of the run, not from the frame of the call before it,
    // so "first" comes on frame 6 and not 7.
    node->runAction(seq->reverse());
    app.step(10);
    EXPECT_EQ(log.entries, (Calls{{"second", 1}, {"first", 6}}));

    // One action and its clone run at once on two nodes.
    Node* other = Node::create();
    scene->addChild(other);
    node->setPosition(Vec2::ZERO);
    auto* m = MoveBy::create(0.5f, Vec2(10.f, 0.f));
    node->runAction(m);
    // Both are in flight during the same frames, so progress or a start position shared between
    // the original and its clone would spoil one of the two end points.
    other->runAction(m->clone());
    app.step(30);
    EXPECT_EQ(node->getPosition(), Vec2(10.f, 0.f));
    EXPECT_EQ(other->getPosition(), Vec2(10.f, 0.f));
    // A move to a fixed point has no reverse; the caller gets nullptr and has to check for it.
    EXPECT_EQ(MoveTo::create(1.f, Vec2::ZERO)->reverse(), nullptr);
}

TEST_F(ActionFixture, BadCompositionsAreRefused) {
    // Set up before the first refused call, so that the messages checked further down are caught.
    LogCapture capture;
    auto* a = MoveBy::create(1.f, Vec2(1.f, 0.f));
    auto* b = DelayTime::create(1.f);
    auto* forever = RepeatForever::create(MoveBy::create(1.f, Vec2(1.f, 0.f)));
    EXPECT_EQ(Sequence::create({a, nullptr, b}), nullptr);
    // If the first nullptr were taken as the end of the list, this would give a sequence of one
    // action and silently lose b.
    EXPECT_EQ(Sequence::create(a, nullptr, b), nullptr) << "a nullptr before the end";
    EXPECT_EQ(Spawn::create({a, nullptr}), nullptr);
    // An action without an end has no length to add up, so it is refused as a child even in last
    // place, and in a Spawn even when it is the only child.
    EXPECT_EQ(Sequence::create({a, forever}), nullptr);
    EXPECT_EQ(Spawn::create({forever}), nullptr);
    EXPECT_EQ(Repeat::create(forever, 2), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(forever), nullptr);
    EXPECT_EQ(EaseIn::create(forever, 2.f), nullptr);
    EXPECT_EQ(Speed::create(nullptr, 1.f), nullptr);
    EXPECT_EQ(MoveBy::create(-1.f, Vec2(1.f, 0.f)), nullptr);
    // NaN compares false with every number, so a plain test for a negative duration would let it
    // through.
    EXPECT_EQ(DelayTime::create(std::nanf("")), nullptr);
    EXPECT_EQ(DelayTime::create(INFINITY), nullptr);
    EXPECT_EQ(JumpBy::create(1.f, Vec2(1.f, 0.f), 5.f, -1), nullptr);
    EXPECT_EQ(EaseIn::create(MoveBy::create(1.f, Vec2(1.f, 0.f)), 0.f), nullptr);
    // Refusals are logged as well as returned as nullptr; these two words stand for the
    // endless-child and the bad-duration kinds.
    EXPECT_TRUE(capture.contains("RepeatForever"));
    EXPECT_TRUE(capture.contains("duration"));

    // The nullptr-terminated form ends at its trailing nullptr.
    auto* seq = Sequence::create(a, b, nullptr);
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->getActions().size(), 2u);
    EXPECT_FLOAT_EQ(seq->getDuration(), 2.f);
}

// Removing nodes and stopping actions, also from inside an action's own
// callback: pending calls die with their node, nothing runs after a stop,
// nothing is used after it is freed, nothing leaks.
#include <functional>

#include "ActionTestSupport.h"
#include "engine/base/Log.h"

using namespace eng;
using actiontest::ActionFixture;
using actiontest::Probe;

// Each row drops the sequence 10 frames in, while its call is due in frame 30. The 60 frames
// stepped afterwards run well past that point, so a call that survived the removal would set the
// flag.
TEST_F(ActionFixture, CleanupRemovalKillsAPendingCall) {
    struct Case {
        const char* name;
        // Gets both nodes, so that a row can act on the parent or directly on the child that runs
        // the sequence.
        std::function<void(Node* parent, Node* child)> remove;
    };
    const Case cases[] = {
        {"node removed from its parent", [](Node*, Node* child) { child->removeFromParent(); }},
        {"parent removed with clean-up", [](Node* parent, Node*) { parent->removeFromParentAndCleanup(true); }},
        {"parent's children removed", [](Node* parent, Node*) { parent->removeAllChildrenWithCleanup(true); }},
        {"stopAllActions", [](Node*, Node* child) { child->stopAllActions(); }},
        {"stopActionByTag", [](Node*, Node* child) { child->stopActionByTag(7); }},
        {"stopAction", [](Node*, Node* child) { child->stopAction(child->getActionByTag(7)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        Node* child = Node::create();
        parent->addChild(child);
        scene->addChild(parent);
        child->retain();  // to look at it after its removal
        // The callback refers to this flag, which lives for one pass of the loop, so no sequence
        // may outlast its row.
        bool called = false;
        Action* seq = Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { called = true; })});
        // The tag by which the last two rows find the sequence.
        seq->setTag(7);
        child->runAction(seq);
        app.step(10);
        c.remove(parent, child);
        EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
        app.step(60);
        EXPECT_FALSE(called);
        child->release();
        // This takes the fixture's own node out of the scene too, so the test works only with the
        // parent and child it makes for each row.
        scene->removeAllChildren();
    }
}

TEST_F(ActionFixture, RemovalWithoutCleanupPausesUntilReAdded) {
    // Removal gives up the scene's reference; this one keeps the node alive until it is added
    // again.
    node->retain();
    bool called = false;
    node->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { called = true; })}));
    app.step(10);
    node->removeFromParentAndCleanup(false);
    // Five times the 20 frames still left on the delay, so an action that was not paused would
    // have made its call by now.
    app.step(100);
    EXPECT_FALSE(called) << "a node outside the running scene is paused";
    scene->addChild(node);
    // 10 frames before the removal and 19 now make 29, one short of the half second; the 100
    // frames outside the scene count for nothing.
    app.step(19);
    EXPECT_FALSE(called);
    app.step(1);
    EXPECT_TRUE(called) << "the remaining 20 frames run after re-adding";
    node->release();
}

TEST_F(ActionFixture, RemoveSelfEndsTheSequenceAndFreesTheNode) {
    app.step(1);  // drain what the fixture made
    // Taken before the node and its actions exist, so the count can only return to this value once
    // all of them are freed.
    const int64_t baseline = Ref::liveCount();
    bool after = false;
    {
        // The test does not retain n, so its removal in frame 30 can free it; the inner scope
        // keeps the pointer from being used after that.
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(Sequence::create(
            {DelayTime::create(0.5f), RemoveSelf::create(), CallFunc::create([&] { after = true; })}));
    }
    app.step(29);
    // The fixture's node and n; after frame 30 only the fixture's node is left.
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    app.step(1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_FALSE(after) << "nothing of the sequence runs after its node removed itself";
    EXPECT_EQ(Ref::liveCount(), baseline) << "node and actions are freed after the frame";
    // Gives a call that was merely late time to show itself.
    app.step(30);
    EXPECT_FALSE(after);
}

// What a callback does to its own node and actions; the sequence goes on
// only while it was not stopped.
TEST_F(ActionFixture, CallbacksMayRemoveOrStopTheirOwnNode) {
    struct Case {
        const char* name;
        std::function<void(Node*)> inCallback;
        // Whether n still has a parent after the callback. Only removeFromParent detaches it; the
        // other rows stop its actions and leave it where it is.
        bool stillInScene;
    };
    const Case cases[] = {
        {"removeFromParent", [](Node* n) { n->removeFromParent(); }, false},
        {"stopAllActions", [](Node* n) { n->stopAllActions(); }, true},
        {"cleanup", [](Node* n) { n->cleanup(); }, true},
        {"the manager drops everything",
         [](Node*) { Director::getInstance()->getActionManager()->removeAllActions(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lets objects left from the fixture or the previous row be freed, so that they are not
        // counted in this row's baseline.
        app.step(1);
        const int64_t baseline = Ref::liveCount();
        bool later = false;
        {
            Node* n = Node::create();
            scene->addChild(n);
            // 0.25 s is 15 frames, so the callback runs in frame 15, followed in the sequence by a
            // call that must not be reached.
            n->runAction(Sequence::create({DelayTime::create(0.25f), CallFuncN::create(c.inCallback),
                                           CallFunc::create([&] { later = true; })}));
            // Run after the sequence: in the same entry, stepped after it in
            // the frame of the callback.
            n->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f)));
        }
        // n was added last, so it is the last child. It is retained here to be looked at after the
        // row that removes it; a reference is not an object, so the live count stays the same.
        Node* n = scene->getChildren().back();
        n->retain();
        app.step(14);
        // The move covers 60 units in 60 frames, so one step too many in frame 15 would shift x by
        // a whole unit.
        const Vec2 before = n->getPosition();
        app.step(1);
        EXPECT_FALSE(later);
        EXPECT_EQ(n->getPosition(), before) << "a stopped move took another step";
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(n->getParent() != nullptr, c.stillInScene);
        // Rows that left n in the scene need this, or the scene would keep it alive and the count
        // could not return to the baseline.
        n->removeFromParent();
        n->release();
        app.step(1);
        EXPECT_EQ(Ref::liveCount(), baseline);
    }
}

TEST_F(ActionFixture, CallbackThatRemovesAnotherNodeStopsItsActionsAtOnce) {
    Node* victim = Node::create();
    scene->addChild(victim);
    // The callback's removal drops the scene's reference, and the checks below still read the
    // node.
    victim->retain();
    // node's entry comes first, so its call runs before victim's move in the
    // same frame.
    node->runAction(Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { victim->removeFromParent(); })}));
    victim->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f)));
    // Stops one frame before the call at 0.25 s, so the position is read just before the frame in
    // which victim is removed.
    app.step(14);
    const Vec2 before = victim->getPosition();
    app.step(1);
    EXPECT_EQ(victim->getPosition(), before);
    EXPECT_EQ(victim->getParent(), nullptr);
    EXPECT_EQ(victim->getNumberOfRunningActions(), 0u);
    victim->release();
    app.step(5);  // the released victim is gone; the manager must not touch it
}

TEST_F(ActionFixture, StopByTagTargetAndAll) {
    Node* other = Node::create();
    scene->addChild(other);
    struct Case {
        const char* name;
        std::function<void()> stop;
        // Actions expected on node after the stop, out of the three each row starts: two with tag
        // 1 and one with tag 2.
        size_t nodeLeft;
        // The same for other, which runs a single action. It also has tag 1, so it shows that
        // stopping by tag on node does not reach other targets.
        size_t otherLeft;
    };
    const Case cases[] = {
        {"first of tag 1", [&] { node->stopActionByTag(1); }, 2, 1},
        {"all of tag 1", [&] { node->stopAllActionsByTag(1); }, 1, 1},
        {"one action", [&] { node->stopAction(node->getActionByTag(2)); }, 2, 1},
        {"all of the target", [&] { node->stopAllActions(); }, 0, 1},
        {"everything", [&] { director()->getActionManager()->removeAllActions(); }, 0, 0},
        {"unknown tag", [&] { node->stopAllActionsByTag(99); }, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Most rows leave actions running, so both nodes are emptied first; otherwise the
        // leftovers would add to the next row's counts.
        node->stopAllActions();
        other->stopAllActions();
        node->setPosition(Vec2::ZERO);
        node->setRotation(0.f);
        node->setScale(1.f);
        Action* move = MoveBy::create(1.f, Vec2(60.f, 0.f));
        Action* turn = RotateBy::create(1.f, 60.f);
        Action* grow = ScaleTo::create(1.f, 3.f);
        move->setTag(1);
        turn->setTag(1);
        grow->setTag(2);
        node->runAction(move);
        node->runAction(turn);
        node->runAction(grow);
        Action* elsewhere = MoveBy::create(1.f, Vec2(1.f, 0.f));
        elsewhere->setTag(1);
        other->runAction(elsewhere);
        // Two actions on node share tag 1; the lookup answers the one run first.
        EXPECT_EQ(node->getActionByTag(1), move);
        // Half of every action's 60 frames: none can have ended by itself, so the counts below
        // come from the stop alone.
        app.step(30);
        c.stop();
        EXPECT_EQ(node->getNumberOfRunningActions(), c.nodeLeft);
        EXPECT_EQ(other->getNumberOfRunningActions(), c.otherLeft);
        // A stopped action gets no final update: it stays where it was.
        const Vec2 pos = node->getPosition();
        app.step(30);
        // In the other rows something still runs on node, possibly the move itself, so its
        // position is compared only when nothing is left.
        if (c.nodeLeft == 0) {
            EXPECT_EQ(node->getPosition(), pos);
        }
    }
    {
        LogCapture capture;
        node->stopActionByTag(Action::INVALID_TAG);
        EXPECT_TRUE(capture.contains("invalid tag"));
    }
}

TEST_F(ActionFixture, PausedTargetsHoldTheirActions) {
    Node* loose = Node::create();  // not in the running scene
    loose->retain();
    loose->runAction(MoveBy::create(0.5f, Vec2(30.f, 0.f)));
    // Twice the length of the move, yet it makes no progress.
    app.step(60);
    EXPECT_EQ(loose->getPosition(), Vec2::ZERO);
    EXPECT_TRUE(director()->getActionManager()->isTargetPaused(loose));
    scene->addChild(loose);
    // The full 30 frames are needed, so none of the 60 frames spent outside the scene was counted
    // or caught up.
    EXPECT_EQ(framesUntilIdle(loose), 30);
    EXPECT_EQ(loose->getPosition(), Vec2(30.f, 0.f));

    node->runAction(MoveBy::create(0.5f, Vec2(30.f, 0.f)));
    app.step(15);
    node->pause();
    const Vec2 half = node->getPosition();
    app.step(30);
    EXPECT_EQ(node->getPosition(), half);
    node->resume();
    // 15 of the 30 frames were done before the pause, and the 30 paused ones add nothing.
    EXPECT_EQ(framesUntilIdle(node), 15);

    // The pause belongs to the node: actions run after it, or after all its
    // actions were stopped, wait as well.
    node->setPosition(Vec2::ZERO);
    node->pause();
    node->runAction(MoveBy::create(0.5f, Vec2(30.f, 0.f)));
    app.step(10);
    node->stopAllActions();
    node->runAction(MoveBy::create(0.5f, Vec2(30.f, 0.f)));
    // Longer than the whole move, so a pause lost through stopAllActions would show as a changed
    // position.
    app.step(40);
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
    node->resume();
    // The second move starts from its beginning after the resume: 30 frames, not fewer for the 40
    // it waited.
    EXPECT_EQ(framesUntilIdle(node), 30);
    loose->release();
}

TEST_F(ActionFixture, RunningARunningActionAgainIsRefused) {
    LogCapture capture;
    Probe* probe = Probe::create(1.f);
    // Keeps the probe readable after it completes and the manager drops it.
    probe->retain();
    node->runAction(probe);
    node->runAction(probe);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(capture.contains("already running"));
    app.step(60);
    // One update per frame: a second entry would have doubled the updates, and a restart would
    // show in the count of starts.
    EXPECT_EQ(probe->values.size(), 60u);
    EXPECT_EQ(probe->starts, 1);
    probe->release();
}

// A manager of one's own steps whatever was added before each call; what a
// callback adds during a call waits for the next.
TEST(ActionManagerTest, OwnManagerCountsCallsAsFrames) {
    // The manager is stepped by hand, but Probe::update reads the director's frame count, so an
    // app is set up around it.
    testkit::HeadlessApp app;
    auto* manager = new ActionManager();
    Node* target = Node::create();
    target->retain();
    // Includes the test's own reference; the count must be back here once the manager has no
    // action left for the target.
    const uint32_t refs = target->getReferenceCount();
    Probe* first = Probe::create(1.f);
    Probe* second = Probe::create(1.f);
    first->retain();
    second->retain();
    // The call takes no time, so the first update both adds second and gives its whole 0.25 s to
    // first.
    manager->addAction(Sequence::create({CallFunc::create([&] { manager->addAction(second, target, false); }), first}),
                       target, false);
    manager->update(0.25f);
    EXPECT_EQ(first->values, std::vector<float>{0.25f});
    EXPECT_TRUE(second->values.empty());
    // The sequence and second: the latter is already counted although it has not stepped yet.
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(target), 2u);
    manager->update(0.25f);
    EXPECT_EQ(first->values.back(), 0.5f);
    // One call behind first, because it was added during the first update.
    EXPECT_EQ(second->values, std::vector<float>{0.25f});

    manager->pauseTarget(target);
    manager->update(0.25f);
    EXPECT_EQ(second->values.size(), 1u);
    manager->resumeTarget(target);
    // More than either has left, 0.5 s for first and 0.75 s for second, so both end in this call.
    manager->update(1.f);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(target), 0u);
    EXPECT_EQ(target->getReferenceCount(), refs) << "the manager let go of the target";
    first->release();
    second->release();
    target->release();
    manager->release();
}

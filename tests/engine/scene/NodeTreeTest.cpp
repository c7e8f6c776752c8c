/*
 * Exercises the scene tree: how children are ordered, which additions are refused, and what
 * entering, leaving, pausing and cleaning up do to a node's pending work. Nodes from create() are
 * held at first by the autorelease pool alone, so a test that steps frames with a node outside a
 * running tree retains it and releases it at the end. Work scheduled on such a node is held back
 * until the node enters the running scene or is resumed by hand. The tests count callbacks over a
 * known number of 1/60-second frames, and hook nodes write the order of lifecycle calls to a
 * Journal.
 */
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/testkit/HeadlessApp.h"
#include "SceneTestUtil.h"

using namespace eng;
using namespace scenetest;

namespace {

Node* named(const std::string& name) {
    Node* n = Node::create();
    n->setName(name);
    return n;
}

class NodeTree : public ::testing::Test {
protected:
    testkit::HeadlessApp app;
};

}  // namespace

// --- z order and stability -------------------------------------------------

struct ZCase {
    const char* label;
    std::vector<std::pair<const char*, int>> adds;  // name, z, in order of adding
    const char* expected;                         // children in drawing order
};

TEST_F(NodeTree, ChildrenSortByZThenInsertion) {
    const ZCase cases[] = {
        {"all equal keep insertion", {{"a", 0}, {"b", 0}, {"c", 0}}, "abc"},
        {"ascending z", {{"a", 1}, {"b", 2}, {"c", 3}}, "abc"},
        {"descending z", {{"a", 3}, {"b", 2}, {"c", 1}}, "cba"},
        {"negative first", {{"a", 0}, {"b", -1}, {"c", 0}, {"d", -1}}, "bdac"},
        {"late equal goes after its equals", {{"a", 5}, {"b", 1}, {"c", 5}, {"d", 1}, {"e", 3}}, "bdeac"},
        {"popup layering", {{"mask", 99}, {"popup", 100}, {"top", 101}, {"toast", 150}, {"older", 98}},
         "oldermaskpopuptoptoast"},
    };
    for (const auto& c : cases) {
        Node* parent = Node::create();
        for (const auto& [name, z] : c.adds) parent->addChild(named(name), z);
        EXPECT_EQ(childNames(parent), c.expected) << c.label;
        uint64_t lastArrival = 0;
        int lastZ = INT32_MIN;
        for (Node* child : parent->getChildren()) {
            // Arrival numbers need to rise only among children of equal z. In the bdac row the
            // children were added 2nd, 4th, 1st and 3rd; the drop from 4 to 1 is allowed because z
            // changes from -1 to 0 there.
            if (child->getLocalZOrder() == lastZ) {
                EXPECT_GT(child->getOrderOfArrival(), lastArrival) << c.label;
            }
            lastZ = child->getLocalZOrder();
            lastArrival = child->getOrderOfArrival();
        }
    }
}

struct ReorderCase {
    const char* label;
    const char* child;
    int z;
    // True goes through setLocalZOrder, which does nothing when z stays the same; false goes
    // through reorderChild, which counts as a new insertion even then. Giving a its old z of 0
    // leaves abcd with the setter but makes bcad with reorderChild.
    bool viaSetter;
    const char* expected;
};

TEST_F(NodeTree, ReorderCountsAsNewInsertion) {
    // Start: a(0) b(0) c(0) d(1).
    const ReorderCase cases[] = {
        {"reorder to same z moves after equals", "a", 0, false, "bcad"},
        {"setter with same z changes nothing", "a", 0, true, "abcd"},
        {"up past d", "a", 2, false, "bcda"},
        {"down below all", "d", -1, false, "dabc"},
        {"setter to d's z lands after d", "b", 1, true, "acdb"},
    };
    for (const auto& c : cases) {
        Node* parent = Node::create();
        parent->addChild(named("a"), 0);
        parent->addChild(named("b"), 0);
        parent->addChild(named("c"), 0);
        parent->addChild(named("d"), 1);
        Node* child = parent->getChildByName(c.child);
        if (c.viaSetter)
            child->setLocalZOrder(c.z);
        else
            parent->reorderChild(child, c.z);
        EXPECT_EQ(childNames(parent), c.expected) << c.label;
        EXPECT_EQ(child->getLocalZOrder(), c.z) << c.label;
    }
}

TEST_F(NodeTree, TagsNamesAndRemoval) {
    Node* parent = Node::create();
    Node* a = named("a");
    Node* b = named("b");
    parent->addChild(a, 0, 7);
    // The third argument may be a tag or a name; here the name replaces the one set by named().
    parent->addChild(b, 0, "bee");
    EXPECT_EQ(parent->getChildByTag(7), a);
    EXPECT_EQ(parent->getChildByName("bee"), b);
    EXPECT_EQ(b->getName(), "bee");
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    // INVALID_TAG finds nothing, although b was added without a tag.
    EXPECT_EQ(parent->getChildByTag(Node::INVALID_TAG), nullptr);
    EXPECT_EQ(a->getParent(), parent);

    {
        LogCapture logs;
        parent->removeChildByTag(8);  // absent: logged, nothing else
        EXPECT_TRUE(logs.contains("no child with tag 8"));
    }
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    parent->removeChildByName("bee");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTree, RefusesSecondParentAndCycles) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(b);
    b->addChild(c);
    LogCapture logs;
    // c is a grandchild of a, so the check has to climb the whole chain of parents; the direct
    // parent of c is only b.
    c->addChild(a);  // would be a cycle
    b->addChild(b);  // itself
    Node* other = Node::create();
    c->setTag(3);
    other->addChild(c);  // already has a parent
    other->addChild(c, 0, 9);  // refused before the tag is touched
    other->addChild(c, 0, "renamed");
    a->addChild(nullptr);
    EXPECT_EQ(c->getChildrenCount(), 0u);
    EXPECT_EQ(b->getChildrenCount(), 1u);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(c->getParent(), b);
    EXPECT_EQ(c->getTag(), 3);
    EXPECT_EQ(c->getName(), "");
    EXPECT_TRUE(logs.contains("own descendant"));
    EXPECT_TRUE(logs.contains("already has a parent"));
}

TEST_F(NodeTree, RemovedSubtreeIsFreedAndDetached) {
    int64_t before = Ref::liveCount();
    {
        Node* parent = Node::create();
        parent->retain();
        Node* child = Node::create();
        child->addChild(Node::create());
        parent->addChild(child);
        // Drops the pool's references, so that the count depends on ownership alone: the test
        // holds parent, parent holds child, and child holds its own child. Removing child then
        // frees two of the three at once.
        AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(Ref::liveCount(), before + 3);
        parent->removeChild(child);
        EXPECT_EQ(Ref::liveCount(), before + 1);
        parent->release();
    }
    EXPECT_EQ(Ref::liveCount(), before);
}

// --- lifecycle ------------------------------------------------------------

TEST_F(NodeTree, HooksRunParentFirstAndAtOnceWhenAddedToRunningNode) {
    Journal j;
    Scene* scene = Scene::create();
    HookNode* p = HookNode::create("p", &j);
    p->addChild(HookNode::create("c", &j));
    scene->addChild(p);
    EXPECT_TRUE(j.empty());  // scene not running yet
    app.runScene(scene);
    // Two passes: the whole subtree enters, parent before child, and only then does enterDone go
    // round. A node can thus count on its descendants having entered when its own enterDone runs.
    EXPECT_EQ(join(j), "p.enter c.enter p.enterDone c.enterDone");
    EXPECT_TRUE(p->isRunning());

    j.clear();
    // p is already running, so both hooks are called inside addChild, with no frame in between.
    p->addChild(HookNode::create("late", &j));
    EXPECT_EQ(join(j), "late.enter late.enterDone");

    j.clear();
    scene->removeChild(p);
    // Leaving takes three passes over the subtree, still parent first, and late follows c because
    // it was added later.
    EXPECT_EQ(join(j), "p.exitStart c.exitStart late.exitStart p.exit c.exit late.exit p.cleanup c.cleanup late.cleanup");
}

TEST_F(NodeTree, RemoveWithoutCleanupKeepsTimersForReentry) {
    // Table: with clean-up, everything pending on the subtree dies; without
    // it, it waits (paused) and goes on once the subtree is added again.
    struct Case {
        bool cleanup;
        bool expectFired;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        Scene* scene = Scene::create();
        app.runScene(scene);
        Node* holder = Node::create();
        // Removal drops the scene's reference, and without this one holder could be freed before
        // it is added again.
        holder->retain();
        Node* grandchild = Node::create();
        holder->addChild(grandchild);
        scene->addChild(holder);

        bool timerFired = false, actionFired = false;
        grandchild->scheduleOnce([&](float) { timerFired = true; }, 0.1f, "t");
        grandchild->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { actionFired = true; })));
        // Two frames use up 2/60 s of the 0.1 s. The 30 frames after the removal last 0.5 s, long
        // enough to fire if the work were not held back, and the 30 after re-entry are more than
        // the rest needs.
        app.step(2);
        scene->removeChild(holder, c.cleanup);
        EXPECT_FALSE(holder->isRunning());
        app.step(30);
        EXPECT_FALSE(timerFired) << "removed subtree must not fire (cleanup=" << c.cleanup << ")";
        EXPECT_FALSE(actionFired);
        scene->addChild(holder);
        app.step(30);
        EXPECT_EQ(timerFired, c.expectFired) << "cleanup=" << c.cleanup;
        EXPECT_EQ(actionFired, c.expectFired) << "cleanup=" << c.cleanup;
        holder->release();
    }
}

TEST_F(NodeTree, CleanupRemovalKillsPendingCallsOfDescendants) {
    Scene* scene = Scene::create();
    app.runScene(scene);
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = UpdateNode::create();
    child->addChild(grandchild);
    parent->addChild(child);
    scene->addChild(parent);

    int calls = 0;
    grandchild->scheduleOnce([&](float) { ++calls; }, 0.5f, "once");
    grandchild->schedule([&](float) { ++calls; }, 0.1f, "repeat");
    grandchild->scheduleUpdate();
    child->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })));
    grandchild->runAction(RepeatForever::create(MoveBy::create(1.f, Vec2(10, 0))));
    // One frame puts the timers and actions under way before the removal. It is too short for the
    // 0.1 s repeat, so calls is still 0.
    app.step(1);
    int before = calls;
    EXPECT_TRUE(grandchild->isScheduled("once"));

    parent->retain();  // keep the objects to look at them
    scene->removeChild(parent, true);
    EXPECT_FALSE(grandchild->isScheduled("once"));
    EXPECT_FALSE(grandchild->isScheduled("repeat"));
    EXPECT_FALSE(Director::getInstance()->getScheduler()->hasUpdate(grandchild));
    EXPECT_EQ(grandchild->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    int updatesBefore = static_cast<UpdateNode*>(grandchild)->updates;
    // 60 frames make one second: enough for both 0.5 s calls and several turns of the 0.1 s
    // repeat, had any of them been left.
    app.step(60);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(static_cast<UpdateNode*>(grandchild)->updates, updatesBefore);
    parent->release();
}

TEST_F(NodeTree, CleanupRemovesListenersOfSubtree) {
    Scene* scene = Scene::create();
    app.runScene(scene);
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    size_t base = dispatcher->getListenerCount();
    dispatcher->addEventListenerWithSceneGraphPriority(EventListenerKeyboard::create(), child);
    EXPECT_EQ(dispatcher->getListenerCount(), base + 1);
    parent->removeFromParent();
    // The count is read one frame later, so the test asks that the listener is gone by then, not
    // that it goes within removeFromParent.
    app.step(1);
    EXPECT_EQ(dispatcher->getListenerCount(), base);
}

TEST_F(NodeTree, RemovingItselfFromItsOwnTimerIsSafe) {
    Scene* scene = Scene::create();
    app.runScene(scene);
    Node* n = Node::create();
    scene->addChild(n);
    int fired = 0;
    // An interval of 0 fires in every frame, so five steps could give five calls. A count of one
    // shows that the removal stopped the timer from inside its own callback.
    n->schedule(
        [&, n](float) {
            ++fired;
            n->removeFromParent();
        },
        0.f, "bye");
    app.step(5);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// --- paused outside the running scene --------------------------------------

TEST_F(NodeTree, NodeOutsideRunningSceneStaysPausedUntilResumed) {
    app.runScene(Scene::create());
    UpdateNode* loose = UpdateNode::create();
    // A loose node has no parent to own it, and the pool is emptied at the end of a frame, so
    // without this it would not last through the steps below.
    loose->retain();
    int timer = 0;
    loose->scheduleUpdate();
    loose->schedule([&](float) { ++timer; }, 0.f, "t");
    loose->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    app.step(10);
    EXPECT_EQ(loose->updates, 0);
    EXPECT_EQ(timer, 0);
    EXPECT_EQ(loose->getPosition(), Vec2(0, 0));

    loose->resume();
    app.step(10);
    EXPECT_EQ(loose->updates, 10);
    EXPECT_EQ(timer, 10);
    // 60 units a second over 10 frames is 10 units; the ten frames before the resume do not count.
    EXPECT_NEAR(loose->getPositionX(), 10.f, 1e-3);
    loose->release();
}

TEST_F(NodeTree, NodeInSceneNotYetRunningStartsWhenSceneEnters) {
    app.runScene(Scene::create());
    Scene* next = Scene::create();
    next->retain();  // outlives the frames before it runs
    UpdateNode* n = UpdateNode::create();
    next->addChild(n);
    n->scheduleUpdate();
    app.step(3);
    EXPECT_EQ(n->updates, 0);
    Director::getInstance()->replaceScene(next);
    app.step(1);  // enters in this frame's scene-change phase
    EXPECT_EQ(n->updates, 0);
    // The scene change comes after the update phase, so the frame in which the scene enters gives
    // n no update and the first two come from these steps.
    app.step(2);
    EXPECT_EQ(n->updates, 2);
    next->release();
}

TEST_F(NodeTree, PauseCoversOwnUpdatesTimersActionsAndListenersNotChildren) {
    Scene* scene = Scene::create();
    app.runScene(scene);
    UpdateNode* parent = UpdateNode::create();
    UpdateNode* child = UpdateNode::create();
    parent->addChild(child);
    scene->addChild(parent);
    parent->scheduleUpdate();
    child->scheduleUpdate();
    int timer = 0;
    parent->schedule([&](float) { ++timer; }, 0.f, "t");
    parent->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    int keys = 0;
    auto* keyListener = EventListenerKeyboard::create();
    keyListener->onKeyPressed = [&](KeyCode, Event*) { ++keys; };
    // Tying the listener to parent is what lets parent->pause() silence it.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener, parent);
    app.step(1);

    parent->pause();
    float pausedAt = parent->getPositionX();
    int childBefore = child->updates;
    app.step(5);
    app.keyPress(KeyCode::KEY_SPACE);
    // Still 1, from the single frame before the pause. The child gets 6 more: 5 from step and 1
    // from the frame that keyPress runs itself.
    EXPECT_EQ(parent->updates, 1);
    EXPECT_EQ(timer, 1);
    EXPECT_EQ(keys, 0);
    EXPECT_EQ(parent->getPositionX(), pausedAt);
    EXPECT_EQ(child->updates, childBefore + 6);  // children go on

    // What is scheduled or run while paused waits too.
    int late = 0;
    parent->schedule([&](float) { ++late; }, 0.f, "late");
    app.step(2);
    EXPECT_EQ(late, 0);

    parent->resume();
    app.step(1);
    app.keyPress(KeyCode::KEY_SPACE);
    // step and keyPress run two frames after the resume, so updates goes from 1 to 3, and late,
    // which was scheduled while paused, gets its first two calls.
    EXPECT_EQ(parent->updates, 3);
    EXPECT_EQ(late, 2);
    EXPECT_EQ(keys, 1);
    EXPECT_GT(parent->getPositionX(), pausedAt);
}

TEST_F(NodeTree, VisitDrawsInZOrderAndSkipsInvisibleSubtrees) {
    struct Recorder : Renderer {
        std::string order;
        void drawNode(Node* node, const AffineTransform&) override { order += node->getName(); }
    } recorder;
    // Set before runScene, because the one frame checked below is drawn inside that call. It is
    // taken back at the end, since the recorder is local and the Director lives on.
    Director::getInstance()->setRenderer(&recorder);
    Scene* scene = Scene::create();
    auto make = [](const char* name) {
        LayerColor* l = LayerColor::create(Color4B(255, 0, 0, 255), 10, 10);
        l->setName(name);
        return l;
    };
    LayerColor* root = make("R");
    root->addChild(make("b"), -1);
    root->addChild(make("a"), -2);
    root->addChild(make("c"), 0);
    LayerColor* hidden = make("h");
    hidden->addChild(make("x"));
    hidden->setVisible(false);
    root->addChild(hidden, 1);
    root->addChild(make("d"), 1);
    scene->addChild(root);
    app.runScene(scene);
    // Children with negative z are drawn before their parent and the others after it: a (-2), b
    // (-1), R, c (0), d (1). The hidden h takes x with it, although x itself was not hidden.
    EXPECT_EQ(recorder.order, "abRcd");

    std::vector<Node*> all;
    root->appendInDrawingOrder(all);
    std::string names;
    for (Node* n : all) names += n->getName();
    EXPECT_EQ(names, "abRchxd");  // the listener order includes invisible nodes
    Director::getInstance()->setRenderer(nullptr);
}

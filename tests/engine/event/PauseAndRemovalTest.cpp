// Paused, disabled and off-scene listeners, and listeners or nodes that go
// away while a touch is being delivered.
#include <functional>

#include "EventTestSupport.h"
#include "engine/event/EventListener.h"

using namespace eng;
using namespace evtest;

namespace {

// Tree for the pause cases: parent P (z 1) holding child C, and O below both.
struct PauseTree {
    // The handles a row of kPauseCases may act on; the test fills them afresh for each row.
    Node* parent;
    Node* child;
    Node* other;
    // Kept beside the node so that a row can switch off the listener itself, without going through
    // its target.
    EventListenerTouchOneByOne* childListener;
    EventDispatcher* dispatcher;
};

// One row: act runs once, after the three listeners are registered and before a single tap. The
// test expands expected from a bare name, "P" becoming "P:began P:ended"; "" means that nobody
// hears the tap.
struct PauseCase {
    const char* label;
    std::function<void(PauseTree&)> act;
    const char* expected;  // who gets the (swallowing) touch
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a failing row
// instead of the raw bytes of the struct.
void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.label; }

// All three listeners claim and swallow, so the tap goes to the first one still able to receive,
// in the order C, P, O. A row therefore proves who was skipped: "P" means C was out, "O" means
// both C and P were.
const PauseCase kPauseCases[] = {
    {"nothing paused", [](PauseTree&) {}, "C"},
    {"child's listeners", [](PauseTree& t) { t.dispatcher->pauseEventListenersForTarget(t.child); }, "P"},
    {"parent only", [](PauseTree& t) { t.dispatcher->pauseEventListenersForTarget(t.parent); }, "C"},
    {"parent recursively", [](PauseTree& t) { t.dispatcher->pauseEventListenersForTarget(t.parent, true); }, "O"},
    {"recursive pause, plain resume",
     [](PauseTree& t) {
         // The recursive pause stops P and C, but the plain resume wakes P alone. C stays paused
         // and the tap falls through to P.
         t.dispatcher->pauseEventListenersForTarget(t.parent, true);
         t.dispatcher->resumeEventListenersForTarget(t.parent);
     },
     "P"},
    {"recursive pause and resume",
     [](PauseTree& t) {
         t.dispatcher->pauseEventListenersForTarget(t.parent, true);
         t.dispatcher->resumeEventListenersForTarget(t.parent, true);
     },
     "C"},
    {"Node::pause of the child", [](PauseTree& t) { t.child->pause(); }, "P"},
    {"Node::pause of the parent is not recursive", [](PauseTree& t) { t.parent->pause(); }, "C"},
    {"Node::pause then resume",
     [](PauseTree& t) {
         t.child->pause();
         t.child->resume();
     },
     "C"},
    {"listener disabled", [](PauseTree& t) { t.childListener->setEnabled(false); }, "P"},
    {"listener paused by hand", [](PauseTree& t) { t.childListener->setPaused(true); }, "P"},
    {"child off the scene (no clean-up)",
     [](PauseTree& t) {
         // Removal gives up the parent's reference, which may be the last one. The retain keeps
         // the child alive through the call, and autorelease leaves the matching release to the
         // pool.
         t.child->retain();
         t.child->removeFromParentAndCleanup(false);
         t.child->autorelease();
     },
     "P"},
    {"child off the scene and back",
     [](PauseTree& t) {
         // Here a plain release balances the retain, because addChild has made the parent hold the
         // child again by then.
         t.child->retain();
         t.child->removeFromParentAndCleanup(false);
         t.parent->addChild(t.child);
         t.child->release();
     },
     "C"},
    {"parent's subtree cleaned up",
     [](PauseTree& t) {
         // The whole branch goes, so C is lost together with P and only O is left to answer.
         t.parent->retain();
         t.parent->removeFromParent();
         t.parent->autorelease();
     },
     "O"},
    {"dispatcher disabled", [](PauseTree& t) { t.dispatcher->setEnabled(false); }, ""},
};

class PausedListeners : public EventsTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PausedListeners, OnlyRunningUnpausedEnabledListenersReceive) {
    const PauseCase& c = GetParam();
    PauseTree t{};
    t.other = addNode(scene, 0, "O");
    t.parent = addNode(scene, 1, "P");
    t.child = addNode(t.parent, 0, "C");
    t.dispatcher = dispatcher();
    probe(t.other, "O");
    probe(t.parent, "P");
    t.childListener = probe(t.child, "C");
    // Must come after the probes are registered: a pause does not carry over to listeners added
    // later, so an earlier act would leave them all receiving.
    c.act(t);
    tap();
    // Undoes the row that disables the dispatcher, before any check is made.
    dispatcher()->setEnabled(true);
    // An empty name has to give an empty string; without the test it would become ":began :ended"
    // and never match a silent recorder.
    std::string expected = c.expected[0] ? std::string(c.expected) + ":began " + c.expected + ":ended" : "";
    EXPECT_EQ(rec.joined(), expected) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Cases, PausedListeners, ::testing::ValuesIn(kPauseCases));

// Touch 1 is claimed and swallowed by "n" before the pause. Its later phases then reach neither
// the paused claimer nor the all-at-once listener below, which does not inherit a swallowed touch.
TEST_F(EventsTest, ListenerPausedWhileHoldingATouchGetsNothingAndLetsGo) {
    Node* node = addNode(scene, 0, "n");
    auto* listener = probe(node, "n");
    allProbe(addNode(scene, -1, "below"), "all");
    dispatcher()->dispatchTouch(Code::BEGAN, 1, {1, 1});
    node->pause();
    dispatcher()->dispatchTouch(Code::MOVED, 1, {2, 1});
    dispatcher()->dispatchTouch(Code::ENDED, 1, {3, 1});
    EXPECT_EQ(rec.joined(), "n:began");
    // The claim is dropped even though no ended was delivered; otherwise id 1 would stay in the
    // list after the touch is over.
    EXPECT_TRUE(listener->claimedTouches.empty());
    node->resume();
    rec.clear();
    // Uses id 1 again on purpose, to show that nothing is left over from the touch that ended
    // during the pause.
    tap(1);
    EXPECT_EQ(rec.joined(), "n:began n:ended");
}

TEST_F(EventsTest, ListenerAddedAfterAPauseStartsUnpaused) {
    Node* parent = addNode(scene, 0, "p");
    Node* child = addNode(parent, 0, "c");
    // The recursion covers the child, but no listener is registered there yet. A pause changes the
    // listeners it finds and is not remembered for the node.
    dispatcher()->pauseEventListenersForTarget(parent, true);
    probe(child, "c");  // a fresh listener is not paused
    tap();
    EXPECT_EQ(rec.joined(), "c:began c:ended");
}

TEST_F(EventsTest, ListenerRemovingItselfInBeganGetsNoLaterPhase) {
    Node* bottom = addNode(scene, 0, "bottom");
    Node* top = addNode(scene, 1, "top");
    probe(bottom, "bottom");
    // makeProbe only builds the listener, so the callback can be replaced before the listener is
    // registered further down.
    auto* once = makeProbe("top", true, true);
    once->onTouchBegan = [this, once](Touch*, Event*) {
        rec.add("top", "began");
        dispatcher()->removeEventListener(once);
        return true;  // answers true while leaving: still swallows this began
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(once, top);
    dispatcher()->dispatchTouch(Code::BEGAN, 0, {1, 1});
    // Nobody is left to take this phase: the claimer is gone, and "bottom" never saw the began
    // because it was swallowed.
    dispatcher()->dispatchTouch(Code::ENDED, 0, {1, 1});
    EXPECT_EQ(rec.joined(), "top:began");
    EXPECT_FALSE(once->isRegistered());
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
    rec.clear();
    // With "top" unregistered, a new touch falls through to "bottom" and is claimed there as
    // usual.
    tap(1);
    EXPECT_EQ(rec.joined(), "bottom:began bottom:ended");
}

TEST_F(EventsTest, ListenerRemovingItselfInEndedIsSafe) {
    Node* node = addNode(scene, 0, "n");
    auto* listener = probe(node, "n");
    // The running function is a member of the listener being removed, so the listener has to stay
    // alive until the callback returns, registered or not.
    listener->onTouchEnded = [this, listener](Touch*, Event*) {
        rec.add("n", "ended");
        dispatcher()->removeEventListener(listener);
    };
    tap();
    // The second tap finds no listener, which is why only one began and ended pair is expected.
    tap();
    EXPECT_EQ(rec.joined(), "n:began n:ended");
}

TEST_F(EventsTest, ListenerRemovedByAnEarlierOneIsNotCalled) {
    Node* bottom = addNode(scene, 0, "bottom");
    Node* top = addNode(scene, 1, "top");
    // Neither listener claims, so the touch would go on from "top" to "bottom" if the removal did
    // not take effect at once.
    auto* victim = probe(bottom, "bottom", false);
    auto* remover = makeProbe("top", false, false);
    remover->onTouchBegan = [this, victim](Touch*, Event*) {
        rec.add("top", "began");
        dispatcher()->removeEventListener(victim);
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(remover, top);
    // Fixed priority 1 comes after the scene-graph listeners. Its call shows that delivery carries
    // on past the removed entry instead of stopping there.
    fixedProbe(1, "after", false);
    dispatcher()->dispatchTouch(Code::BEGAN, 0, {1, 1});
    EXPECT_EQ(rec.joined(), "top:began after:began");
}

TEST_F(EventsTest, ListenerAddedDuringDeliveryStartsWithTheNextEvent) {
    Node* bottom = addNode(scene, 0, "bottom");
    Node* top = addNode(scene, 1, "top");
    bool added = false;
    auto* adder = makeProbe("top", false, false);
    adder->onTouchBegan = [&, bottom](Touch*, Event*) {
        rec.add("top", "began");
        // The callback runs for both touches; the flag keeps the second run from adding another
        // "late" listener.
        if (!added) {
            added = true;
            probe(bottom, "late", false);
            dispatcher()->dispatchCustomEvent("nested");  // a nested delivery does not apply it early
        }
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(adder, top);
    // Only the adder is registered so far. The count becomes 2 once the outer dispatch has
    // returned and the waiting listener has been taken in.
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
    dispatcher()->dispatchTouch(Code::BEGAN, 0, {1, 1});
    EXPECT_EQ(rec.joined(), "top:began");
    EXPECT_EQ(dispatcher()->getListenerCount(), 2u);
    rec.clear();
    // Touch 0 was never ended, so a new id is used: a second began for an id still down would
    // first cancel the old touch.
    dispatcher()->dispatchTouch(Code::BEGAN, 1, {1, 1});
    EXPECT_EQ(rec.joined(), "top:began late:began");
}

TEST_F(EventsTest, ListenerAddedAndRemovedDuringOneDeliveryNeverRuns) {
    Node* bottom = addNode(scene, 0, "bottom");
    Node* top = addNode(scene, 1, "top");
    auto* adder = makeProbe("top", false, false);
    adder->onTouchBegan = [this, bottom](Touch*, Event*) {
        rec.add("top", "began");
        auto* brief = probe(bottom, "brief", false);
        // The listener is still waiting to be added at this point, so the removal has to find it
        // among the pending ones too, or it would turn up after the delivery.
        dispatcher()->removeEventListener(brief);
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(adder, top);
    // Empties the pool before the count is taken, so that objects left from the set-up cannot hide
    // a leak or look like one.
    AutoreleasePool::getInstance()->clear();
    const int64_t live = Ref::liveCount();
    dispatcher()->dispatchTouch(Code::BEGAN, 0, {1, 1});
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Ref::liveCount(), live);  // the brief listener is gone for good
    dispatcher()->removeEventListener(adder);
    // No listener is left, so the record still holds the single "top:began" of the first touch.
    dispatcher()->dispatchTouch(Code::BEGAN, 1, {1, 1});
    EXPECT_EQ(rec.joined(), "top:began");
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

// Taken off the scene (without clean-up) by an earlier listener: the node is
// no longer running, so its listener is skipped for the rest of the delivery.
TEST_F(EventsTest, NodeTakenOffTheSceneDuringDeliveryIsSkipped) {
    Node* bottom = addNode(scene, 0, "bottom");
    Node* top = addNode(scene, 1, "top");
    probe(bottom, "bottom", false);
    auto* remover = makeProbe("top", false, false);
    remover->onTouchBegan = [this, bottom](Touch*, Event*) {
        rec.add("top", "began");
        // Retained for the removal and handed to the pool afterwards, so the node is not destroyed
        // in the middle of the delivery; this case is about a node that is alive but not running.
        bottom->retain();
        bottom->removeFromParentAndCleanup(false);
        bottom->autorelease();
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(remover, top);
    fixedProbe(1, "fixed", false);
    dispatcher()->dispatchTouch(Code::BEGAN, 0, {1, 1});
    EXPECT_EQ(rec.joined(), "top:began fixed:began");
}

TEST_F(EventsTest, ListenerRemovedAndAddedAgainDuringDeliveryWaitsForTheNextEvent) {
    Node* bottom = addNode(scene, 0, "bottom");
    Node* top = addNode(scene, 1, "top");
    auto* listener = probe(bottom, "bottom", false);
    auto* juggler = makeProbe("top", false, false);
    int rounds = 0;
    juggler->onTouchBegan = [&, listener, bottom](Touch*, Event*) {
        rec.add("top", "began");
        // Only the first round removes and adds again. In the second the listener is left alone,
        // so it runs in its normal place after "top".
        if (rounds++ == 0) {
            dispatcher()->removeEventListener(listener);
            dispatcher()->addEventListenerWithSceneGraphPriority(listener, bottom);
        }
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(juggler, top);
    dispatcher()->dispatchTouch(Code::BEGAN, 0, {1, 1});
    EXPECT_EQ(rec.joined(), "top:began");
    // Two, not one or three: the removal and the new registration of the same listener cancel out.
    EXPECT_EQ(dispatcher()->getListenerCount(), 2u);
    rec.clear();
    dispatcher()->dispatchTouch(Code::BEGAN, 1, {1, 1});
    EXPECT_EQ(rec.joined(), "top:began bottom:began");
}

// A node that reports its destruction.
class MortalNode : public Node {
public:
    // The new node belongs to the autorelease pool until a parent takes it. The destructor writes
    // through dead, so the flag must be a real one and must outlive the node.
    static MortalNode* create(bool* dead) {
        auto* node = new MortalNode();
        node->_dead = dead;
        node->init();
        node->autorelease();
        return node;
    }
    ~MortalNode() override { *_dead = true; }

private:
    bool* _dead = nullptr;
};

TEST_F(EventsTest, NodeRemovedWithCleanupInsideItsOwnTouchCallback) {
    bool dead = false;
    MortalNode* doomed = MortalNode::create(&dead);
    scene->addChild(doomed, 1);
    Node* below = addNode(scene, 0, "below");
    probe(below, "below", true, false);
    auto* listener = makeProbe("doomed", true, false);  // claims, lets the touch go on
    listener->onTouchBegan = [this, doomed](Touch*, Event*) {
        rec.add("doomed", "began");
        // The scene's reference may be the last, so the callback does not use doomed after this
        // call.
        doomed->removeFromParent();
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, doomed);
    allProbe(below, "all");
    AutoreleasePool::getInstance()->clear();  // the scene holds the only reference now

    dispatcher()->dispatchTouch(Code::BEGAN, 0, {1, 1});
    // Checked without clearing the pool again: the node must already be destroyed when
    // dispatchTouch returns, not merely detached.
    EXPECT_TRUE(dead);
    dispatcher()->dispatchTouch(Code::MOVED, 0, {2, 1});
    dispatcher()->dispatchTouch(Code::ENDED, 0, {3, 1});
    // "doomed" claimed the touch but its listener went with the node, so moved and ended go to the
    // two others only. The began was not swallowed, so both of them saw the touch from its start.
    EXPECT_EQ(rec.joined(), "doomed:began below:began all:began1 below:moved all:moved1 below:ended all:ended1");
    EXPECT_EQ(dispatcher()->getListenerCount(), 2u);
}

TEST_F(EventsTest, NodeRemovedInsideAnotherListenersCallbackGetsNothing) {
    bool dead = false;
    MortalNode* doomed = MortalNode::create(&dead);
    scene->addChild(doomed, 0);
    Node* child = addNode(doomed, 0, "child");
    probe(child, "child");
    probe(doomed, "doomed");
    Node* top = addNode(scene, 1, "top");
    auto* killer = makeProbe("top", false, false);
    killer->onTouchBegan = [this, doomed](Touch*, Event*) {
        rec.add("top", "began");
        // Takes away two listeners whose turn has not come, the node's own and its child's. Either
        // would have swallowed the touch before "fixed" if still registered.
        doomed->removeFromParent();
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(killer, top);
    fixedProbe(1, "fixed");
    AutoreleasePool::getInstance()->clear();

    tap();
    EXPECT_TRUE(dead);
    EXPECT_EQ(rec.joined(), "top:began fixed:began fixed:ended");
    // Those of "top" and "fixed" remain; the removed branch must leave no entry behind.
    EXPECT_EQ(dispatcher()->getListenerCount(), 2u);
}

TEST_F(EventsTest, RemoveListenersForTargetOptionallyRecurses) {
    Node* parent = addNode(scene, 0, "p");
    Node* child = addNode(parent, 0, "c");
    auto* removed = probe(parent, "p", false);
    probe(child, "c", false);
    probe(parent, "p2", false);
    // Removes both listeners of the parent, "p" and "p2", and leaves the child's, so three become
    // one.
    dispatcher()->removeEventListenersForTarget(parent);
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
    // A removed listener no longer names its node, which may go away.
    EXPECT_FALSE(removed->isRegistered());
    EXPECT_EQ(removed->getAssociatedNode(), nullptr);
    dispatcher()->dispatchTouch(Code::BEGAN, 0, {1, 1});
    EXPECT_EQ(rec.joined(), "c:began");

    probe(parent, "p", false);
    // With the flag set the child's listener goes as well, taking the count from two to zero.
    dispatcher()->removeEventListenersForTarget(parent, true);
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

TEST_F(EventsTest, RemoveAllInsideACallbackStopsTheRest) {
    Node* bottom = addNode(scene, 0, "bottom");
    Node* top = addNode(scene, 1, "top");
    probe(bottom, "bottom", false);
    auto* wiper = makeProbe("top", false, false);
    wiper->onTouchBegan = [this](Touch*, Event*) {
        rec.add("top", "began");
        // The running listener is among those removed, so the count ends at 0 and "bottom" is
        // never reached.
        dispatcher()->removeAllEventListeners();
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(wiper, top);
    dispatcher()->dispatchTouch(Code::BEGAN, 0, {1, 1});
    EXPECT_EQ(rec.joined(), "top:began");
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

// Every reference the dispatcher takes is given back.
TEST_F(EventsTest, ListenersAreReleasedWhenRemoved) {
    // The pool is drained before both counts, so that what differs between them can only be a
    // reference somebody still holds.
    AutoreleasePool::getInstance()->clear();
    const int64_t before = Ref::liveCount();
    {
        Node* node = addNode(scene, 0, "n");
        probe(node, "n");
        fixedProbe(2, "f");
        dispatcher()->addCustomEventListener("x", [](EventCustom*) {});
        tap();
        dispatcher()->dispatchCustomEvent("x", 1);
        // Cleaning up the node drops its own listener; the fixed and custom ones have no node and
        // need the removeAll that follows.
        node->removeFromParent();
        dispatcher()->removeAllEventListeners();
    }
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Ref::liveCount(), before);
}

}  // namespace

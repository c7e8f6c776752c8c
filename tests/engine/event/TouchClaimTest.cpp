// Claiming and swallowing of touches between stacked listeners, and the
// all-at-once listeners that see what nobody swallowed.
#include "EventTestSupport.h"
#include "engine/base/Log.h"
#include "engine/event/EventListener.h"

using namespace eng;
using namespace evtest;

namespace {

// One letter per listener, top to bottom: 'S' claims and swallows, 'C'
// claims without swallowing, 'n' does not claim (swallow flag set), '-' does
// not claim (flag clear).
struct ClaimCase {
    // Must hold at least three letters, since the test reads exactly three; letter i becomes
    // listener "Li".
    const char* stack;
    const char* expected;  // for began, moved, ended of one touch
};

void PrintTo(const ClaimCase& c, std::ostream* os) { *os << c.stack; }

// In "CS-", L0 claims but lets the touch on, L1 claims and swallows it, and so L2 and the
// all-at-once listener get nothing. "nS-" shows that the swallow flag has no effect without a
// claim: L1 is still asked. Whoever does not claim is called for began only.
const ClaimCase kClaimCases[] = {
    {"S--", "L0:began L0:moved L0:ended"},
    {"CS-", "L0:began L1:began L0:moved L1:moved L0:ended L1:ended"},
    {"nS-", "L0:began L1:began L1:moved L1:ended"},
    {"n--", "L0:began L1:began L2:began all:began1 all:moved1 all:ended1"},
    {"C--", "L0:began L1:began L2:began all:began1 L0:moved all:moved1 L0:ended all:ended1"},
    {"CCC",
     "L0:began L1:began L2:began all:began1 L0:moved L1:moved L2:moved all:moved1 L0:ended L1:ended L2:ended "
     "all:ended1"},
    {"--S", "L0:began L1:began L2:began L2:moved L2:ended"},
    {"SSS", "L0:began L0:moved L0:ended"},
};

class TouchClaims : public EventsTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(TouchClaims, ClaimersGetLaterPhasesAndSwallowersStopTheTouch) {
    const ClaimCase& c = GetParam();
    // The all-at-once listener sits on top: one-by-one listeners still go first.
    allProbe(addNode(scene, 10, "allNode"), "all");
    const int n = 3;
    for (int i = 0; i < n; ++i) {
        // 'S' gives claim and swallow, 'C' claim only, 'n' swallow only, '-' neither.
        char kind = c.stack[i];
        const std::string name = std::string(1, 'L') + char('0' + i);
        // Falling z values, 3, 2 and 1, put L0 on top, so the listeners are asked in the order of
        // the letters.
        Node* node = addNode(scene, n - i, name);
        probe(node, name, kind == 'S' || kind == 'C', kind == 'S' || kind == 'n');
    }
    // Id 7 cannot be mistaken for the 1 in "all:began1", which is therefore not the touch id.
    dispatcher()->dispatchTouch(Code::BEGAN, 7, {10, 10});
    dispatcher()->dispatchTouch(Code::MOVED, 7, {12, 10});
    dispatcher()->dispatchTouch(Code::ENDED, 7, {14, 10});
    EXPECT_EQ(rec.joined(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Stacks, TouchClaims, ::testing::ValuesIn(kClaimCases));

TEST_F(EventsTest, ClaimedTouchStaysWithItsClaimerWhenListenersAreAddedAbove) {
    Node* bottom = addNode(scene, 0, "bottom");
    probe(bottom, "bottom");
    dispatcher()->dispatchTouch(Code::BEGAN, 1, {1, 1});

    // Both new listeners would come before "bottom" for a new touch, yet a touch that is already
    // claimed is not offered to them.
    Node* top = addNode(scene, 5, "top");
    probe(top, "top");
    fixedProbe(-1, "fixed");
    dispatcher()->dispatchTouch(Code::MOVED, 1, {2, 1});
    dispatcher()->dispatchTouch(Code::ENDED, 1, {3, 1});
    EXPECT_EQ(rec.joined(), "bottom:began bottom:moved bottom:ended");

    rec.clear();
    // A negative fixed priority goes before the scene graph, so "fixed" swallows this touch and
    // even "top" hears nothing.
    tap(2);
    EXPECT_EQ(rec.joined(), "fixed:began fixed:ended");
}

TEST_F(EventsTest, CancelGoesToTheClaimerAndReleasesTheClaim) {
    Node* node = addNode(scene, 0, "n");
    auto* listener = probe(node, "n");
    dispatcher()->dispatchTouch(Code::BEGAN, 3, {1, 1});
    EXPECT_EQ(listener->claimedTouches, std::vector<int>{3});
    // A cancel closes the touch just as an ended does: the claim goes, and the dispatcher no
    // longer counts it as active.
    dispatcher()->dispatchTouch(Code::CANCELLED, 3, {1, 1});
    EXPECT_TRUE(listener->claimedTouches.empty());
    EXPECT_EQ(rec.joined(), "n:began n:cancelled");
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

// Two fingers in one event: the top listener claims the left one only.
TEST_F(EventsTest, MultiTouchSwallowsPerTouch) {
    Node* top = addNode(scene, 1, "top");
    auto* left = EventListenerTouchOneByOne::create();
    left->setSwallowTouches(true);
    left->onTouchBegan = [this](Touch* t, Event*) {
        rec.add("left", "began" + std::to_string(t->getId()));
        // Claims touch 1 at x 10 and refuses touch 2 at x 90, so only touch 1 is swallowed.
        return t->getLocation().x < 50;
    };
    left->onTouchMoved = [this](Touch* t, Event*) { rec.add("left", "moved" + std::to_string(t->getId())); };
    dispatcher()->addEventListenerWithSceneGraphPriority(left, top);

    std::vector<int> allSaw;
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
        for (Touch* t : touches) allSaw.push_back(t->getId());
    };
    // The same function serves both phases, so each event appends the ids it carries. The {2, 2}
    // expected below is touch 2 once from began and once from moved.
    all->onTouchesMoved = all->onTouchesBegan;
    dispatcher()->addEventListenerWithSceneGraphPriority(all, addNode(scene, 0, "bottom"));

    dispatcher()->dispatchTouches(Code::BEGAN, {{1, {10, 0}}, {2, {90, 0}}});
    dispatcher()->dispatchTouches(Code::MOVED, {{1, {11, 0}}, {2, {91, 0}}});
    EXPECT_EQ(rec.joined(), "left:began1 left:began2 left:moved1");
    EXPECT_EQ(allSaw, (std::vector<int>{2, 2}));
}

// All-at-once listeners never see a touch swallowed at its start, even after
// its claimer is gone.
TEST_F(EventsTest, TouchSwallowedAtBeganStaysHiddenFromAllAtOnce) {
    Node* top = addNode(scene, 1, "top");
    auto* claimer = probe(top, "top");
    allProbe(addNode(scene, 0, "bottom"), "all");
    dispatcher()->dispatchTouch(Code::BEGAN, 1, {1, 1});
    // Removing the claimer must not free the touch: it remains swallowed until it ends, so "all"
    // is not handed a moved without a began.
    dispatcher()->removeEventListener(claimer);
    dispatcher()->dispatchTouch(Code::MOVED, 1, {2, 1});
    dispatcher()->dispatchTouch(Code::ENDED, 1, {3, 1});
    EXPECT_EQ(rec.joined(), "top:began");
    rec.clear();
    // The same id starts a fresh touch, and with no claimer left it reaches the all-at-once
    // listener.
    tap(1);
    EXPECT_EQ(rec.joined(), "all:began1 all:ended1");
}

TEST_F(EventsTest, SyntheticTouchTracksStartAndPreviousLocations) {
    std::vector<Touch> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* t, Event*) {
        // Stores a copy, since the states of all three phases are compared after the touch is
        // over; pointers would not preserve them.
        seen.push_back(*t);
        return true;
    };
    listener->onTouchMoved = [&](Touch* t, Event*) { seen.push_back(*t); };
    listener->onTouchEnded = listener->onTouchMoved;
    dispatcher()->addEventListenerWithFixedPriority(listener, 1);

    EXPECT_TRUE(dispatcher()->dispatchTouch(Code::BEGAN, 4, {10, 20}));
    EXPECT_TRUE(dispatcher()->dispatchTouch(Code::MOVED, 4, {15, 22}));
    EXPECT_TRUE(dispatcher()->dispatchTouch(Code::ENDED, 4, {16, 30}));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].getStartLocation(), Vec2(10, 20));
    // On began there is no earlier point, so the previous location equals the start.
    EXPECT_EQ(seen[0].getPreviousLocation(), Vec2(10, 20));
    EXPECT_EQ(seen[1].getLocation(), Vec2(15, 22));
    EXPECT_EQ(seen[1].getPreviousLocation(), Vec2(10, 20));
    // Location minus previous location: (15, 22) - (10, 20) = (5, 2).
    EXPECT_EQ(seen[1].getDelta(), Vec2(5, 2));
    EXPECT_EQ(seen[2].getStartLocation(), Vec2(10, 20));
    EXPECT_EQ(seen[2].getPreviousLocation(), Vec2(15, 22));
    EXPECT_EQ(seen[2].getId(), 4);
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

TEST_F(EventsTest, PhaseForATouchThatIsNotDownIsDropped) {
    fixedProbe(1, "f");
    // Has to exist before the dispatches to catch what they log. The touch never began, so both
    // calls return false, reach no listener and name the touch in the log.
    LogCapture capture;
    EXPECT_FALSE(dispatcher()->dispatchTouch(Code::MOVED, 9, {1, 1}));
    EXPECT_FALSE(dispatcher()->dispatchTouch(Code::ENDED, 9, {1, 1}));
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_TRUE(capture.contains("touch 9"));
}

// A new touch with the id of one still down ends the old one first, so its
// claimer is not left holding a touch that will never end.
TEST_F(EventsTest, BeganForATouchStillDownCancelsTheOldOne) {
    auto* listener = fixedProbe(1, "f");
    dispatcher()->dispatchTouch(Code::BEGAN, 1, {1, 1});
    dispatcher()->dispatchTouch(Code::BEGAN, 1, {5, 5});
    EXPECT_EQ(rec.joined(), "f:began f:cancelled f:began");
    // One entry, not two: the cancel removed the old claim before the new began added its own.
    EXPECT_EQ(listener->claimedTouches, std::vector<int>{1});
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 1u);
}

TEST_F(EventsTest, QueuedTouchesReachListenersInTheNextFrame) {
    Node* node = addNode(scene, 0, "n");
    probe(node, "n");
    // Queuing calls no listener. A single step() then delivers both phases in the order they were
    // queued.
    director()->queueTouchesBegan({{0, {3, 3}}});
    director()->queueTouchesMoved({{0, {4, 3}}});
    EXPECT_TRUE(rec.calls.empty());
    app->step();
    EXPECT_EQ(rec.joined(), "n:began n:moved");
    app->touchUp(0, {5, 3});
    EXPECT_EQ(rec.joined(), "n:began n:moved n:ended");
}

}  // namespace

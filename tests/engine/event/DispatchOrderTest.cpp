// Which listener is asked first: fixed priorities around the scene graph, the
// scene graph in reverse drawing order.
#include <algorithm>

#include "EventTestSupport.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Transition.h"

using namespace eng;
using namespace evtest;

namespace {

// One node of a test tree. The parent is the name of a node listed earlier, or "" for a direct
// child of the scene.
struct NodeSpec {
    const char* name;
    const char* parent;  // nullptr: the scene itself carries the listener
    int z;
};

// A tree and the order in which its listeners should be asked.
struct OrderCase {
    const char* label;
    std::vector<NodeSpec> nodes;  // created in this order
    const char* expected;         // names in the order onTouchBegan is called
};

// Found by googletest through argument-dependent lookup, so a failing case prints its label
// instead of raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.label; }

// Drawing goes through the children with negative z, then the node itself, then the other
// children, and listeners are asked in reverse. For "children around the parent" the drawing order
// is N(-2) M(-1) P Q(0) R(3), hence "R Q P M N". A z value competes only among siblings: c2 with z
// 100 still comes after c1 with -100, because their parents P1 and P2 are compared first.
const OrderCase kOrderCases[] = {
    {"siblings by z", {{"A", "", 1}, {"B", "", -1}, {"C", "", 0}}, "A C B"},
    {"equal z: added last first", {{"A", "", 0}, {"B", "", 0}, {"C", "", 0}}, "C B A"},
    {"equal z: creation not name", {{"B", "", 2}, {"A", "", 2}}, "A B"},
    {"child above parent", {{"P", "", 0}, {"C", "P", 0}}, "C P"},
    {"negative-z child below parent", {{"P", "", 0}, {"N", "P", -1}}, "P N"},
    {"children around the parent",
     {{"P", "", 0}, {"Q", "P", 0}, {"N", "P", -2}, {"R", "P", 3}, {"M", "P", -1}},
     "R Q P M N"},
    {"subtrees stay together", {{"P1", "", 0}, {"c1", "P1", 5}, {"P2", "", 0}, {"c2", "P2", -3}}, "P2 c2 c1 P1"},
    {"parent z outranks child z",
     {{"P1", "", 1}, {"c1", "P1", -100}, {"P2", "", 0}, {"c2", "P2", 100}},
     "P1 c1 c2 P2"},
    {"scene below its children", {{"S", nullptr, 0}, {"A", "", 0}, {"U", "", -1}}, "A S U"},
    {"grandchild with negative z", {{"P", "", 0}, {"C", "P", 0}, {"G", "C", -1}, {"H", "", -1}}, "C G P H"},
};

// Each tree is paired with a flag that tells whether the listeners are registered in reverse order
// of creation.
class DispatchOrder : public EventsTest, public ::testing::WithParamInterface<std::tuple<OrderCase, bool>> {};

TEST_P(DispatchOrder, SceneGraphListenersInReverseDrawingOrder) {
    const auto& [c, registerBackwards] = GetParam();
    std::map<std::string, Node*> nodes;
    std::vector<std::pair<std::string, Node*>> created;
    for (const NodeSpec& spec : c.nodes) {
        Node* node = nullptr;
        // The scene already exists, so the z value of such an entry is not used.
        if (spec.parent == nullptr) {
            node = scene;
        } else {
            // An empty string starts with its terminator, which selects the scene. A parent name
            // that has not been created yet makes at() throw.
            Node* parent = *spec.parent ? nodes.at(spec.parent) : scene;
            node = addNode(parent, spec.z, spec.name);
        }
        nodes[spec.name] = node;
        // Kept beside the map because the map sorts by name and would lose the order of creation.
        created.emplace_back(spec.name, node);
    }
    // The registration order must not matter.
    if (registerBackwards) std::reverse(created.begin(), created.end());
    // The probes decline the touch so that it travels on to every listener. One that claimed and
    // swallowed it would cut the list short.
    for (auto& [name, node] : created) probe(node, name, /*claims=*/false);

    dispatcher()->dispatchTouch(Code::BEGAN, 1, {5, 5});
    std::string got;
    for (const auto& call : rec.calls) {
        if (!got.empty()) got += ' ';
        // Copies the part before the colon, so "A:began" contributes "A".
        got.append(call, 0, call.find(':'));
    }
    EXPECT_EQ(got, c.expected) << c.label << (registerBackwards ? " (registered backwards)" : "");
}

// Ten trees with two registration orders each make twenty tests.
INSTANTIATE_TEST_SUITE_P(Trees, DispatchOrder,
                         ::testing::Combine(::testing::ValuesIn(kOrderCases), ::testing::Bool()));

// Registration alternates between the nodes, which shows that the node's place counts first and
// the time of registration only decides between listeners on the same node.
TEST_F(EventsTest, SeveralListenersOnOneNodeLaterAddedFirst) {
    Node* low = addNode(scene, 0, "low");
    Node* high = addNode(scene, 1, "high");
    probe(low, "low1", false);
    probe(high, "high1", false);
    probe(low, "low2", false);
    probe(high, "high2", false);
    dispatcher()->dispatchTouch(Code::BEGAN, 0, {1, 1});
    EXPECT_EQ(rec.joined(), "high2:began high1:began low2:began low1:began");
}

// Negative priorities come first in ascending order, then the scene graph from the top down, then
// positive priorities in ascending order. Equal fixed priorities keep their order of registration,
// the opposite of what listeners sharing a node do.
TEST_F(EventsTest, FixedPrioritiesAroundTheSceneGraph) {
    Node* bottom = addNode(scene, 0, "bottom");
    Node* top = addNode(scene, 1, "top");
    fixedProbe(3, "f3", false);
    probe(bottom, "bottom", false);
    fixedProbe(-1, "f-1", false);
    probe(top, "top", false);
    fixedProbe(-5, "f-5", false);
    fixedProbe(1, "f1", false);
    fixedProbe(-1, "f-1b", false);  // equal priority: order of registration
    dispatcher()->dispatchTouch(Code::BEGAN, 0, {1, 1});
    EXPECT_EQ(rec.joined(), "f-5:began f-1:began f-1b:began top:began bottom:began f1:began f3:began");
}

// The guard claims and swallows the touch, so neither the node with z 100 nor the later fixed
// listener hears of it, and the end of the touch goes to the guard alone.
TEST_F(EventsTest, NegativeFixedPriorityTakesTouchFromTheTopNode) {
    Node* top = addNode(scene, 100, "top");
    probe(top, "top");
    fixedProbe(-1, "guard");
    fixedProbe(1, "late");
    tap();
    EXPECT_EQ(rec.joined(), "guard:began guard:ended");
}

// The touches in this test are not ended, so each dispatch uses an id of its own.
TEST_F(EventsTest, OrderFollowsReorderingAfterRegistration) {
    Node* a = addNode(scene, 0, "a");
    Node* b = addNode(scene, 0, "b");
    probe(a, "a", false);
    probe(b, "b", false);
    dispatcher()->dispatchTouch(Code::BEGAN, 0, {1, 1});
    EXPECT_EQ(rec.joined(), "b:began a:began");

    rec.clear();
    // The z value stays 0, but a now counts as added after b. It is drawn last and therefore asked
    // first.
    scene->reorderChild(a, 0);  // a reorder counts as a new insertion
    dispatcher()->dispatchTouch(Code::BEGAN, 1, {1, 1});
    EXPECT_EQ(rec.joined(), "a:began b:began");

    rec.clear();
    // Lowering z is enough to move a behind b again; the listeners are not registered anew.
    a->setLocalZOrder(-1);
    dispatcher()->dispatchTouch(Code::BEGAN, 2, {1, 1});
    EXPECT_EQ(rec.joined(), "b:began a:began");
}

// Visibility does not filter touches, whether the node itself is hidden or its parent. The order
// still follows z, with hidden at 1 before the subtree at 0.
TEST_F(EventsTest, InvisibleNodesStillReceiveTouches) {
    Node* hidden = addNode(scene, 1, "hidden");
    Node* parentHidden = addNode(scene, 0, "ph");
    Node* child = addNode(parentHidden, 0, "child");
    hidden->setVisible(false);
    parentHidden->setVisible(false);
    probe(hidden, "hidden", false);
    probe(child, "child", false);
    dispatcher()->dispatchTouch(Code::BEGAN, 0, {1, 1});
    EXPECT_EQ(rec.joined(), "hidden:began child:began");
}

// The same order rule holds for keys and custom events.
TEST_F(EventsTest, KeyAndCustomListenersUseTheSameOrder) {
    Node* bottom = addNode(scene, 0, "bottom");
    Node* top = addNode(bottom, 0, "top");
    // The name is captured by value because the callback is called long after this helper has
    // returned.
    auto key = [this](const std::string& name) {
        auto* listener = EventListenerKeyboard::create();
        listener->onKeyReleased = [this, name](KeyCode, Event*) { rec.add(name, "key"); };
        return listener;
    };
    dispatcher()->addEventListenerWithFixedPriority(key("f2"), 2);
    dispatcher()->addEventListenerWithSceneGraphPriority(key("bottom"), bottom);
    dispatcher()->addEventListenerWithSceneGraphPriority(key("top"), top);
    dispatcher()->addEventListenerWithFixedPriority(key("f-2"), -2);
    // The second argument false makes this a release, which is what the listeners above wait for.
    EventKeyboard release(KeyCode::KEY_BACK, false);
    dispatcher()->dispatchEvent(&release);
    EXPECT_EQ(rec.joined(), "f-2:key top:key bottom:key f2:key");

    rec.clear();
    auto custom = [this](const std::string& name) {
        return EventListenerCustom::create("ping", [this, name](EventCustom*) { rec.add(name, "ping"); });
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(custom("bottom"), bottom);
    // This call takes no priority. The listener it makes is asked after the scene graph, as a
    // positive fixed priority would be.
    dispatcher()->addCustomEventListener("ping", [this](EventCustom*) { rec.add("fixed1", "ping"); });
    dispatcher()->addEventListenerWithSceneGraphPriority(custom("top"), top);
    dispatcher()->addEventListenerWithFixedPriority(custom("f-1"), -1);
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(rec.joined(), "f-1:ping top:ping bottom:ping fixed1:ping");
}

// The stoppers let the event end without claiming it: the touch callback returns false, so the
// silence that follows comes from stopPropagation and not from swallowing.
TEST_F(EventsTest, StopPropagationStopsLaterListeners) {
    Node* bottom = addNode(scene, 0, "bottom");
    Node* top = addNode(scene, 1, "top");
    probe(bottom, "bottom", false);
    auto* stopper = EventListenerTouchOneByOne::create();
    stopper->onTouchBegan = [this](Touch*, Event* event) {
        rec.add("top", "began");
        event->stopPropagation();
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(stopper, top);
    // An all-at-once listener is held back as well; otherwise "all:began1" would appear in the
    // record.
    allProbe(bottom, "all");
    dispatcher()->dispatchTouch(Code::BEGAN, 0, {1, 1});
    EXPECT_EQ(rec.joined(), "top:began");

    rec.clear();
    auto* keyStopper = EventListenerKeyboard::create();
    keyStopper->onKeyPressed = [this](KeyCode, Event* event) {
        rec.add("k1", "pressed");
        event->stopPropagation();
    };
    auto* keyLater = EventListenerKeyboard::create();
    keyLater->onKeyPressed = [this](KeyCode, Event*) { rec.add("k2", "pressed"); };
    dispatcher()->addEventListenerWithFixedPriority(keyStopper, 1);
    dispatcher()->addEventListenerWithFixedPriority(keyLater, 2);
    EventKeyboard press(KeyCode::KEY_ENTER, true);
    dispatcher()->dispatchEvent(&press);
    EXPECT_EQ(rec.joined(), "k1:pressed");
}

// A scene graph listener finds its node as the current target, while a fixed priority listener has
// no node and finds nullptr. Both return false so that the touch reaches the second one too.
TEST_F(EventsTest, CurrentTargetIsTheListenersNode) {
    Node* node = addNode(scene, 0, "node");
    std::vector<Node*> targets;
    auto* onNode = EventListenerTouchOneByOne::create();
    onNode->onTouchBegan = [&](Touch*, Event* e) {
        targets.push_back(e->getCurrentTarget());
        return false;
    };
    auto* fixed = EventListenerTouchOneByOne::create();
    fixed->onTouchBegan = [&](Touch*, Event* e) {
        targets.push_back(e->getCurrentTarget());
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(onNode, node);
    dispatcher()->addEventListenerWithFixedPriority(fixed, 1);
    dispatcher()->dispatchTouch(Code::BEGAN, 0, {1, 1});
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0], node);
    EXPECT_EQ(targets[1], nullptr);
}

}  // namespace

// The order is computed from each listener's path up to the scene; the plain
// form numbers every node of the scene. Both must agree on any tree, after any
// reordering, for nodes detached or moved, and during a transition.
class OrderAgainstWholeScene : public EventsTest {
protected:
    // Joins prefix and number, so named("L", 7) gives "L7".
    static std::string named(const char* prefix, size_t i) {
        std::string out = prefix;
        out += std::to_string(i);
        return out;
    }
    // The switch is static and would carry over into later tests, so it is put back here even when
    // a test stops halfway.
    void TearDown() override {
        EventDispatcher::setWholeSceneOrdering(false);
        EventsTest::TearDown();
    }
    // The names of the listeners asked for one touch (none claims it), by
    // the path order and by the whole-scene order.
    std::pair<std::string, std::string> bothOrders() {
        // Runs the same touch once under each ordering. CANCELLED frees id 0 for the second round,
        // and since no listener claimed the touch it adds nothing to the record.
        std::pair<std::string, std::string> out;
        for (bool whole : {false, true}) {
            EventDispatcher::setWholeSceneOrdering(whole);
            rec.clear();
            dispatcher()->dispatchTouch(Code::BEGAN, 0, {1, 1});
            dispatcher()->dispatchTouch(Code::CANCELLED, 0, {1, 1});
            (whole ? out.second : out.first) = rec.joined();
        }
        EventDispatcher::setWholeSceneOrdering(false);
        return out;
    }
};

// Forty seeds each build a tree of 81 nodes, disturb it after registration and compare the two
// orderings. The trace names the seed of a failing tree.
TEST_F(OrderAgainstWholeScene, RandomTreesGiveTheSameOrder) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(named("seed ", seed));
        // Unsigned arithmetic wraps around, so a seed produces the same tree on every run.
        uint32_t state = seed * 2654435761u;
        auto next = [&state](uint32_t n) {
            state = state * 1664525u + 1013904223u;
            // Drops the low bits, which repeat quickly in a generator of this kind. n must not be
            // 0.
            return (state >> 8) % n;
        };
        Node* root = addNode(scene, 0, "root");
        std::vector<Node*> nodes{root};
        for (int i = 0; i < 80; ++i) {
            // Any node made so far can become the parent, which mixes deep chains with wide
            // families. The z values run from -3 to 3, so equal ones are common.
            Node* parent = nodes[next(uint32_t(nodes.size()))];
            nodes.push_back(addNode(parent, int(next(7)) - 3, named("n", size_t(i))));
        }
        // Listeners on about a third of the nodes, a few with two.
        for (size_t i = 0; i < nodes.size(); ++i) {
            // Two separate draws, so a node can carry an L listener, an M listener, both or none.
            if (next(3) == 0) probe(nodes[i], named("L", i), /*claims=*/false);
            if (next(12) == 0) probe(nodes[i], named("M", i), /*claims=*/false);
        }
        // Reorders after registration, and a subtree moved elsewhere.
        for (int i = 0; i < 15; ++i) {
            // The 1 + skips the root, which has to stay in place for the whole round.
            Node* node = nodes[1 + next(uint32_t(nodes.size() - 1))];
            node->setLocalZOrder(int(next(7)) - 3);
        }
        Node* moved = nodes[1 + next(uint32_t(nodes.size() - 1))];
        // Holds the node while it has no parent, between the removal and the new addChild.
        moved->retain();
        moved->removeFromParentAndCleanup(false);
        root->addChild(moved, int(next(3)) - 1);
        moved->release();
        // A subtree off the scene: its listeners get nothing either way.
        Node* off = nodes[1 + next(uint32_t(nodes.size() - 1))];
        // If the draw hits the node just moved, this seed goes without a detached subtree.
        // Otherwise the reference taken here lasts until after the comparison, so the detached
        // node is alive during both dispatches.
        if (off != moved) {
            off->retain();
            off->removeFromParentAndCleanup(false);
        }
        const auto [byPath, whole] = bothOrders();
        // Two empty results would also be equal, so the comparison means something only when
        // listeners were asked.
        EXPECT_FALSE(byPath.empty());
        EXPECT_EQ(byPath, whole);
        if (off != moved) off->release();
        // The scene outlives the loop, so the tree and its listeners are taken away before the
        // next seed.
        root->removeFromParent();
        dispatcher()->removeAllEventListeners();
    }
}

TEST_F(OrderAgainstWholeScene, BothScenesOfATransitionGiveTheSameOrder) {
    Node* a = addNode(scene, 1, "a");
    Node* aChild = addNode(a, -1, "aChild");
    probe(scene, "A", false);
    probe(a, "a", false);
    probe(aChild, "aChild", false);
    Scene* next = Scene::create();
    Node* b = Node::create();
    next->addChild(b, 0, "b");
    director()->replaceScene(TransitionSlideInR::create(1.f, next));
    // Two frames put the one-second transition in place and leave it far from finished, so both
    // scenes are present. The check below confirms that the transition is what runs.
    app->step(2);
    ASSERT_NE(dynamic_cast<TransitionScene*>(director()->getRunningScene()), nullptr);
    probe(next, "B", false);
    probe(b, "b", false);
    const auto [byPath, whole] = bothOrders();
    EXPECT_EQ(byPath, whole);
    // The in scene is drawn over the out scene.
    EXPECT_EQ(byPath, "b:began B:began a:began aChild:began A:began");
}

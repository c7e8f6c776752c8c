// Keys, custom events and the registration rules.
#include "EventTestSupport.h"
#include "engine/base/Log.h"
#include "engine/event/EventListener.h"

using namespace eng;
using namespace evtest;

namespace {

TEST_F(EventsTest, BackKeyArrivesAsCodeSixOnRelease) {
    EXPECT_EQ(static_cast<int>(KeyCode::KEY_BACK), 6);
    std::vector<std::string> seen;
    auto* keys = EventListenerKeyboard::create();
    // Records the phase with the numeric code, so a release of the back key reads "released6".
    keys->onKeyPressed = [&](KeyCode code, Event*) { seen.push_back("pressed" + std::to_string(int(code))); };
    keys->onKeyReleased = [&](KeyCode code, Event*) { seen.push_back("released" + std::to_string(int(code))); };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, addNode(scene, 0, "layer"));

    director()->queueKey(KeyCode::KEY_BACK, true);
    director()->queueKey(KeyCode::KEY_BACK, false);
    EXPECT_TRUE(seen.empty());  // queued input waits for the next frame
    app->step();
    EXPECT_EQ(seen, (std::vector<std::string>{"pressed6", "released6"}));
    // Adds a release without a press, hence three entries in the end and not four.
    app->keyRelease(KeyCode::KEY_BACK);
    EXPECT_EQ(seen.back(), "released6");
    EXPECT_EQ(seen.size(), 3u);
}

// Both listeners raise the same counter. After the resume it reads 1, so the paused node's
// listener is back while the one on the detached node still gets nothing.
TEST_F(EventsTest, KeyListenersOfPausedOrOffSceneNodesGetNothing) {
    int calls = 0;
    // Makes a new listener per call, because one that is already registered cannot be registered a
    // second time.
    auto make = [&] {
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [&](KeyCode, Event*) { ++calls; };
        return keys;
    };
    Node* paused = addNode(scene, 0, "paused");
    dispatcher()->addEventListenerWithSceneGraphPriority(make(), paused);
    paused->pause();
    Node* detached = Node::create();  // never added to the scene
    dispatcher()->addEventListenerWithSceneGraphPriority(make(), detached);
    EventKeyboard release(KeyCode::KEY_BACK, false);
    dispatcher()->dispatchEvent(&release);
    EXPECT_EQ(calls, 0);
    paused->resume();
    dispatcher()->dispatchEvent(&release);
    EXPECT_EQ(calls, 1);
}

// An event can carry an int, a pointer or nothing, and hasIntData tells an int of 0 apart from no
// int at all.
TEST_F(EventsTest, CustomEventsCarryAnIntOrUserData) {
    struct Seen {
        bool hasInt;
        int value;
        void* data;
    };
    std::vector<Seen> seen;
    dispatcher()->addCustomEventListener("achievement", [&](EventCustom* e) {
        seen.push_back({e->hasIntData(), e->getIntData(), e->getUserData()});
        EXPECT_EQ(e->getEventName(), "achievement");
    });
    int payload = 5;
    dispatcher()->dispatchCustomEvent("achievement", 42);
    // A literal 0 is an int first and a null pointer only by conversion, so this call has to
    // arrive as int data with value 0.
    dispatcher()->dispatchCustomEvent("achievement", 0);
    // Only the address is compared; the 5 stored there is not read.
    dispatcher()->dispatchCustomEvent("achievement", &payload);
    dispatcher()->dispatchCustomEvent("achievement");
    dispatcher()->dispatchCustomEvent("other", 1);
    // Five dispatches but four entries, since "other" has no listener. Fatal because the entries
    // are indexed below.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(seen[0].hasInt);
    EXPECT_EQ(seen[0].value, 42);
    EXPECT_EQ(seen[0].data, nullptr);
    EXPECT_TRUE(seen[1].hasInt);
    EXPECT_EQ(seen[1].value, 0);
    EXPECT_FALSE(seen[2].hasInt);
    EXPECT_EQ(seen[2].data, &payload);
    EXPECT_FALSE(seen[3].hasInt);
    EXPECT_EQ(seen[3].data, nullptr);
}

// Three listeners wait for "a", two added by name and one on a node. Removing by name takes both
// kinds, so a stays at 3 through the second dispatch while the listener for "b" remains.
TEST_F(EventsTest, RemoveCustomListenersByName) {
    int a = 0, b = 0;
    dispatcher()->addCustomEventListener("a", [&](EventCustom*) { ++a; });
    dispatcher()->addCustomEventListener("a", [&](EventCustom*) { ++a; });
    dispatcher()->addCustomEventListener("b", [&](EventCustom*) { ++b; });
    dispatcher()->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("a", [&](EventCustom*) { ++a; }), addNode(scene, 0, "n"));
    dispatcher()->dispatchCustomEvent("a");
    EXPECT_EQ(a, 3);
    dispatcher()->removeCustomEventListeners("a");
    dispatcher()->dispatchCustomEvent("a");
    dispatcher()->dispatchCustomEvent("b");
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
}

// A listener that fires the same event again from its callback: the nested
// delivery works, and listeners removed there stay removed.
TEST_F(EventsTest, NestedCustomDispatchFromACallback) {
    std::vector<int> order;
    // Declared ahead because the first callback needs it before it is assigned. The capture by
    // reference means the callback sees the final value when the event is fired.
    EventListenerCustom* second = nullptr;
    dispatcher()->addCustomEventListener("tick", [&](EventCustom* e) {
        order.push_back(e->getIntData());
        // Only the outer event, with value 1, fires again; without this condition the nested call
        // would repeat itself without end.
        if (e->getIntData() == 1) {
            dispatcher()->removeEventListener(second);
            dispatcher()->dispatchCustomEvent("tick", 2);
        }
    });
    second = dispatcher()->addCustomEventListener("tick", [&](EventCustom* e) { order.push_back(100 + e->getIntData()); });
    dispatcher()->dispatchCustomEvent("tick", 1);
    // The first listener notes 1, removes the second and notes 2 in the nested delivery. Had the
    // removed listener still been called, 102 or 101 would be in the list.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
}

// A refused registration leaves everything as it was: the listener count, the priority of a
// listener already registered, and the unregistered state of the one refused.
TEST_F(EventsTest, RegistrationRules) {
    LogCapture capture;
    auto* listener = fixedProbe(1, "f");
    dispatcher()->addEventListenerWithFixedPriority(listener, 2);  // already registered
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
    EXPECT_EQ(listener->getFixedPriority(), 1);

    auto* zero = makeProbe("zero", true, true);
    // Priority 0 is not accepted for fixed listeners, just as a null node is not accepted for a
    // scene graph listener below.
    dispatcher()->addEventListenerWithFixedPriority(zero, 0);
    EXPECT_FALSE(zero->isRegistered());
    auto* orphan = makeProbe("orphan", true, true);
    dispatcher()->addEventListenerWithSceneGraphPriority(orphan, nullptr);
    EXPECT_FALSE(orphan->isRegistered());
    dispatcher()->addEventListenerWithFixedPriority(nullptr, 1);
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
    EXPECT_TRUE(capture.contains("EventDispatcher"));

    tap();
    EXPECT_EQ(rec.joined(), "f:began f:ended");  // once, not twice

    // Removal of a listener that is not registered changes nothing.
    dispatcher()->removeEventListener(zero);
    dispatcher()->removeEventListener(nullptr);
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);

    // Once removed it can be registered again.
    dispatcher()->removeEventListener(listener);
    EXPECT_FALSE(listener->isRegistered());
    dispatcher()->addEventListenerWithFixedPriority(listener, 3);
    EXPECT_TRUE(listener->isRegistered());
    EXPECT_EQ(listener->getFixedPriority(), 3);
}

// Cloning is checked for each kind of listener by registering the clone and seeing whether the
// original's callbacks run.
TEST_F(EventsTest, CloneCopiesCallbacksAndSettingsButNotRegistration) {
    Node* node = addNode(scene, 0, "n");
    auto* original = probe(node, "n", true, false);
    auto* copy = original->clone();
    EXPECT_FALSE(copy->isRegistered());
    EXPECT_FALSE(copy->isSwallowTouches());
    EXPECT_EQ(copy->getAssociatedNode(), nullptr);
    dispatcher()->addEventListenerWithFixedPriority(copy, 1);
    tap();
    // Original and copy share the recorded name. Both claim the touch and neither swallows it, so
    // each gets its beginning and its end.
    EXPECT_EQ(rec.joined(), "n:began n:began n:ended n:ended");

    int hits = 0;
    auto* custom = EventListenerCustom::create("c", [&](EventCustom*) { ++hits; });
    auto* customCopy = custom->clone();
    EXPECT_EQ(customCopy->getEventName(), "c");
    dispatcher()->addEventListenerWithFixedPriority(customCopy, 1);
    dispatcher()->dispatchCustomEvent("c");
    // The original was never registered, so this one hit comes through the copied callback.
    EXPECT_EQ(hits, 1);

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode, Event*) { ++hits; };
    dispatcher()->addEventListenerWithFixedPriority(keys->clone(), 1);
    EventKeyboard release(KeyCode::KEY_BACK, false);
    dispatcher()->dispatchEvent(&release);
    EXPECT_EQ(hits, 2);

    std::vector<size_t> counts;
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesEnded = [&](const std::vector<Touch*>& t, Event*) { counts.push_back(t.size()); };
    // Removes the two touch probes from above, leaving the cloned all-at-once listener alone with
    // the tap. Its end callback then runs once with one touch.
    dispatcher()->removeAllEventListeners();
    dispatcher()->addEventListenerWithFixedPriority(all->clone(), 1);
    tap();
    EXPECT_EQ(counts, std::vector<size_t>{1});
}

// The touch is claimed and not ended when the reset comes, so there is both a listener and a touch
// to forget.
TEST_F(EventsTest, ResetDropsListenersAndTouchesThatAreDown) {
    fixedProbe(1, "f");
    dispatcher()->dispatchTouch(Code::BEGAN, 1, {1, 1});
    director()->reset();
    // The dispatcher is fetched again after the reset instead of reusing a pointer from before it.
    EXPECT_EQ(director()->getEventDispatcher()->getListenerCount(), 0u);
    EXPECT_EQ(director()->getEventDispatcher()->getActiveTouchCount(), 0u);
}

}  // namespace

/*
 * Checks the cached, to-send and parked lists that EventStore keeps as strings in the settings.
 * The store reads a list from there when asked, so a test can write a raw value under a key and
 * see it through a store that already exists. Two forms are read: the earlier one, texts joined by
 * a delimiter, and the present JSON array of entries with text and time. Changes are written in
 * the present form. The age limit follows eng::Clock, which some tests set by hand.
 */
#include "stats/EventStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/testkit/TempDir.h"

namespace {

using List = std::vector<std::string>;

class EventStoreTest : public ::testing::Test {
protected:
    void SetUp() override { eng::UserDefault::getInstance()->reset(); }
    void TearDown() override { eng::UserDefault::getInstance()->reset(); }

    // Bypasses the store, to plant values as an earlier run might have left them.
    static void storeRaw(const std::string& key, const std::string& value) {
        eng::UserDefault::getInstance()->setStringForKey(key, value);
    }

    eng::testkit::TempDir writable;
};

TEST_F(EventStoreTest, ListsSurviveARestart) {
    {
        // The first store is gone before the reset, so the second can only know what was saved.
        EventStore store;
        store.addEventCached(R"({"method":"login"})");
        store.addEventCached("");  // nothing
        store.addEventToSend(R"({"data":[],"sign":"x"})");
    }
    eng::UserDefault::getInstance()->reset();  // the next run reads the file again
    EventStore store;
    EXPECT_EQ(store.getEventsCached(), List{R"({"method":"login"})"});
    EXPECT_EQ(store.getEventsToSend(), List{R"({"data":[],"sign":"x"})"});
    EXPECT_FALSE(store.isEventsToSendEmpty());
    store.clear();
    EXPECT_TRUE(store.getEventsCached().empty());
    EXPECT_TRUE(store.isEventsToSendEmpty());
}

TEST_F(EventStoreTest, TextsHoldingTheDelimiterStayWhole) {
    EventStore store;
    // Joined by the delimiter these would not come back: "x:::" would be split into "x" alone.
    const List texts = {R"({"method":"updateChannel","channel":"a:::b"})", ":::", "x:::", R"(quote " and \ and :)"};
    for (const auto& t : texts) store.addEventCached(t);
    EXPECT_EQ(store.getEventsCached(), texts);
}

TEST_F(EventStoreTest, SplitAndJoinOfTheEarlierForm) {
    const struct {
        std::string text;
        List parts;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a:::", {"a"}},
        {":::a", {"", "a"}},
        {"a::::::b", {"a", "", "b"}},
        {"a:::b:::", {"a", "b"}},
    };
    // A delimiter at the end closes the last part and adds no empty one, while a leading or
    // doubled one does give an empty part: six colons between a and b are two delimiters with ""
    // between them.
    for (const auto& c : cases) {
        EXPECT_EQ(EventStore::split(c.text, EventStore::DELIMITER), c.parts) << c.text;
    }
    EXPECT_EQ(EventStore::join({"a", "", "b"}, ":::"), "a::::::b");
    EXPECT_EQ(EventStore::join({}, ":::"), "");
}

TEST_F(EventStoreTest, ListsOfTheEarlierFormAreStillRead) {
    EventStore store;
    storeRaw(EventStore::KEY_CACHED_LIST, R"({"method":"login"}:::{"method":"game_open"}:::)");
    storeRaw(EventStore::KEY_SENDABLE_LIST, ":::body");  // the empty part is no entry
    EXPECT_EQ(store.getEventsCached(), (List{R"({"method":"login"})", R"({"method":"game_open"})"}));
    EXPECT_EQ(store.getEventsToSend(), List{"body"});
    // The next change writes the new form, which keeps what was there.
    store.addEventToSend("next");
    EXPECT_EQ(store.getEventsToSend(), (List{"body", "next"}));
    // The opening bracket shows that the value is now a JSON array, with the old entry carried
    // over.
    EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey(EventStore::KEY_SENDABLE_LIST).front(), '[');
}

TEST_F(EventStoreTest, EntriesThatDoNotParseAreSkipped) {
    // Keeps the entries timed 1000 and 900 young, so that age plays no part in what is skipped.
    eng::ManualClockScope clock(1000);
    EventStore store;
    eng::LogCapture log;
    // Four entries are unusable: the bare 5, a text that is a number, a missing text and an empty
    // one.
    storeRaw(EventStore::KEY_CACHED_LIST,
             R"([{"text":"kept","time":1000},5,{"text":3,"time":1},{"time":1},{"text":"","time":1},)"
             R"({"text":"also kept","time":900}])");
    EXPECT_EQ(store.getEventsCached(), (List{"kept", "also kept"}));
    EXPECT_TRUE(log.contains("skipped 4 entries"));
    // An array that is cut off gives an empty list; it is not taken for a text of the earlier
    // form.
    storeRaw(EventStore::KEY_SENDABLE_LIST, R"([{"text":"cut off")");
    EXPECT_TRUE(store.getEventsToSend().empty());
}

TEST_F(EventStoreTest, ARemovalTakesOneEqualEntryPerText) {
    EventStore store;
    for (const char* t : {"A", "B", "A"}) store.addEventToSend(t);
    // Only the first A goes; the later equal entry keeps its place after B.
    store.removeEventToSend("A");
    EXPECT_EQ(store.getEventsToSend(), (List{"B", "A"}));
    store.removeEventToSend("missing");
    store.removeEventToSend("");
    EXPECT_EQ(store.getEventsToSend(), (List{"B", "A"}));

    for (const char* t : {"A", "A", "B", "A"}) store.addEventCached(t);
    // Each text given takes out one entry, so of A, A, B, A two A entries are left.
    store.removeEventsCached({"A", "B"});
    EXPECT_EQ(store.getEventsCached(), (List{"A", "A"}));
    // Three texts against two entries: the one too many is ignored.
    store.removeEventsCached({"A", "A", "A"});
    EXPECT_TRUE(store.getEventsCached().empty());
    store.addEventCached("C");
    store.addEventCached("C");
    store.removeEventCached("C");
    EXPECT_EQ(store.getEventsCached(), List{"C"});
}

TEST_F(EventStoreTest, ListsAreCappedInLengthAndAge) {
    eng::ManualClockScope clock(1'000'000);
    EventStore store;
    EventStore::Limits limits;
    limits.maxCached = 3;
    limits.maxToSend = 3;
    limits.maxParked = 1;
    limits.maxAgeMs = 10'000;
    store.setLimits(limits);
    eng::LogCapture log;
    for (const char* t : {"1", "2", "3", "4", "5"}) store.addEventCached(t);
    EXPECT_EQ(store.getEventsCached(), (List{"3", "4", "5"}));  // the oldest go first
    EXPECT_TRUE(log.contains("past its length"));

    store.addEventToSend("old");
    // One millisecond past the age limit of 10'000, so "old" is dropped.
    eng::Clock::advanceMillis(10'001);
    store.addEventToSend("new");
    EXPECT_EQ(store.getEventsToSend(), List{"new"});

    // With "new" this makes exactly three, the limit of the to-send list, so nothing is pushed
    // out.
    store.addEventToSend("p1");
    store.addEventToSend("p2");
    EXPECT_TRUE(store.parkEventToSend("p1"));
    // The parked list holds one entry, so p2 displaces p1.
    EXPECT_TRUE(store.parkEventToSend("p2"));
    // Parking moves a body from the to-send list, and p1 is no longer there, so the answer is
    // false.
    EXPECT_FALSE(store.parkEventToSend("p1"));
    EXPECT_EQ(store.getEventsParked(), List{"p2"});
    EXPECT_EQ(store.getEventsToSend(), List{"new"});
}

}  // namespace

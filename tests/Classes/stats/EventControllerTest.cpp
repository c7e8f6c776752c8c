/*
 * Runs the controller on a real EventStore and checks how cached event texts become one signed
 * batch. A test puts texts in through cacheEvent or straight into the store, calls
 * sendEventCached, and reads the batch from the to-send list. The signing helpers sortJsonNode,
 * getSignedStr and sign are static, so they are also checked on nodes built by the test.
 */
#include "stats/EventController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/testkit/TempDir.h"
#include "stats/EventStore.h"
#include "stats/LoginEvent.h"
#include "utils/JSONNode.h"

namespace {

class EventControllerTest : public ::testing::Test {
protected:
    // The settings are shared by the whole process, so they are reset on both sides of each test.
    void SetUp() override { eng::UserDefault::getInstance()->reset(); }
    void TearDown() override { eng::UserDefault::getInstance()->reset(); }

    // A text that does not parse is reported but the node is still returned: ASSERT cannot be used
    // in a function that returns a value.
    static JSONNode parse(const std::string& text) {
        JSONNode node;
        EXPECT_TRUE(JSONNode::parse(text, node)) << text;
        return node;
    }
    static std::vector<std::string> names(const JSONNode& node) {
        std::vector<std::string> out;
        for (const JSONNode& child : node) out.push_back(child.name());
        return out;
    }

    eng::testkit::TempDir writable;
    EventStore store;
    // The controller takes the address of store, so it is declared after it: members are built in
    // this order and destroyed in reverse.
    EventController controller{"http://127.0.0.1/stat.php", "0123456789abcdefgh", &store, "com.example.game",
                               "uuid-42", "desk-info", 7, "2.5"};
};

// The worked example: two logins before an advertising id is known sign
// "-1#login#login#desk-info#com.example.game#uuid-42#7#2.5#<key>" (the
// values in member-name order), whose MD5 was computed independently.
TEST_F(EventControllerTest, ABatchIsSignedOverItsValuesInNameOrder) {
    controller.cacheEvent(LoginEvent().dump());
    controller.cacheEvent(LoginEvent().dump());
    controller.sendEventCached();

    EXPECT_TRUE(store.getEventsCached().empty());
    const auto bodies = store.getEventsToSend();
    ASSERT_EQ(bodies.size(), 1u);
    // The members stand in name order except sign, which is computed over the others and comes
    // last.
    EXPECT_EQ(bodies[0],
              R"({"adid":"-1","data":[{"method":"login"},{"method":"login"}],"device_info":"desk-info",)"
              R"("game":"com.example.game","uuid":"uuid-42","version_code":7,"version_number":"2.5",)"
              R"("sign":"6bda79e5be2b8acf5c56e2bc8349361e"})");
}

TEST_F(EventControllerTest, TheAdvertisingIdGoesIntoTheBatchAndItsSignature) {
    EXPECT_FALSE(controller.hasAdID());
    controller.setAdID("ad-9");
    EXPECT_TRUE(controller.hasAdID());
    controller.cacheEvent(R"({"method":"stage_new","stage_id":3,"passed":1})");
    controller.sendEventCached();
    JSONNode batch = parse(store.getEventsToSend().at(0));
    EXPECT_EQ(batch.find("adid")->as_string(), "ad-9");
    const std::string signature = batch.find("sign")->as_string();
    // The signature does not cover itself, so the batch is rebuilt without sign before it is
    // signed again.
    JSONNode unsigned_(JSON_NODE);
    for (const JSONNode& child : batch) {
        if (child.name() != "sign") unsigned_.push_back(child);
    }
    // Event members are taken in name order too: passed, stage_id.
    EXPECT_EQ(EventController::getSignedStr(unsigned_),
              "ad-9#stage_new#1#3#desk-info#com.example.game#uuid-42#7#2.5");
    // The key has to be the one given to the fixture's controller.
    EXPECT_EQ(signature, EventController::sign(unsigned_, "0123456789abcdefgh"));
}

TEST_F(EventControllerTest, SortingKeepsTextsNumbersAndNodesInNameOrder) {
    JSONNode node = parse(R"({"b":2.9,"a":"first","t":true,"n":null,"e":{"z":1,"y":"2"},"a":"second","d":[3,"x"]})");
    EventController::sortJsonNode(node);
    // 2.9 is cut to 2, the first of the two "a" members wins, and the boolean and the null
    // disappear. The array keeps its own order.
    EXPECT_EQ(node.write(), R"({"a":"first","b":2,"d":[3,"x"],"e":{"z":1,"y":"2"}})");
    JSONNode again = parse(R"({"e":{"z":1,"y":"2"},"b":2,"a":"first"})");
    // The values are those of a, b, then e's y and z, so the nested members are also taken by
    // name.
    EXPECT_EQ(EventController::getSignedStr(again), "first#2#2#1");
    EXPECT_EQ(again.write(), R"({"a":"first","b":2,"e":{"z":1,"y":"2"}})");  // the nested order is not written back
}

TEST_F(EventControllerTest, CachedTextsThatDoNotParseAreDroppedNotSent) {
    eng::LogCapture log;
    store.addEventCached("{cut off");
    store.addEventCached(R"({"method":"login"})");
    // This is valid JSON but an array, and an event has to be an object.
    store.addEventCached("[1,2]");
    controller.sendEventCached();
    EXPECT_TRUE(store.getEventsCached().empty());
    ASSERT_EQ(store.getEventsToSend().size(), 1u);
    EXPECT_EQ(parse(store.getEventsToSend()[0]).find("data")->write(), R"([{"method":"login"}])");
    EXPECT_TRUE(log.contains("not a JSON object"));

    // Nothing that parses: no batch at all, and the cache is cleared.
    store.addEventCached("garbage");
    controller.sendEventCached();
    EXPECT_TRUE(store.getEventsCached().empty());
    // Still the one batch from the first half.
    EXPECT_EQ(store.getEventsToSend().size(), 1u);
}

}  // namespace

/*
 * Pins how JSONHelper reads the members of a JSONNode as C++ values: which conversions happen
 * between numbers, texts and booleans, what a missing member gives, and that 64-bit integers keep
 * their last digit. Each test parses its own copy of one document through doc(), so the tests
 * share no parsed state. A member that exists is converted, even if that yields 0 or an empty
 * container; the fallback is for one that does not exist.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "net/JSONHelper.h"

namespace {

// The check is EXPECT_TRUE because ASSERT_TRUE returns without a value and would not compile in a
// function that returns a node. A parse failure is therefore reported, but the calling test still
// runs on with whatever the node holds.
JSONNode doc() {
    JSONNode node;
    EXPECT_TRUE(JSONNode::parse(R"({
        "i": 42, "f": 2.75, "t": "17", "tf": "4.9", "neg": "-12x", "word": "abc",
        "b0": 0, "b1": 3, "bt": true, "huge": 3000000000,
        "big": 9007199254740993, "bigText": "9007199254740993", "spaced": "  -77 apples",
        "max": 9223372036854775807, "min": -9223372036854775808, "over": "99999999999999999999",
        "obj": {"k": 1}, "arr": [1, 2], "dup": 1, "dup": 2
    })",
                                node));
    return node;
}

}  // namespace

TEST(JSONHelper, NumbersAndTextsConvertByTheNodesRules) {
    const JSONNode n = doc();
    EXPECT_EQ(JSONHelper::optInt(n, "i", -1), 42);
    EXPECT_EQ(JSONHelper::optInt(n, "f", -1), 2);
    EXPECT_EQ(JSONHelper::optInt(n, "t", -1), 17);     // a number held as text
    EXPECT_EQ(JSONHelper::optInt(n, "tf", -1), 4);     // read as 4.9, truncated
    EXPECT_EQ(JSONHelper::optInt(n, "neg", -1), -12);  // the numeric start of the text
    // Text without digits gives 0, not the fallback of -1, because the member is there.
    EXPECT_EQ(JSONHelper::optInt(n, "word", -1), 0);
    EXPECT_EQ(JSONHelper::optInt(n, "bt", -1), 1);
    EXPECT_EQ(JSONHelper::optInt(n, "dup", -1), 1);  // the first member of the name
    // 3000000000 is above the 32-bit maximum and is held at 2147483647, even where long has 64
    // bits.
    EXPECT_EQ(JSONHelper::optLong(n, "huge", 0), 2147483647L);
    EXPECT_FLOAT_EQ(JSONHelper::optFloat(n, "f", 0.f), 2.75f);
    EXPECT_FLOAT_EQ(JSONHelper::optFloat(n, "tf", 0.f), 4.9f);
    EXPECT_EQ(JSONHelper::optString(n, "i"), "42");
    EXPECT_EQ(JSONHelper::optString(n, "f"), "2.75");
    EXPECT_EQ(JSONHelper::optString(n, "word"), "abc");
    EXPECT_EQ(JSONHelper::optString(n, "bt"), "true");
    EXPECT_FALSE(JSONHelper::optBool(n, "b0", true));
    EXPECT_TRUE(JSONHelper::optBool(n, "b1", false));
    EXPECT_TRUE(JSONHelper::optBool(n, "bt", false));
}

TEST(JSONHelper, MissingMembersGiveTheFallback) {
    const JSONNode n = doc();
    // The result of find() is dereferenced unchecked, which relies on doc() holding "arr".
    const JSONNode notAnObject = *n.find("arr");
    // Four kinds of node lack the name: an object with other members, an array, a null node and a
    // plain number.
    for (const JSONNode& node : {n, notAnObject, JSONNode(JSON_NULL), JSONNode("n", 5)}) {
        EXPECT_EQ(JSONHelper::optInt(node, "missing", 7), 7);
        EXPECT_EQ(JSONHelper::optInt(node, "missing", 0), 0);
        EXPECT_EQ(JSONHelper::optLong(node, "missing", -5L), -5L);
        EXPECT_FLOAT_EQ(JSONHelper::optFloat(node, "missing", 1.25f), 1.25f);
        EXPECT_TRUE(JSONHelper::optBool(node, "missing", true));
        EXPECT_EQ(JSONHelper::optString(node, "missing"), "");
        EXPECT_EQ(JSONHelper::optInt64(node, "missing", -9), -9);
        EXPECT_EQ(JSONHelper::opt(node, "missing"), JSONNode(JSON_NULL));
        EXPECT_EQ(JSONHelper::optArray(node, "missing"), JSONNode(JSON_NULL));
    }
    // Reading members of the null node that opt gives falls back again.
    const JSONNode none = JSONHelper::opt(n, "missing");
    EXPECT_EQ(JSONHelper::optString(none, "k"), "");
    EXPECT_EQ(JSONHelper::optInt(none, "k", 3), 3);
    EXPECT_EQ(JSONHelper::optInt(n, nullptr, 3), 3);
}

TEST(JSONHelper, OptGivesObjectAndArrayNodesOfPresentMembers) {
    const JSONNode n = doc();
    const JSONNode obj = JSONHelper::opt(n, "obj");
    EXPECT_EQ(obj.type(), JSON_NODE);
    EXPECT_EQ(JSONHelper::optInt(obj, "k", 0), 1);
    // A present member of another type is converted, not treated as missing.
    EXPECT_EQ(JSONHelper::opt(n, "i"), JSONNode(JSON_NODE));
    EXPECT_EQ(JSONHelper::optArray(n, "i"), JSONNode(JSON_ARRAY));
    EXPECT_EQ(JSONHelper::optArray(n, "arr").write(), "[1,2]");
    // An object read as an array keeps its values and loses their names, so {"k": 1} becomes [1].
    EXPECT_EQ(JSONHelper::optArray(n, "obj").write(), "[1]");
    EXPECT_EQ(JSONHelper::opt(n, "arr").size(), 2u);
}

TEST(JSONHelper, Int64ValuesAreExactEvenWhereADoubleIsNot) {
    const JSONNode n = doc();
    // 2^53 + 1 is the first positive integer a double cannot hold; read through one it would come
    // back as 9007199254740992. The shift starts from int64_t because 53 is more than the width of
    // a 32-bit int.
    const int64_t twoPow53Plus1 = (int64_t{1} << 53) + 1;
    EXPECT_EQ(JSONHelper::optInt64(n, "big", 0), twoPow53Plus1);
    EXPECT_EQ(JSONHelper::optInt64(n, "bigText", 0), twoPow53Plus1);
    EXPECT_EQ(JSONHelper::optInt64(n, "max", 0), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(JSONHelper::optInt64(n, "min", 0), std::numeric_limits<int64_t>::min());
    // Twenty nines are beyond int64_t, so the result stops at the maximum instead of wrapping.
    EXPECT_EQ(JSONHelper::optInt64(n, "over", 0), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(JSONHelper::optInt64(n, "spaced", 0), -77);
    EXPECT_EQ(JSONHelper::optInt64(n, "word", 5), 0);
    EXPECT_EQ(JSONHelper::nodeToInt64(JSONNode("v", 1234567890123LL)), 1234567890123LL);
    EXPECT_EQ(JSONHelper::int64ToString(twoPow53Plus1), "9007199254740993");
    EXPECT_EQ(JSONHelper::int64ToString(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    // And the text written for such a value reads back exactly.
    JSONNode out;
    out.push_back(JSONNode("v", static_cast<long long>(twoPow53Plus1)));
    JSONNode back;
    ASSERT_TRUE(JSONNode::parse(out.write(), back));
    EXPECT_EQ(JSONHelper::optInt64(back, "v", 0), twoPow53Plus1);
}

TEST(JSONHelper, FirstChildOfAContainer) {
    const JSONNode n = doc();
    EXPECT_EQ(JSONHelper::optFirstJSONNode(JSONHelper::opt(n, "obj")), JSONNode(JSON_NODE));  // 1 as a node
    JSONNode rows;
    ASSERT_TRUE(JSONNode::parse(R"([{"a":1},{"a":2}])", rows));
    EXPECT_EQ(JSONHelper::optInt(JSONHelper::optFirstJSONNode(rows), "a", 0), 1);
    // An empty array and a plain number have no first child, and both give the null node.
    EXPECT_EQ(JSONHelper::optFirstJSONNode(JSONNode(JSON_ARRAY)), JSONNode(JSON_NULL));
    EXPECT_EQ(JSONHelper::optFirstJSONNode(JSONNode("x", 1)), JSONNode(JSON_NULL));
}

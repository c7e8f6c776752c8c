/*
 * Fixes the behaviour of the JSON node: which texts parse, which bytes come out of write(), and
 * how values convert, copy and compare. Most tests parse or build a node and compare its written
 * text, because member order, repeated names and number spelling all show up there. Nodes act as
 * values: copies may share storage, but a change to one must not be seen through another. Bad
 * input and refused operations show up as a false result or an unchanged node, with a log line to
 * match.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "utils/JSONNode.h"

namespace {

// Uses EXPECT, so a text that fails to parse marks the test as failed but still returns a null
// node, and the caller goes on with that.
JSONNode parsed(const std::string& text) {
    JSONNode node(JSON_NULL);
    EXPECT_TRUE(JSONNode::parse(text, node)) << text;
    return node;
}

// Lists the names in iteration order, repeated and empty ones included, which find() cannot show.
std::vector<std::string> childNames(const JSONNode& node) {
    std::vector<std::string> names;
    for (const JSONNode& child : node) names.push_back(child.name());
    return names;
}

}  // namespace

// Texts that are already in written form must come back byte for byte: the
// save document's check value is computed over such a text.
TEST(JSONNode, WrittenTextRoundTripsByteForByte) {
    // The big integers would change if they were held as doubles: 9007199254740993 is 2^53 + 1,
    // which a double rounds to ...992. The other texts cover member order, repeated names,
    // escapes, raw UTF-8 and floats that keep their ".0".
    const std::vector<std::string> texts = {
        R"({"b":1,"a":[1,2.5,-3,true,false,null],"c":{}})",
        R"({"z":{"y":{"x":[[],[{}]]}},"a":0})",
        R"({"path":"images/ui/a.png","url":"http://x/y?a=1&b=2"})",
        "{\"fr\":\"caf\xc3\xa9\",\"zh\":\"\xe4\xb8\xad\xe6\x96\x87\",\"emoji\":\"\xf0\x9f\x8f\xb9\"}",
        R"({"esc":"q\"b\\n\nt\tc\u0001d\u001fe"})",
        R"({"big":9007199254740993,"min":-9223372036854775808,"umax":18446744073709551615})",
        R"([0.1,1.0,-0.5,1e+20,1.5e-07,3.141592653589793,100.0])",
        R"({"a":1,"a":2,"b":3})",
        R"([])",
    };
    for (const auto& text : texts) {
        JSONNode node = parsed(text);
        EXPECT_EQ(node.write(), text);
        // Goes round a second time, so that a node built from written text is known to write the
        // same bytes again.
        EXPECT_EQ(parsed(node.write()).write(), text);
    }
}

TEST(JSONNode, LooseTextIsWrittenCompactlyAndThenStaysStable) {
    const std::string loose =
        "{ \"a\" : 1 , // a comment\n \"b\" : \"\\/\\u00e9\\u4e2d\" , /* block */ \"c\" : [ 1.50 , 2E2 ] }";
    JSONNode node = parsed(loose);
    const std::string once = node.write();
    EXPECT_EQ(once, "{\"a\":1,\"b\":\"/\xc3\xa9\xe4\xb8\xad\",\"c\":[1.5,200.0]}");
    EXPECT_EQ(parsed(once).write(), once);
}

TEST(JSONNode, MalformedTextFailsWithALogLineAndLeavesTheNodeAlone) {
    // Besides plain syntax errors this holds scalars at the top level, text after the closing
    // bracket, bytes that are not valid UTF-8 and nesting one level deeper than MAX_DEPTH.
    const std::vector<std::string> bad = {
        "",
        "{",
        "[1 2]",
        "{\"a\":}",
        "[1,]",
        "{'a':1}",
        "12",
        "\"text\"",
        "{} {}",
        "{\"a\":1}x",
        "\"\xff\"",
        "[\"\xc3\"]",
        std::string(JSONNode::MAX_DEPTH + 1, '[') + std::string(JSONNode::MAX_DEPTH + 1, ']'),
    };
    for (const auto& text : bad) {
        eng::LogCapture log;
        // Starts with a name and a value, so that a parse which clears or half fills its output
        // before failing is noticed.
        JSONNode out("keep", 5);
        EXPECT_FALSE(JSONNode::parse(text, out)) << text;
        EXPECT_TRUE(log.contains("JSON parse failed")) << text;
        EXPECT_EQ(out, JSONNode("keep", 5)) << text;
        // validate must refuse what parse refuses, since callers may use either to judge a text.
        EXPECT_FALSE(JSONNode::validate(text)) << text;
    }
    // The deepest nesting allowed still parses.
    std::string deep = std::string(JSONNode::MAX_DEPTH, '[') + std::string(JSONNode::MAX_DEPTH, ']');
    JSONNode out;
    EXPECT_TRUE(JSONNode::parse(deep, out));
    EXPECT_TRUE(JSONNode::validate(deep));
}

TEST(JSONNode, ValidateAcceptsCommentsUnlessCompactTextIsRequired) {
    EXPECT_TRUE(JSONNode::validate("{ \"a\": [1, 2] } "));
    EXPECT_TRUE(JSONNode::validate("// head\n[1, /* two */ 2]"));
    // With false as second argument, spaces and comments between tokens are refused. Inside a
    // string they are ordinary characters, so this text passes.
    EXPECT_TRUE(JSONNode::validate("{\"a\":[1,2],\"s\":\"with space / and // slash\"}", false));
    EXPECT_FALSE(JSONNode::validate("{\"a\": 1}", false));
    EXPECT_FALSE(JSONNode::validate("{\"a\":1}\n", false));
    EXPECT_FALSE(JSONNode::validate("[1,/*x*/2]", false));
    EXPECT_FALSE(JSONNode::validate("true"));
}

TEST(JSONNode, CompactParseRefusesWhatCompactValidationRefuses) {
    for (const char* text : {"{\"a\": 1}", "[1,/*x*/2]", "{\"a\":1}\n", "{\"s\":\"a b/c\"}", "[1,2]"}) {
        JSONNode node;
        // Compares the two functions with each other and not with a fixed answer, so they cannot
        // drift apart on these texts.
        EXPECT_EQ(JSONNode::parse(text, node, false), JSONNode::validate(text, false)) << text;
    }
}

// writesBack may only say true when writing the parse gives the same bytes;
// the save document then takes the file's bytes instead of writing them again.
TEST(JSONNode, WritesBackOnlyTextsThatWriteBackByteForByte) {
    const struct {
        const char* text;
        bool writesBack;
    } cases[] = {
        {R"({"a":1,"b":-25,"c":[true,false,null],"d":{}})", true},
        {R"({"s":"Zoë/Ωmega \"q\" \\ \b\f\n\r\t\u0001\u001f"})", true},
        {R"(["\u0000",123456789012345678,-123456789012345678])", true},
        {R"({"a":1.5})", false},
        {R"({"a":1.0})", false},
        {R"({"a":1e2})", false},
        {R"({"a":1E2})", false},
        {R"({"a":-0})", false},
        {R"({"a":1234567890123456789})", false},  // 19 digits: not sure, so no
        {R"({"s":"\u0041"})", false},
        {R"({"s":"\u000a"})", false},
        {R"({"s":"\u001F"})", false},
        {R"({"s":"\u007f"})", false},
        {R"({"s":"\/"})", false},
        {R"({"a": 1})", false},
        {"[1,\n2]", false},
    };
    for (const auto& c : cases) {
        JSONNode node;
        ASSERT_TRUE(JSONNode::parse(c.text, node)) << c.text;
        EXPECT_EQ(JSONNode::writesBack(c.text), c.writesBack) << c.text;
        if (JSONNode::writesBack(c.text)) {
            // Backs up a true answer with the real bytes, so a wrong entry in the table cannot
            // hide a wrong promise.
            EXPECT_EQ(node.write(), c.text);
        }
    }
}

TEST(JSONNode, PushBackOfAnRvalueMovesOnlyWhatNoOtherNodeShares) {
    // A sole owner gives its value away.
    JSONNode parent;
    JSONNode child;
    child.set_name("child");
    child.push_back("x", 1);
    // The child is named before it is pushed, since the object takes the member's key from the
    // node's own name.
    parent.push_back(std::move(child));
    EXPECT_EQ(parent.write(), R"({"child":{"x":1}})");

    // A value another node still sees is copied, and both stay as they were.
    JSONNode shared;
    shared.set_name("shared");
    shared.push_back("y", 2);
    // This copy makes the value shared, so the move on the next line must not empty it.
    const JSONNode other = shared;
    parent.push_back(std::move(shared));
    EXPECT_EQ(other.write(), R"({"y":2})");
    JSONNode inner = *parent.find("child");  // a view into the parent's storage
    // The name "child" now occurs twice: pushing appends and does not replace an existing member.
    parent.push_back(std::move(inner));
    // The node is pushed into itself. What gets appended is its content before the call, three
    // members under an empty name, so the result does not contain itself.
    parent.push_back(std::move(parent));
    EXPECT_EQ(parent.write(), R"({"child":{"x":1},"shared":{"y":2},"child":{"x":1},)"
                              R"("":{"child":{"x":1},"shared":{"y":2},"child":{"x":1}}})");
    EXPECT_EQ(other.write(), R"({"y":2})");
}

TEST(JSONNode, ScalarMembersAreAppendedWithoutANodeAndObjectsKeepOrderAsTheyGrow) {
    JSONNode obj;
    // The size is a hint and no limit: 8 scalars and 40 rows follow, 48 members in all, which
    // makes the storage grow several times past it.
    obj.reserve(2);
    obj.push_back("i", 1);
    obj.push_back("l", 2L);
    obj.push_back("ll", 9007199254740993LL);
    obj.push_back("d", 0.5);
    obj.push_back("b", true);
    obj.push_back("s", std::string("t"));
    obj.push_back("c", "u");
    // A null C string is stored as an empty string, not as JSON null; see the end of the expected
    // text below.
    obj.push_back("n", static_cast<const char*>(nullptr));
    for (int i = 0; i < 40; ++i) {
        JSONNode row;
        row.set_name(std::string("r").append(std::to_string(i)));
        row.push_back("v", i);
        // Each row is moved in while the object keeps growing, so the earlier members must survive
        // being relocated and keep their order.
        obj.push_back(std::move(row));
    }
    std::string expected = R"({"i":1,"l":2,"ll":9007199254740993,"d":0.5,"b":true,"s":"t","c":"u","n":"")";
    for (int i = 0; i < 40; ++i) {
        const std::string n = std::to_string(i);
        expected.append(",\"r").append(n).append("\":{\"v\":").append(n).append("}");
    }
    EXPECT_EQ(obj.write(), expected + "}");

    JSONNode list(JSON_ARRAY);
    // An array has no keys, so the name is dropped and the value alone is appended.
    list.push_back("dropped", 3);
    EXPECT_EQ(list.write(), "[3]");
    eng::LogCapture log;
    JSONNode scalar("s", 1);
    // A scalar cannot hold members: the call changes nothing and is reported in the log.
    scalar.push_back("x", 2);
    EXPECT_EQ(scalar.write(), "1");
    EXPECT_TRUE(log.contains("push_back"));
}

TEST(JSONNode, ScalarConversionsFollowTheTableOfTheHeader) {
    struct Case {
        const char* member;
        int asInt;
        double asFloat;
        bool asBool;
        const char* asString;
    };
    const JSONNode doc = parsed(R"({
        "int": 7, "neg": -7.9, "frac": 7.9, "huge": 3e9, "tiny": -3e9, "big": 9007199254740993,
        "numText": "12abc", "spaced": "  -3.7", "word": "abc", "exp": "1e3", "empty": "", "hex": "0x1A", "inf": "inf", "dot": ".5e", "plus": "+2.5e+1x",
        "yes": true, "no": false, "nothing": null, "obj": {"a": 1}, "arr": [5]
    })");
    // Fractions are cut towards zero, so -7.9 gives -7, and numbers outside the int range stop at
    // its limits. Strings convert by their leading decimal number: "+2.5e+1x" gives 25, an
    // incomplete exponent is ignored, and "0x1A" stops after the 0. "inf" gives 0, unlike strtod.
    // As a bool a string is false whatever it says. Null, objects and arrays give 0, false and an
    // empty string.
    const std::vector<Case> cases = {
        {"int", 7, 7.0, true, "7"},
        {"neg", -7, -7.9, true, "-7.9"},
        {"frac", 7, 7.9, true, "7.9"},
        {"huge", 2147483647, 3e9, true, "3000000000.0"},
        {"tiny", -2147483647 - 1, -3e9, true, "-3000000000.0"},
        {"big", 2147483647, 9007199254740992.0, true, "9007199254740993"},
        {"numText", 12, 12.0, false, "12abc"},
        {"spaced", -3, -3.7, false, "  -3.7"},
        {"word", 0, 0.0, false, "abc"},
        {"exp", 1000, 1000.0, false, "1e3"},
        {"empty", 0, 0.0, false, ""},
        {"hex", 0, 0.0, false, "0x1A"},
        {"inf", 0, 0.0, false, "inf"},
        {"dot", 0, 0.5, false, ".5e"},
        {"plus", 25, 25.0, false, "+2.5e+1x"},
        {"yes", 1, 1.0, true, "true"},
        {"no", 0, 0.0, false, "false"},
        {"nothing", 0, 0.0, false, ""},
        {"obj", 0, 0.0, false, ""},
        {"arr", 0, 0.0, false, ""},
    };
    for (const auto& c : cases) {
        auto it = doc.find(c.member);
        // Must stop the test here, because the end iterator may not be dereferenced below.
        ASSERT_NE(it, doc.end()) << c.member;
        const JSONNode v = *it;
        EXPECT_EQ(v.as_int(), c.asInt) << c.member;
        EXPECT_DOUBLE_EQ(v.as_float(), c.asFloat) << c.member;
        EXPECT_EQ(v.as_bool(), c.asBool) << c.member;
        EXPECT_EQ(v.as_string(), c.asString) << c.member;
    }
}

TEST(JSONNode, ObjectsAndArraysConvertIntoEachOther) {
    const JSONNode doc = parsed(R"({"o":{"a":1,"b":[2]},"l":[3,{"c":4}],"n":5})");
    const JSONNode o = *doc.find("o");
    const JSONNode l = *doc.find("l");
    const JSONNode n = *doc.find("n");

    EXPECT_EQ(o.as_node(), o);
    // Converting an object to an array drops the member names but keeps the order, and nested
    // values are left as they are.
    EXPECT_EQ(o.as_array().write(), "[1,[2]]");
    EXPECT_EQ(o.as_array().type(), JSON_ARRAY);
    // The node keeps its own name; the names lost are those of its children.
    EXPECT_EQ(o.as_array().name(), "o");
    EXPECT_EQ(childNames(o.as_array()), (std::vector<std::string>{"", ""}));

    EXPECT_EQ(l.as_array(), l);
    const JSONNode lo = l.as_node();
    EXPECT_EQ(lo.type(), JSON_NODE);
    EXPECT_EQ(lo.size(), 2u);
    EXPECT_EQ(childNames(lo), (std::vector<std::string>{"", ""}));
    // The other way round there are no names to restore, so all members get the empty one and the
    // object holds repeated keys.
    EXPECT_EQ(lo.write(), R"({"":3,"":{"c":4}})");

    // A scalar is not wrapped. The result is an empty container without the name "n", since
    // equality compares names as well.
    EXPECT_EQ(n.as_node(), JSONNode(JSON_NODE));
    EXPECT_EQ(n.as_array(), JSONNode(JSON_ARRAY));
    EXPECT_EQ(JSONNode(JSON_NULL).as_array().size(), 0u);
}

TEST(JSONNode, FindAnswersTheFirstOfARepeatedNameAndIterationSeesAll) {
    const JSONNode doc = parsed(R"({"id":1,"x":0,"id":2})");
    // The first of the repeated members wins, while iteration still yields both.
    EXPECT_EQ((*doc.find("id")).as_int(), 1);
    EXPECT_EQ(childNames(doc), (std::vector<std::string>{"id", "x", "id"}));
    EXPECT_EQ(doc.find("ID"), doc.end());
    EXPECT_EQ(doc.find("missing"), doc.end());
    const JSONNode arr = parsed("[1,2]");
    // Array elements have empty names, yet find does not match them: it looks only inside objects.
    EXPECT_EQ(arr.find(""), arr.end());
    EXPECT_EQ(arr.at(1).as_int(), 2);
    // An index past the end answers with a null node, so a caller cannot tell it from a stored
    // null.
    EXPECT_EQ(arr.at(2), JSONNode(JSON_NULL));
    const JSONNode three("n", 3);
    EXPECT_EQ(three.size(), 0u);
    // A scalar iterates as an empty range, so a loop over a node needs no type check first.
    EXPECT_TRUE(three.begin() == three.end());
}

TEST(JSONNode, CopiesAndChildrenAreNotChangedByLaterChanges) {
    JSONNode doc = parsed(R"({"rows":[{"a":1}],"k":2})");
    // Taken before the document changes. It must stay readable after the clear below, so a child
    // may not depend on its parent staying as it was.
    const JSONNode rows = *doc.find("rows");
    const JSONNode copy = doc;
    doc.push_back(JSONNode("added", true));
    doc.clear();
    EXPECT_EQ(doc.write(), "{}");
    EXPECT_EQ(copy.write(), R"({"rows":[{"a":1}],"k":2})");
    EXPECT_EQ(rows.write(), R"([{"a":1}])");
    EXPECT_EQ(rows.name(), "rows");

    JSONNode grown = rows;
    grown.push_back(JSONNode("ignored", 9));
    // The argument comes from the array that is about to grow, so its value has to be held
    // independently of the storage that growth may replace.
    grown.push_back(grown.at(0));  // a child of the node itself
    EXPECT_EQ(grown.write(), R"([{"a":1},9,{"a":1}])");
    EXPECT_EQ(rows.write(), R"([{"a":1}])");
}

TEST(JSONNode, PushBackKeepsNamesInObjectsDropsThemInArraysAndRefusesScalars) {
    JSONNode obj;
    obj.push_back(JSONNode("a", 1));
    // The same name again adds a second member with another type; the first keeps its value.
    obj.push_back(JSONNode("a", "two"));
    JSONNode inner(JSON_ARRAY);
    inner.set_name("list");
    inner.push_back(JSONNode("dropped", 1.5));
    obj.push_back(inner);
    EXPECT_EQ(obj.write(), R"({"a":1,"a":"two","list":[1.5]})");

    eng::LogCapture log;
    JSONNode scalar("s", 1);
    scalar.push_back(JSONNode("x", 2));
    EXPECT_EQ(scalar.write(), "1");
    EXPECT_TRUE(log.contains("push_back"));

    // Turns the value into null but leaves the name, so the node can still stand under the same
    // key.
    scalar.nullify();
    EXPECT_EQ(scalar.type(), JSON_NULL);
    EXPECT_EQ(scalar.name(), "s");
    EXPECT_EQ(scalar.write(), "null");
}

TEST(JSONNode, NumbersMadeFromFloatsShowTheFloatsOwnDigits) {
    // Widened to double, 0.1f is 0.10000000149011612. The node has to remember that it came from a
    // float in order to write 0.1.
    const std::vector<std::pair<float, std::string>> cases = {
        {0.1f, "0.1"}, {1.5f, "1.5"}, {2.0f, "2.0"}, {-0.3f, "-0.3"}, {1.1f, "1.1"}, {16777216.0f, "16777216.0"}};
    for (const auto& [value, text] : cases) {
        JSONNode node("f", value);
        EXPECT_EQ(node.write(), text);
        JSONNode list(JSON_ARRAY);
        // Wrapped in an array because a scalar at the top level of a text does not parse.
        list.push_back(node);
        // The short text must be exact enough to yield the same float again, so the comparison has
        // no tolerance.
        EXPECT_EQ(static_cast<float>(parsed(list.write()).at(0).as_float()), value) << text;
    }
    EXPECT_EQ(JSONNode("f", 0.1).write(), "0.1");
    // JSON has no spelling for infinity, so null is written to keep the text parsable.
    EXPECT_EQ(JSONNode("n", std::numeric_limits<double>::infinity()).write(), "null");
    EXPECT_EQ(JSONNode("i", 1234567890123LL).write(), "1234567890123");
}

TEST(JSONNode, EqualityComparesTypeNameAndValue) {
    EXPECT_EQ(JSONNode(JSON_NULL), JSONNode(JSON_NULL));
    EXPECT_NE(JSONNode(JSON_NULL), JSONNode(JSON_NODE));
    // An integer and a float with the same value are equal even though they are written
    // differently, as 1 and 1.0.
    EXPECT_EQ(JSONNode("a", 1), JSONNode("a", 1.0));
    EXPECT_NE(JSONNode("a", 1), JSONNode("b", 1));
    // Member order counts: two objects with the same pairs in another order are not equal.
    EXPECT_NE(parsed(R"({"a":1,"b":2})"), parsed(R"({"b":2,"a":1})"));
    // A node made from a type alone starts with that type's zero value: an empty string, 0 or
    // false.
    EXPECT_EQ(JSONNode(JSON_STRING).as_string(), "");
    EXPECT_EQ(JSONNode(JSON_NUMBER).write(), "0");
    EXPECT_EQ(JSONNode(JSON_BOOL).write(), "false");
}

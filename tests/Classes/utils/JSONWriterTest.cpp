#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "utils/JSONNode.h"
#include "utils/JSONWriter.h"

// The save document's check is over the text as JSONNode::write() spells
// it, and its members are written with JSONWriter: both must spell every
// value alike, byte for byte.
TEST(JSONWriter, SpellsEveryValueAsJSONNodeWritesIt) {
    const std::vector<std::string> strings = {
        "",
        "plain text/with slash",
        "q\"b\\n",
        std::string("nul\0byte", 8),
        "\x01\x08\x09\x0a\x0c\x0d\x1f",
        "del\x7f",
        "caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x8f\xb9",
        "bad \xff byte",
        "cut \xc3",
        "overlong \xc0\xaf",
        "surrogate \xed\xa0\x80",
        // The edges of each sequence length, and just past them.
        "\xc2\x80 \xdf\xbf \xe0\xa0\x80 \xed\x9f\xbf \xee\x80\x80 \xef\xbf\xbf",
        "\xf0\x90\x80\x80 \xf4\x8f\xbf\xbf",
        "\xc1\xbf", "\xe0\x9f\xbf", "\xf0\x8f\xbf\xbf", "\xf4\x90\x80\x80", "\xf5\x80\x80\x80",
        "\x80 lone", "four cut \xf0\x9f\x8f", "three cut \xe4\xb8",
    };
    const long long numbers[] = {0, 7, -1, INT_MIN, INT_MAX, LONG_MIN, LONG_MAX};

    std::string text;
    JSONWriter out(text);
    JSONNode expected(JSON_NODE);
    out.beginObject();
    for (std::size_t i = 0; i < strings.size(); ++i) {
        const std::string key = strings[i] + std::to_string(i);  // names are strings too
        out.member(key, strings[i]);
        expected.push_back(key, strings[i]);
    }
    JSONNode array(JSON_ARRAY);
    array.set_name("n");
    out.key("n").beginArray();
    for (long long n : numbers) {
        out.value(n);
        array.push_back("", n);
    }
    out.value(true).value(false).beginObject().endObject().beginArray().endArray();
    array.push_back("", true);
    array.push_back("", false);
    array.push_back(JSONNode(JSON_NODE));
    array.push_back(JSONNode(JSON_ARRAY));
    out.endArray();
    expected.push_back(array);
    JSONNode nested(JSON_NODE);
    nested.set_name("o");
    JSONNode inner(JSON_NODE);
    inner.set_name("1");
    inner.push_back("i", 5);
    inner.push_back("l", 1700000000L);
    nested.push_back(inner);
    nested.push_back("b", false);
    out.key("o").beginObject().key("1").beginObject().member("i", 5).member("l", 1700000000L).endObject();
    out.member("b", false).endObject();
    expected.push_back(nested);
    out.endObject();
    EXPECT_EQ(text, expected.write());
}

// At the top, with nothing open, a key and its value are one member's text.
TEST(JSONWriter, AtTheTopAKeyAndValueAreOneMembersText) {
    std::string text;
    JSONWriter(text).key("info").beginObject().member("coin", 5).member("name", "Zo\xc3\xab").endObject();
    EXPECT_EQ(text, "\"info\":{\"coin\":5,\"name\":\"Zo\xc3\xab\"}");
}

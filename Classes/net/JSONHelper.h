#pragma once
// One-line readers of a member of a JSON object with a fallback. A member is
// the first of that name (JSONNode::find); the fallback applies only when the
// node is not an object or has no member of that name. A member of another
// type than the one asked for is converted by JSONNode's accessors (see
// JSONNode.h); nothing here checks types.
#include <cstdint>
#include <string>

#include "utils/JSONNode.h"

class JSONHelper {
public:
    JSONHelper() = delete;

    // The member as an object node (as_node); a null node when missing.
    static JSONNode opt(const JSONNode& node, const char* name);
    // The member as an array node (as_array); a null node when missing.
    static JSONNode optArray(const JSONNode& node, const char* name);
    static bool optBool(const JSONNode& node, const char* name, bool fallback);
    static int optInt(const JSONNode& node, const char* name, int fallback);
    // The same 32-bit conversion as optInt.
    static long optLong(const JSONNode& node, const char* name, long fallback);
    // as_float narrowed to float.
    static float optFloat(const JSONNode& node, const char* name, float fallback);
    // as_string; "" when missing.
    static std::string optString(const JSONNode& node, const char* name);
    // nodeToInt64 of the member: exact for every 64-bit value.
    static int64_t optInt64(const JSONNode& node, const char* name, int64_t fallback);

    // The node's text (as_string) read as a signed decimal 64-bit integer from
    // its start, leading white space skipped; 0 when it does not start with a
    // number; held to the 64-bit range.
    static int64_t nodeToInt64(const JSONNode& node);
    // The first child of an object or array, as an object node; else a null node.
    static JSONNode optFirstJSONNode(const JSONNode& node);
    static std::string int64ToString(int64_t value);
};

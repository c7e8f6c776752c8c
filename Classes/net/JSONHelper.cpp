#include "net/JSONHelper.h"

#include <cstdlib>

namespace {

// Only objects have members; a missing name or node gives end().
bool findMember(const JSONNode& node, const char* name, JSONNode& member) {
    if (!name || node.type() != JSON_NODE) return false;
    auto it = node.find(name);
    if (it == node.end()) return false;
    member = *it;
    return true;
}

}  // namespace

JSONNode JSONHelper::opt(const JSONNode& node, const char* name) {
    JSONNode member;
    if (!findMember(node, name, member)) return JSONNode(JSON_NULL);
    return member.as_node();
}

JSONNode JSONHelper::optArray(const JSONNode& node, const char* name) {
    JSONNode member;
    if (!findMember(node, name, member)) return JSONNode(JSON_NULL);
    return member.as_array();
}

bool JSONHelper::optBool(const JSONNode& node, const char* name, bool fallback) {
    JSONNode member;
    return findMember(node, name, member) ? member.as_bool() : fallback;
}

int JSONHelper::optInt(const JSONNode& node, const char* name, int fallback) {
    JSONNode member;
    return findMember(node, name, member) ? member.as_int() : fallback;
}

long JSONHelper::optLong(const JSONNode& node, const char* name, long fallback) {
    JSONNode member;
    return findMember(node, name, member) ? static_cast<long>(member.as_int()) : fallback;
}

float JSONHelper::optFloat(const JSONNode& node, const char* name, float fallback) {
    JSONNode member;
    return findMember(node, name, member) ? static_cast<float>(member.as_float()) : fallback;
}

std::string JSONHelper::optString(const JSONNode& node, const char* name) {
    JSONNode member;
    return findMember(node, name, member) ? member.as_string() : std::string();
}

int64_t JSONHelper::optInt64(const JSONNode& node, const char* name, int64_t fallback) {
    JSONNode member;
    return findMember(node, name, member) ? nodeToInt64(member) : fallback;
}

int64_t JSONHelper::nodeToInt64(const JSONNode& node) {
    const std::string text = node.as_string();
    // strtoll skips leading white space, stops at the first non-digit and
    // holds the value to the 64-bit range.
    return static_cast<int64_t>(std::strtoll(text.c_str(), nullptr, 10));
}

JSONNode JSONHelper::optFirstJSONNode(const JSONNode& node) {
    if ((node.type() == JSON_NODE || node.type() == JSON_ARRAY) && node.size() > 0) {
        return (*node.begin()).as_node();
    }
    return JSONNode(JSON_NULL);
}

std::string JSONHelper::int64ToString(int64_t value) { return std::to_string(value); }

/*
 * Converts a member name to an int id, writing the caller's variable only on success.
 */
#include "Model/DocIdUtil.h"

#include <charconv>

#include "engine/base/Log.h"

bool DocIdUtil::parse(const std::string& name, int& id) {
    const char* first = name.data();
    const char* last = first + name.size();
    int value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    // For "12a" from_chars yields 12 without an error; only end != last refuses it.
    if (name.empty() || error != std::errc() || end != last) {
        eng::log("document: member name \"%s\" is not an id, skipped", name.c_str());
        return false;
    }
    id = value;
    return true;
}

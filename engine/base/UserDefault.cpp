/*
 * Keeps settings as one JSON object in memory, backed by a file. The first access after start or
 * reset() loads the file, and each successful change rewrites it whole. A file that is refused is
 * renamed aside; one that can be neither read nor moved blocks later writes, so values then live
 * in memory only. One mutex guards this state: loadLocked(), flushLocked() and keepAsideLocked()
 * expect it to be held, while setLocked() takes it itself.
 */
#include "engine/base/UserDefault.h"

#include <cstdint>
#include <limits>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace eng {

using json = nlohmann::ordered_json;

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

std::string UserDefault::getFilePath() const { return FileUtils::getInstance()->getWritablePath() + FILE_NAME; }

// Writes nothing: it drops the memory copy so that the next access reads the file again. A value
// that never reached the file is lost here.
void UserDefault::reset() {
    std::lock_guard<std::mutex> lock(_mutex);
    _loaded = false;
    _fileUnreadable = false;
    _values = json::object();
}

void UserDefault::loadLocked() {
    if (_loaded) return;
    // Set before reading, so a failed load is not retried on each access; only reset() allows
    // another attempt.
    _loaded = true;
    _fileUnreadable = false;
    _values = json::object();
    std::string text;
    const std::string path = getFilePath();
    switch (FileUtils::getInstance()->readFileChecked(path, text, MAX_FILE_SIZE)) {
        case FileUtils::ReadStatus::Ok: break;
        // No file yet is a normal start: the store stays empty and the first write creates it.
        case FileUtils::ReadStatus::Missing: return;
        case FileUtils::ReadStatus::TooLarge: keepAsideLocked(path, "too large"); return;
        case FileUtils::ReadStatus::Failed:
            // Perhaps a passing fault: the file may hold every setting, so
            // writing defaults over it would lose them.
            _fileUnreadable = true;
            log("settings file %s cannot be read; it will not be overwritten", path.c_str());
            return;
    }
    if (text.empty()) return;
    // Writing the store back out recurses once per nesting level, so a
    // document nested beyond what settings ever hold is treated as unreadable.
    constexpr int kMaxDepth = 64;
    bool tooDeep = false;
    json::parser_callback_t depthCheck = [&tooDeep](int depth, json::parse_event_t, json&) {
        if (depth > kMaxDepth) tooDeep = true;
        // Returning true keeps every parsed element; the callback only records the depth.
        return true;
    };
    // With exceptions off, a syntax error gives a discarded value, which is_object() rejects along
    // with valid JSON of another kind, such as an array.
    json parsed = json::parse(text, depthCheck, /*allow_exceptions=*/false);
    if (parsed.is_object() && !tooDeep) {
        _values = std::move(parsed);
    } else {
        keepAsideLocked(path, "unreadable");
    }
}

void UserDefault::keepAsideLocked(const std::string& path, const char* why) {
    // Keep the refused file for inspection rather than overwriting it.
    const std::string aside = path + ".corrupt";
    // Once the rename succeeds the original path is free, so later writes may create a new file
    // there.
    if (FileUtils::getInstance()->renameFile(path, aside)) {
        log("settings file %s is %s; kept as %s", path.c_str(), why, aside.c_str());
    } else {
        _fileUnreadable = true;
        log("settings file %s is %s and could not be kept aside; it will not be overwritten", path.c_str(), why);
    }
}

bool UserDefault::flushLocked() {
    if (_fileUnreadable) {
        log("settings: %s was not read, so it is not overwritten; the value is kept in memory only",
            getFilePath().c_str());
        return false;
    }
    return FileUtils::getInstance()->writeFileAtomically(getFilePath(), _values.dump(1, '\t'));
}

template <class T>
bool UserDefault::setLocked(const std::string& key, T value) {
    std::lock_guard<std::mutex> lock(_mutex);
    loadLocked();
    // The memory copy changes before the write, so after a false result getters still answer the
    // new value until reset().
    _values[key] = value;
    return flushLocked();
}

bool UserDefault::hasKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(_mutex);
    loadLocked();
    return _values.contains(key);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    loadLocked();
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (it->is_boolean()) return it->get<bool>();
    // Any non-zero number counts as true, 0.5 included; a string such as "true" gives the default.
    if (it->is_number()) return it->get<double>() != 0.0;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    loadLocked();
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    if (!it->is_number()) return defaultValue;
    // The file may have been edited: a number an int cannot hold answers the
    // default rather than a wrapped or undefined value.
    if (it->is_number_unsigned()) {
        const uint64_t u = it->get<uint64_t>();
        if (u <= uint64_t(std::numeric_limits<int>::max())) return int(u);
    } else if (it->is_number_integer()) {
        const int64_t v = it->get<int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return int(v);
    } else {
        const double d = it->get<double>();
        // The bounds are one wider because the cast drops the fraction: 2147483647.5 passes and
        // becomes 2147483647, while 2147483648.0 is refused.
        if (d > double(std::numeric_limits<int>::min()) - 1.0 && d < double(std::numeric_limits<int>::max()) + 1.0)
            return int(d);
    }
    log("settings: \"%s\" does not fit an integer; default used", key.c_str());
    return defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    loadLocked();
    auto it = _values.find(key);
    // Whole numbers are converted, so 3 answers 3.0, but a boolean gives the default, unlike in
    // getIntegerForKey().
    if (it == _values.end() || !it->is_number()) return defaultValue;
    return it->get<double>();
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    // Takes no lock here, because getDoubleForKey() does.
    return float(getDoubleForKey(key, defaultValue));
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    loadLocked();
    auto it = _values.find(key);
    if (it == _values.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

bool UserDefault::setBoolForKey(const std::string& key, bool value) { return setLocked(key, value); }
bool UserDefault::setIntegerForKey(const std::string& key, int value) { return setLocked(key, value); }
// Widening to double is exact, so getFloatForKey() narrows back to the same float.
bool UserDefault::setFloatForKey(const std::string& key, float value) { return setLocked(key, double(value)); }
bool UserDefault::setDoubleForKey(const std::string& key, double value) { return setLocked(key, value); }
bool UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    // The file is JSON, which holds only UTF-8 text: refuse other bytes here
    // rather than poison every later write.
    try {
        (void)json(value).dump();
    } catch (const json::exception&) {
        log("settings: value of \"%s\" is not UTF-8 text; not stored", key.c_str());
        return false;
    }
    return setLocked(key, value);
}

bool UserDefault::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(_mutex);
    loadLocked();
    // An absent key already meets the request, so it answers true without rewriting the file.
    if (_values.erase(key) == 0) return true;
    return flushLocked();
}

}  // namespace eng

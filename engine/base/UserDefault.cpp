#include "engine/base/UserDefault.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace eng {

using json = nlohmann::ordered_json;

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

std::string UserDefault::getFilePath() const { return FileUtils::getInstance()->getWritablePath() + FILE_NAME; }

void UserDefault::reset() {
    std::lock_guard<std::mutex> lock(_mutex);
    _loaded = false;
    _values = json::object();
}

void UserDefault::loadLocked() {
    if (_loaded) return;
    _loaded = true;
    _values = json::object();
    std::string text;
    const std::string path = getFilePath();
    if (!FileUtils::getInstance()->readFile(path, text) || text.empty()) return;
    json parsed = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_object()) {
        _values = std::move(parsed);
    } else {
        // Keep the unreadable file for inspection rather than overwriting it.
        std::string aside = path + ".corrupt";
        FileUtils::getInstance()->renameFile(path, aside);
        log("settings file %s is unreadable; kept as %s", path.c_str(), aside.c_str());
    }
}

bool UserDefault::flushLocked() {
    return FileUtils::getInstance()->writeFileAtomically(getFilePath(), _values.dump(1, '\t'));
}

template <class T>
bool UserDefault::setLocked(const std::string& key, T value) {
    std::lock_guard<std::mutex> lock(_mutex);
    loadLocked();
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
    if (it->is_number()) return it->get<double>() != 0.0;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    loadLocked();
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (it->is_number_integer()) return int(it->get<int64_t>());
    if (it->is_number()) return int(it->get<double>());
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    return defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    loadLocked();
    auto it = _values.find(key);
    if (it == _values.end() || !it->is_number()) return defaultValue;
    return it->get<double>();
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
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
    if (_values.erase(key) == 0) return true;
    return flushLocked();
}

}  // namespace eng

#pragma once
// The key-value settings store. Values live in one JSON file in the writable
// directory and every write replaces that file at once (write, flush,
// rename), so a crash never loses more than the write in progress. Safe to
// use from several threads.
//
// A file that is not a settings document (not JSON, nested too deep, longer
// than MAX_FILE_SIZE) is renamed aside to ".corrupt" and defaults answer. A
// file that exists but cannot be read is never overwritten: values set then
// stay in memory only and the setters answer false, until reset().
#include <cstddef>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class UserDefault {
public:
    static UserDefault* getInstance();
    static constexpr const char* FILE_NAME = "UserDefault.json";
    // Settings are a few short values; anything near this is not ours.
    static constexpr size_t MAX_FILE_SIZE = 1 << 20;

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    bool hasKey(const std::string& key);

    // Each setter persists at once; it answers false when the file could not
    // be written (the value stays set in memory).
    bool setBoolForKey(const std::string& key, bool value);
    bool setIntegerForKey(const std::string& key, int value);
    bool setFloatForKey(const std::string& key, float value);
    bool setDoubleForKey(const std::string& key, double value);
    bool setStringForKey(const std::string& key, const std::string& value);
    bool deleteValueForKey(const std::string& key);

    // Forgets the in-memory copy so that the next access reads the file of
    // the current writable directory again (tests switch directories).
    void reset();
    std::string getFilePath() const;

private:
    UserDefault() = default;
    void loadLocked();
    void keepAsideLocked(const std::string& path, const char* why);
    bool flushLocked();
    template <class T>
    bool setLocked(const std::string& key, T value);

    std::mutex _mutex;
    bool _loaded = false;
    bool _fileUnreadable = false;  // what is on disk was not read: leave it alone
    nlohmann::ordered_json _values = nlohmann::ordered_json::object();
};

}  // namespace eng

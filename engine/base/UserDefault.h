#pragma once
// The key-value settings store. Values live in one JSON file in the writable
// directory and every write replaces that file at once (write, flush,
// rename), so a crash never loses more than the write in progress. Safe to
// use from several threads.
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class UserDefault {
public:
    static UserDefault* getInstance();
    static constexpr const char* FILE_NAME = "UserDefault.json";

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
    bool flushLocked();
    template <class T>
    bool setLocked(const std::string& key, T value);

    std::mutex _mutex;
    bool _loaded = false;
    nlohmann::ordered_json _values = nlohmann::ordered_json::object();
};

}  // namespace eng

#pragma once
// The game's front to the engine's key-value settings store. Every setter
// writes through to disk at once and answers whether that succeeded (the
// value stays set in memory either way).
#include <string>

class Preferences {
public:
    static Preferences* sharedPreferences();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.f);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    bool setBoolForKey(const std::string& key, bool value);
    bool setIntForKey(const std::string& key, int value);
    bool setFloatForKey(const std::string& key, float value);
    bool setStringForKey(const std::string& key, const std::string& value);

    // Stored unchanged, exactly as the plain string operations.
    std::string getSecureStringForKey(const std::string& key, const std::string& defaultValue = "");
    bool setSecureStringForKey(const std::string& key, const std::string& value);

private:
    Preferences() = default;
};

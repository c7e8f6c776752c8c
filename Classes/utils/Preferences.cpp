/*
 * Gives the game typed reads and writes by key, each passed straight to the engine's UserDefault.
 * Nothing is cached here, so the engine's store is the only state, and a read returns the caller's
 * default as that store decides.
 */
#include "utils/Preferences.h"

#include "engine/base/UserDefault.h"

namespace {
eng::UserDefault* store() { return eng::UserDefault::getInstance(); }
}  // namespace

Preferences* Preferences::sharedPreferences() {
    // Built on the first call and kept until the program ends, so callers must not delete the
    // pointer.
    static Preferences instance;
    return &instance;
}

bool Preferences::getBoolForKey(const std::string& key, bool defaultValue) {
    return store()->getBoolForKey(key, defaultValue);
}
int Preferences::getIntForKey(const std::string& key, int defaultValue) {
    return store()->getIntegerForKey(key, defaultValue);
}
float Preferences::getFloatForKey(const std::string& key, float defaultValue) {
    return store()->getFloatForKey(key, defaultValue);
}
std::string Preferences::getStringForKey(const std::string& key, const std::string& defaultValue) {
    return store()->getStringForKey(key, defaultValue);
}

bool Preferences::setBoolForKey(const std::string& key, bool value) { return store()->setBoolForKey(key, value); }
bool Preferences::setIntForKey(const std::string& key, int value) { return store()->setIntegerForKey(key, value); }
bool Preferences::setFloatForKey(const std::string& key, float value) { return store()->setFloatForKey(key, value); }
bool Preferences::setStringForKey(const std::string& key, const std::string& value) {
    return store()->setStringForKey(key, value);
}

// Shares its keys with the plain strings: a value set under a key by either setter is what both
// getters read, and a second write to that key replaces the first.
std::string Preferences::getSecureStringForKey(const std::string& key, const std::string& defaultValue) {
    return getStringForKey(key, defaultValue);
}
bool Preferences::setSecureStringForKey(const std::string& key, const std::string& value) {
    return setStringForKey(key, value);
}

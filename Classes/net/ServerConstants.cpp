/*
 * Builds the server addresses afresh from the settings on every call; nothing is cached here.
 */
#include "net/ServerConstants.h"

#include "utils/Preferences.h"

namespace {

std::string setting(const char* key, const char* fallback) {
    std::string value = Preferences::sharedPreferences()->getStringForKey(key, fallback);
    // A setting stored as an empty string counts as unset, so the default steps in instead of an
    // address with no host.
    return value.empty() ? fallback : value;
}

std::string staticFolder(const char* folder) {
    std::string host = setting(ServerConstants::SETTING_STATIC_HOST, ServerConstants::DEFAULT_STATIC_HOST);
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + folder;
}

}  // namespace

std::string ServerConstants::COMMON_SERVER_SERVICE() { return setting(SETTING_COMMON_SERVER, DEFAULT_COMMON_SERVER); }
// The script name is joined on as it is, so a base set in the settings has to end in a slash.
std::string ServerConstants::CONFIG_URL_CHECK() { return COMMON_SERVER_SERVICE() + "config.php"; }
std::string ServerConstants::BATTLE_URL_MATCH() { return COMMON_SERVER_SERVICE() + "matchbattle.php"; }
std::string ServerConstants::BATTLE_URL_UPLOAD() { return COMMON_SERVER_SERVICE() + "uploadbattle.php"; }
std::string ServerConstants::CONFIG_URL_DOWNLOAD() { return staticFolder("/vigilor3/cfg/"); }
std::string ServerConstants::BATTLE_URL_DOWNLOAD() { return staticFolder("/vigilor3/battle/"); }
std::string ServerConstants::STATISTICS_URL() { return setting(SETTING_STATISTICS, DEFAULT_STATISTICS); }
std::string ServerConstants::GAME_SERVER_URL() { return setting(SETTING_GAME_SERVER, DEFAULT_GAME_SERVER); }

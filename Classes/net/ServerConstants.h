#pragma once
// The addresses of the game's servers. Each base address is a setting (the
// key beside it) so that a test or a developer can point the game at the
// stand-in server; the defaults are the production hosts, over https.
#include <string>

class ServerConstants {
public:
    ServerConstants() = delete;

    static constexpr const char* SETTING_COMMON_SERVER = "server_common_service";
    static constexpr const char* SETTING_STATIC_HOST = "server_static_host";
    static constexpr const char* SETTING_STATISTICS = "server_statistics_url";
    static constexpr const char* SETTING_GAME_SERVER = "server_game_url";

    static constexpr const char* DEFAULT_COMMON_SERVER = "https://service.quillfen.com/commonserver/service/";
    static constexpr const char* DEFAULT_STATIC_HOST = "https://static.quillfen.com";
    static constexpr const char* DEFAULT_STATISTICS = "https://stat.quillfen.com/stat.php";
    static constexpr const char* DEFAULT_GAME_SERVER = "https://game.quillfen.com:40080/Vigilor3Server/index.php";

    // The common service's base address, ending in "/commonserver/service/".
    static std::string COMMON_SERVER_SERVICE();
    static std::string CONFIG_URL_CHECK();     // base + "config.php"
    static std::string BATTLE_URL_MATCH();     // base + "matchbattle.php"
    static std::string BATTLE_URL_UPLOAD();    // base + "uploadbattle.php"
    static std::string CONFIG_URL_DOWNLOAD();  // static host + "/vigilor3/cfg/"
    static std::string BATTLE_URL_DOWNLOAD();  // static host + "/vigilor3/battle/"
    static std::string STATISTICS_URL();       // path "/stat.php"
    static std::string GAME_SERVER_URL();      // path "/Vigilor3Server/index.php"
};

#pragma once
// Starts the game's services and documents at launch and reacts to their
// completion: the configuration (GameCfgService), the server time
// (CommonServerService), and the Facebook login, logout and cloud-save load.
// It also hands the save document to the social server after every
// important change (uploadDocument).
#include <string>

class GameController {
public:
    static GameController* getInstance();
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    // Once, by the launch sequence (GL thread).
    void init();

    bool isDataReady() const { return _configLoaded && _serverLoaded; }
    bool isCacheLoaded() const { return _cacheLoaded; }
    void setCacheLoaded() { _cacheLoaded = true; }

    // With a Facebook login: the document's text goes to the social server.
    void uploadDocument();

    void onConfigLoaded();
    void onServerLoaded();
    void onFacebookLogin(bool success);
    void onFacebookLogout(bool success);
    void onDataLoaded(bool success, const std::string& data);

    // Test support only: the flags as at construction.
    void resetForTests();

private:
    GameController() = default;

    // What follows a Facebook logout or a failed cloud-save load.
    void afterLogout();

    bool _configLoaded = false;
    bool _serverLoaded = false;
    bool _cacheLoaded = false;
};

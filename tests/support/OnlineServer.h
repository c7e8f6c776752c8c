#pragma once
// The stand-in server on 127.0.0.1 (plain http) with the game's server
// addresses pointed at it, and a pump that delivers finished requests on the
// test's thread, as the per-frame Updater does. Settings are reset first.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/base/UserDefault.h"
#include "net/RequestController.h"
#include "net/RequestUtil.h"
#include "net/ServerConstants.h"
#include "tools/standin-server/StandinServer.h"
#include "utils/Preferences.h"

namespace online_test {

class OnlineServer {
public:
    explicit OnlineServer(const std::string& stateDir) {
        eng::UserDefault::getInstance()->reset();
        standin::Options options;
        options.stateDir = stateDir;
        _server = std::make_unique<standin::StandinServer>(options);
        started = _server->start();
        RequestUtil::getInstance()->start();
        RequestData::Transfer t;
        t.timeoutMs = 5000;
        t.connectTimeoutMs = 2000;
        t.lowSpeedTimeS = 2;
        RequestUtil::getInstance()->setTransfer(t);
        pointAtServer();
    }
    ~OnlineServer() {
        // Nothing of this test may reach the next one.
        RequestUtil::getInstance()->stop();
        RequestUtil::getInstance()->handleResponsesInGLThread();
        _server->stop();
        RequestUtil::getInstance()->setTransfer(RequestData::Transfer());
        RequestUtil::getInstance()->start();
        eng::UserDefault::getInstance()->reset();
    }
    OnlineServer(const OnlineServer&) = delete;
    OnlineServer& operator=(const OnlineServer&) = delete;

    // Empties the settings (in memory and on disk), then points the server
    // addresses here again.
    void resetSettings() {
        std::remove(eng::UserDefault::getInstance()->getFilePath().c_str());
        eng::UserDefault::getInstance()->reset();
        pointAtServer();
    }
    void pointAtServer() {
        Preferences* settings = Preferences::sharedPreferences();
        settings->setStringForKey(ServerConstants::SETTING_COMMON_SERVER, url("/commonserver/service/"));
        settings->setStringForKey(ServerConstants::SETTING_STATIC_HOST, _server->baseUrl());
        settings->setStringForKey(ServerConstants::SETTING_GAME_SERVER, url("/Vigilor3Server/index.php"));
    }

    standin::StandinServer& server() { return *_server; }
    std::string url(const std::string& path) const { return _server->baseUrl() + path; }
    std::string state(const std::string& name) const { return _server->stateDir() + "/" + name; }

    // Delivers finished requests until `done` holds or about `seconds` passed.
    static bool pumpUntil(const std::function<bool()>& done, double seconds = 8.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            RequestController::getInstance()->handleResponsesInGLThread();
            RequestController::getInstance()->sendCommandsAsync();
            RequestUtil::getInstance()->handleResponsesInGLThread();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Delivers for `seconds`, to see that nothing more comes.
    static void pumpFor(double seconds) {
        pumpUntil([] { return false; }, seconds);
    }

    bool started = false;

private:
    std::unique_ptr<standin::StandinServer> _server;
};

}  // namespace online_test

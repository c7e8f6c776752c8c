#pragma once
// The versus screens of the shipped game against the stand-in server on
// 127.0.0.1: the home fixture's shipped content and new player, the game's
// server addresses and the social score server client pointed at the
// server, the request queue pumped by the frames (as the Updater does in
// the game), the desktop Java side for the Facebook bridge, and the rank
// service as at first use. Each drip of a slow reply takes DRIP_MS.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Classes/scenes/HomeFixture.h"
#include "engine/base/UserDefault.h"
#include "engine/jni/DesktopFacebook.h"
#include "engine/jni/DesktopJniBackend.h"
#include "engine/testkit/TempDir.h"
#include "net/RequestUtil.h"
#include "net/ServerConstants.h"
#include "net/Updater.h"
#include "services/RankService.h"
#include "social/FacebookJniEntryPoints.h"
#include "support/SocialFixture.h"
#include "tools/standin-server/StandinServer.h"
#include "utils/Preferences.h"

namespace versus_test {

constexpr int DRIP_MS = 4;
constexpr const char* RANK_PATH = "/commonserver/service/vigilorrank.php";

class VersusTest : public home_test::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        social_test::resetSocial();
        ASSERT_TRUE(registerFacebookJniEntryPoints());
        standin::Options options;
        options.stateDir = stateDir.file("state");
        options.dripIntervalMs = DRIP_MS;
        server = std::make_unique<standin::StandinServer>(options);
        ASSERT_TRUE(server->start());
        Preferences* settings = Preferences::sharedPreferences();
        settings->setStringForKey(ServerConstants::SETTING_COMMON_SERVER, commonService());
        settings->setStringForKey(ServerConstants::SETTING_STATIC_HOST, server->baseUrl());
        RequestData::Transfer transfer;
        transfer.timeoutMs = 5000;
        transfer.connectTimeoutMs = 2000;
        transfer.lowSpeedTimeS = 2;
        RequestUtil::getInstance()->start();
        RequestUtil::getInstance()->setTransfer(transfer);
        Updater::getInstance()->start();
        RequestHandler::getInstance()->init(commonService(), social_test::APP_KEY, stateDir.file("pics/"));
        RequestHandler::getInstance()->setLimits(social_test::quickLimits());
        RankService::getInstance()->resetForTests();
        RankService::getInstance()->init();
    }
    void TearDown() override {
        if (app) leaveScreen();
        // Nothing of this test may reach the next one.
        Updater::getInstance()->stop();
        RequestUtil::getInstance()->stop();
        RequestUtil::getInstance()->handleResponsesInGLThread();
        RequestUtil::getInstance()->setTransfer(RequestData::Transfer());
        RequestUtil::getInstance()->start();
        social_test::resetSocial();
        RankService::getInstance()->resetForTests();
        if (server) server->stop();
        Preferences::sharedPreferences()->setStringForKey(ServerConstants::SETTING_COMMON_SERVER, "");
        Preferences::sharedPreferences()->setStringForKey(ServerConstants::SETTING_STATIC_HOST, "");
        HomeTest::TearDown();
    }

    std::string commonService() const { return server->baseUrl() + "/commonserver/service/"; }
    std::string state(const std::string& name) const { return server->stateDir() + "/" + name; }
    static void writeState(const std::string& path, const std::string& text) { social_test::writeFile(path, text); }

    // Frames (each with a short real pause, for the request threads) until
    // `done` or about `seconds` of real time passed; whether `done` holds.
    bool pumpUntil(const std::function<bool()>& done, double seconds = 10.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            app->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    void tapNode(eng::Node* node) { app->tap(centreOf(node)); }

    eng::testkit::TempDir stateDir{false};
    eng::DesktopJniBackend java;
    eng::ScopedJniBackend scope{&java};
    std::unique_ptr<standin::StandinServer> server;
};

}  // namespace versus_test

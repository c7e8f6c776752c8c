#pragma once
// The social services against the stand-in server on 127.0.0.1: a headless
// app whose frames deliver the social score server's completions, the
// desktop Java side with the Facebook entry points registered, a fresh
// writable directory, and every social singleton as at first use. The
// server checks verify values with the application key used here, and the
// request limits are short so that failures come quickly.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/base/UserDefault.h"
#include "engine/jni/DesktopFacebook.h"
#include "engine/jni/DesktopJniBackend.h"
#include "engine/testkit/HeadlessApp.h"
#include "engine/testkit/TempDir.h"
#include "social/FacebookHelper.h"
#include "social/FacebookJniEntryPoints.h"
#include "social/GameRequestsManager.h"
#include "social/RequestHandler.h"
#include "social/StrangersManager.h"
#include "social/UsersManager.h"
#include "tools/standin-server/StandinServer.h"

namespace social_test {

constexpr const char* APP_KEY = "test_app_key_0123456789_abcdefghij";

inline void resetSocial() {
    RequestHandler::getInstance()->resetForTests();
    UsersManager::getInstance()->resetForTests();
    StrangersManager::getInstance()->resetForTests();
    GameRequestsManager::getInstance()->resetForTests();
    FacebookHelper::getInstance()->resetForTests();
}

inline RequestHandler::Limits quickLimits() {
    RequestHandler::Limits limits;
    limits.requestTimeoutMs = 6000;
    limits.connectTimeoutMs = 2000;
    limits.lowSpeedTimeS = 2;
    return limits;
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SocialFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::UserDefault::getInstance()->reset();
        resetSocial();
        ASSERT_TRUE(registerFacebookJniEntryPoints());
        standin::Options options;
        options.stateDir = dir.file("state");
        options.appKey = APP_KEY;
        server = std::make_unique<standin::StandinServer>(options);
        ASSERT_TRUE(server->start());
        eng::UserDefault::getInstance()->setStringForKey(RequestHandler::SETTING_GRAPH_HOST, server->baseUrl());
        handler()->init(commonService(), APP_KEY, dir.file("pics/"));
        handler()->setLimits(quickLimits());
    }

    void TearDown() override {
        // Nothing of this test may reach the next one.
        resetSocial();
        if (server) server->stop();
        eng::UserDefault::getInstance()->reset();
    }

    static RequestHandler* handler() { return RequestHandler::getInstance(); }
    std::string commonService() const { return server->baseUrl() + "/commonserver/service/"; }
    std::string state(const std::string& name) const { return server->stateDir() + "/" + name; }

    // Runs frames (with a short real pause each, for the request threads)
    // until `done` or about `seconds` passed; whether `done` came true.
    bool pumpUntil(const std::function<bool()>& done, double seconds = 8.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            app.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Frames for `seconds` of real time, to see that nothing more comes.
    void pumpFor(double seconds) {
        pumpUntil([] { return false; }, seconds);
    }

    eng::testkit::HeadlessApp app;
    eng::testkit::TempDir dir;
    eng::DesktopJniBackend java;
    eng::ScopedJniBackend scope{&java};
    std::unique_ptr<standin::StandinServer> server;
};

}  // namespace social_test

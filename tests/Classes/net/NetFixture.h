#pragma once
// A headless app with the Updater pumping, a fresh writable directory, and
// the stand-in server on 127.0.0.1 (https with a test authority, or plain
// http), with short transfer limits so failures come quickly.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/testkit/HeadlessApp.h"
#include "engine/testkit/TempDir.h"
#include "net/RequestUtil.h"
#include "net/Updater.h"
#include "support/TestCertificate.h"
#include "tools/standin-server/StandinServer.h"

namespace nettest {

// One delivered callback, as seen on the frame thread.
struct Delivery {
    int tag;
    int code;
    std::string text;
    std::thread::id thread;
    uint64_t frame;
};

class NetFixture : public ::testing::Test {
protected:
    // Short limits for tests; each test may change them.
    static RequestData::Transfer quickTransfer() {
        RequestData::Transfer t;
        t.timeoutMs = 5000;
        t.connectTimeoutMs = 2000;
        t.lowSpeedTimeS = 2;
        return t;
    }

    void SetUp() override { startServer(true); }

    void startServer(bool tls, const std::string& altNames = "IP:127.0.0.1") {
        stopServer();
        eng::UserDefault::getInstance()->reset();
        standin::Options options;
        options.stateDir = dir.file("state");
        options.dripIntervalMs = 100;
        RequestData::Transfer transfer = quickTransfer();
        if (tls) {
            cert = eng::testkit::makeTestCertificate(dir.path(), altNames);
            ASSERT_FALSE(cert.caFile.empty());
            options.certFile = cert.certFile;
            options.keyFile = cert.keyFile;
            transfer.caFile = cert.caFile;
        }
        server = std::make_unique<standin::StandinServer>(options);
        ASSERT_TRUE(server->start());
        RequestUtil::getInstance()->start();
        RequestUtil::getInstance()->setTransfer(transfer);
        Updater::getInstance()->start();
    }

    void stopServer() {
        if (server) server->stop();
    }

    void TearDown() override {
        // Nothing of this test may reach the next one.
        RequestUtil::getInstance()->stop();
        RequestUtil::getInstance()->handleResponsesInGLThread();
        stopServer();
        RequestUtil::getInstance()->setTransfer(RequestData::Transfer());
        RequestUtil::getInstance()->start();
    }

    std::string url(const std::string& path) const { return server->baseUrl() + path; }

    // A callback that records its delivery under `tag`.
    ResponseCallback record(int tag) {
        return [this, tag](int& code, std::string& text) {
            deliveries.push_back(
                Delivery{tag, code, text, std::this_thread::get_id(), eng::Director::getInstance()->getTotalFrames()});
        };
    }

    // Runs frames (with a short real pause each, for the worker) until
    // `count` callbacks came or about `seconds` passed.
    bool pumpUntil(std::size_t count, double seconds = 8.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (deliveries.size() < count && std::chrono::steady_clock::now() < until) {
            app.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return deliveries.size() >= count;
    }

    // Runs frames for `seconds` of real time, to see that nothing more comes.
    void pumpFor(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            app.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    eng::testkit::HeadlessApp app;
    eng::testkit::TempDir dir;
    eng::testkit::TestCertificate cert;
    std::unique_ptr<standin::StandinServer> server;
    std::vector<Delivery> deliveries;
};

}  // namespace nettest

#pragma once
// A fresh writable directory and settings store, the desktop Java side, and
// a scripted stand-in for the statistics post, with sender waits short
// enough for tests. Nothing of one test reaches the next: the client and the
// sender are stopped and the post restored after each.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/UserDefault.h"
#include "engine/jni/DesktopJniBackend.h"
#include "engine/testkit/TempDir.h"
#include "stats/EventProcessor.h"
#include "stats/Stats.h"
#include "utils/JSONNode.h"

namespace statstest {

using PostResult = EventProcessor::PostResult;

// The statistics post as the sender sees it: every body it was given, and
// the answers to give, in order (Accepted once the script is used up).
class ScriptedPost {
public:
    void script(std::vector<PostResult> answers) {
        std::lock_guard<std::mutex> hold(_mutex);
        _answers.assign(answers.begin(), answers.end());
    }
    // Answers for one body only; others are accepted.
    void refuseAlways(const std::string& body) {
        std::lock_guard<std::mutex> hold(_mutex);
        _refused = body;
    }
    // Holds every post until the sender is stopped.
    void holdUntilStopped() {
        std::lock_guard<std::mutex> hold(_mutex);
        _holding = true;
    }

    PostResult operator()(const std::string& body) {
        bool holding;
        {
            std::lock_guard<std::mutex> hold(_mutex);
            _bodies.push_back(body);
            _times.push_back(std::chrono::steady_clock::now());
            holding = _holding;
        }
        _posted.notify_all();
        if (holding) {
            // Bounded: a sender that is never stopped fails the test, not the run.
            for (int i = 0; i < 10000 && !EventProcessor::getInstance()->isStopping(); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return PostResult::Failed;
        }
        std::lock_guard<std::mutex> hold(_mutex);
        if (!_refused.empty() && body == _refused) return PostResult::Refused;
        if (_answers.empty()) return PostResult::Accepted;
        PostResult answer = _answers.front();
        _answers.pop_front();
        return answer;
    }

    // Waits (at most 10 s) until `count` posts were made.
    bool waitForPosts(size_t count) {
        std::unique_lock<std::mutex> hold(_mutex);
        return _posted.wait_for(hold, std::chrono::seconds(10), [&] { return _bodies.size() >= count; });
    }
    std::vector<std::string> bodies() {
        std::lock_guard<std::mutex> hold(_mutex);
        return _bodies;
    }
    std::vector<std::chrono::steady_clock::time_point> times() {
        std::lock_guard<std::mutex> hold(_mutex);
        return _times;
    }

private:
    std::mutex _mutex;
    std::condition_variable _posted;
    std::deque<PostResult> _answers;
    std::string _refused;
    bool _holding = false;
    std::vector<std::string> _bodies;
    std::vector<std::chrono::steady_clock::time_point> _times;
};

class StatsFixture : public ::testing::Test {
protected:
    static constexpr const char* URL = "http://127.0.0.1:9/stat.php";
    static constexpr const char* CLIENT_KEY = "0123456789abcdefgh";

    // Waits long enough that a test sees a pause as a hang.
    static EventProcessor::Timing quickTiming() {
        EventProcessor::Timing t;
        t.idleWaitMs = 10;
        t.retryWaitMs = 10;
        t.maxRetryWaitMs = 40;
        t.maxTries = 3;
        t.connectTimeoutMs = 2000;
        t.lowSpeedTimeS = 2;
        return t;
    }

    void SetUp() override {
        eng::UserDefault::getInstance()->reset();
        java.setDeviceId("uuid-42");
        java.setPackageName("com.example.game");
        java.setDeviceInfo("desk-info");
        java.setVersion(7, "2.5");
        useScriptedPost();
        EventProcessor::getInstance()->setTiming(quickTiming());
    }

    void TearDown() override {
        Stats::getInstance()->shutdown();
        EventProcessor::getInstance()->stop();
        EventProcessor::getInstance()->setPoster(nullptr);
        EventProcessor::getInstance()->setTiming(EventProcessor::Timing());
        eng::UserDefault::getInstance()->reset();
    }

    void useScriptedPost() {
        EventProcessor::getInstance()->setPoster([this](const std::string& body) { return post(body); });
    }

    void startStats(bool online = false) { Stats::getInstance()->init(URL, CLIENT_KEY, online); }

    // A restart of the application: everything in memory is gone, the
    // settings file stays.
    void restart(bool online = false) {
        Stats::getInstance()->shutdown();
        eng::UserDefault::getInstance()->reset();
        startStats(online);
    }

    static JSONNode parse(const std::string& text) {
        JSONNode node;
        EXPECT_TRUE(JSONNode::parse(text, node)) << text;
        return node;
    }
    // The "method" of each event of a batch body.
    static std::vector<std::string> methods(const std::string& body) {
        std::vector<std::string> out;
        JSONNode batch = parse(body);
        auto data = batch.find("data");
        if (data == batch.end()) return out;
        for (const JSONNode& event : *data) out.push_back(event.find("method")->as_string());
        return out;
    }

    eng::testkit::TempDir writable;
    eng::DesktopJniBackend java;
    eng::ScopedJniBackend scope{&java};
    ScriptedPost post;
};

}  // namespace statstest

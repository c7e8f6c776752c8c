// The dormant server command protocol: batching, the request body, delivery
// to observers, the login's clock, retries and the blocked state.
#include "net/RequestController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "config/ConfigsManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/testkit/TempDir.h"
#include "net/Command.h"
#include "net/ErrorHandler.h"
#include "net/RequestControllerObserver.h"
#include "support/FullBacklogPort.h"
#include "support/OnlineServer.h"

namespace {

using json = nlohmann::json;
using standin::Fault;

const char* const ENDPOINT = "/Vigilor3Server/index.php";

// Log lines of every thread (the worker logs too), read under a lock.
class ThreadLog {
public:
    // The sink captures this object, so the destructor puts the previous sink back. Two of these
    // must end in the reverse order of their creation, which block scope ensures.
    ThreadLog() {
        _previous = eng::setLogSink([this](const std::string&, const std::string& line) {
            std::lock_guard<std::mutex> lock(_mutex);
            _text += line + "\n";
        });
    }
    ~ThreadLog() { eng::setLogSink(_previous); }
    bool contains(const std::string& needle) const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _text.find(needle) != std::string::npos;
    }
    int count(const std::string& needle) const {
        std::lock_guard<std::mutex> lock(_mutex);
        int n = 0;
        // The search resumes one character after each match, so overlapping matches would count
        // separately.
        for (auto at = _text.find(needle); at != std::string::npos; at = _text.find(needle, at + 1)) ++n;
        return n;
    }
    // Lets a test wait for a fresh line; without it, contains() would at once find the one from
    // the round before.
    void clear() {
        std::lock_guard<std::mutex> lock(_mutex);
        _text.clear();
    }

private:
    // Mutable so that the const readers can lock it too.
    mutable std::mutex _mutex;
    std::string _text;
    eng::LogSink _previous;
};

// Keeps each reply as written text, so the checks need no JSONNode after the callback has
// returned.
struct Recorder : RequestControllerObserver {
    void requestResponsed(const std::string& command, const JSONNode& reply) override {
        replies.emplace_back(command, reply.write());
    }
    std::vector<std::pair<std::string, std::string>> replies;
};

class RequestControllerTest : public ::testing::Test {
protected:
    // The controller is a singleton and carries state from test to test, hence the reset before
    // anything else. A server that did not start is a fatal failure here, and the test body is
    // then skipped. With a connect limit of 300 ms, four failed attempts take about 1.2 s plus any
    // pause between them, well within the 10 s the retry test allows.
    void SetUp() override {
        ASSERT_TRUE(online.started);
        controller()->reset();
        RequestData::Transfer t;
        t.timeoutMs = 1000;
        t.connectTimeoutMs = 300;
        t.lowSpeedTimeS = 1;
        controller()->setTransfer(t);
    }
    // Runs after a failed assertion as well. The controller outlives the fixture while the
    // recorder and the server do not, so it is stopped first; then the clock offset and the limits
    // a test changed go back to their defaults.
    void TearDown() override {
        controller()->stop();
        controller()->reset();
        controller()->setServerTimeOffset(0);
        controller()->setTransfer(RequestData::Transfer());
    }
    static RequestController* controller() { return RequestController::getInstance(); }
    // Class "User" and the default method give the name "User::loadItem" that observers receive. A
    // null observer makes a command that is sent but reports to nobody. The tests hand the pointer
    // to addCommand and do not delete it.
    static Command* command(RequestControllerObserver* observer, const char* method = "loadItem") {
        return new Command("User", method, observer);
    }

    // The order of these members matters: online is built from a path in dir, so dir must be
    // constructed before it and destroyed after it.
    eng::testkit::TempDir dir;
    online_test::OnlineServer online{dir.file("state")};
    Recorder recorder;
};

// 120 commands in one frame: batches of 50, 50 and 20 in three frames, none
// while two tasks wait.
TEST_F(RequestControllerTest, BatchesOfFiftyWhileAtMostOneTaskWaits) {
    // The worker is not started yet, so no task leaves the queue and the counts below are exact.
    // The calls to sendCommandsAsync stand for three frames: the first two take 50 commands each,
    // the third takes none and leaves 20 behind.
    for (int i = 0; i < 120; ++i) controller()->addCommand(command(&recorder));
    controller()->sendCommandsAsync();
    EXPECT_EQ(controller()->getTaskCount(), 1u);
    controller()->sendCommandsAsync();
    EXPECT_EQ(controller()->getTaskCount(), 2u);
    controller()->sendCommandsAsync();
    EXPECT_EQ(controller()->getTaskCount(), 2u) << "no batch while two wait";

    // The worker posts them in order: 50, 50, then the last 20.
    controller()->start();
    // With the worker taking tasks, the queue falls below two and a later frame can send the
    // remaining 20.
    ASSERT_TRUE(online.pumpUntil([&] { return recorder.replies.size() == 120; }));
    const auto got = online.server().received();
    ASSERT_EQ(got.size(), 3u);
    const std::size_t sizes[] = {50, 50, 20};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(got[i].path, ENDPOINT);
        EXPECT_EQ(json::parse(got[i].body)["body"]["args"]["commands"].size(), sizes[i]);
    }
    EXPECT_EQ(recorder.replies[0].first, "User::loadItem");
}

TEST_F(RequestControllerTest, TheBodyCarriesTheSessionAndEachCommandsDump) {
    controller()->start();
    // The login comes first because the batch below must carry the session and user ids it brings.
    controller()->loginAsync(&recorder, RequestController::LOGIN_TYPE_WITH_ACCOUNT, "device-1", "a@b.c", "pw");
    ASSERT_TRUE(online.pumpUntil([&] { return recorder.replies.size() == 1; }));
    EXPECT_EQ(recorder.replies[0].first, RequestController::LOGIN_COMMAND);
    const std::string session = controller()->getSessionId();
    EXPECT_FALSE(session.empty());

    Command* first = command(&recorder);
    // Set out of alphabetical order and with "b" given twice, to show that the later value
    // replaces the earlier one.
    first->addParam("b", "text");
    first->addIntParam("a", 7);
    first->addParam("c", JSONNode("c", 1));
    first->addParam("b", "replaced");
    // Read before the command is handed over, since the id is the key under which the batch lists
    // it.
    const std::string id = first->getCommandId();
    controller()->addCommand(first);
    controller()->addCommand(command(nullptr, "loadStage"));
    // The login and one batch make two requests; both commands were added before the next frame
    // and travel together. The short pump afterwards gives the reply time to reach the recorder.
    ASSERT_TRUE(online.pumpUntil([&] { return online.server().received().size() == 2; }));
    online.pumpFor(0.1);

    const auto got = online.server().received();
    const json login = json::parse(got[0].body)["body"];
    EXPECT_EQ(login["tUri"], "Login.processLogin");
    EXPECT_EQ(
        login["args"],
        (json{{"version", 1}, {"logintype", 3}, {"deviceid", "device-1"}, {"email", "a@b.c"}, {"password", "pw"}}));
    const json batch = json::parse(got[1].body)["body"];
    EXPECT_EQ(batch["tUri"], "Command.sendCommand");
    EXPECT_EQ(batch["args"]["userid"], controller()->getUserId());
    EXPECT_EQ(batch["args"]["sessionid"], session);
    EXPECT_EQ(batch["args"]["notice"], 1);
    const json dumped = batch["args"]["commands"][id];
    EXPECT_EQ(dumped["class"], "User");
    EXPECT_EQ(dumped["method"], "loadItem");
    EXPECT_NEAR(dumped["time"].get<long long>(), controller()->getServerTime(), 2);
    // addIntParam sends 7 as text, while the number in a JSONNode stays a number. The nlohmann
    // object sorts its keys, so this text says nothing about their order in the request.
    EXPECT_EQ(dumped["args"].dump(), R"({"a":"7","b":"replaced","c":1})");
    // One reply is the login's, the other that of "User::loadItem"; "loadStage" has no observer.
    EXPECT_EQ(recorder.replies.size(), 2u) << "only the observed command reports";
}

// The login reply's time sets the clock; a time of 0 leaves it.
TEST_F(RequestControllerTest, TheLoginSynchronisesTheServerClock) {
    // With an offset of 0 the server time is simply the local clock in seconds.
    EXPECT_EQ(controller()->getServerTime(), static_cast<int>(eng::Clock::nowMillis() / 1000));
    const long long real = eng::Clock::nowMillis() / 1000;
    {
        // The local clock is set 600 s ahead while the server answers with the real time. The
        // offset is local minus server, so it becomes about 600, and subtracting it brings
        // getServerTime() back to real. The tolerance of 2 covers the seconds that pass meanwhile.
        eng::ManualClockScope fast((real + 600) * 1000);
        controller()->start();
        controller()->loginAsync(&recorder, RequestController::LOGIN_TYPE_NO_ACCOUNT, "d", "", "");
        ASSERT_TRUE(online.pumpUntil([&] { return recorder.replies.size() == 1; }));
        EXPECT_NEAR(controller()->getServerTime(), real, 2);
        EXPECT_NEAR(controller()->getServerTimeOffset(), 600, 2);
    }
}

// A reply without a usable result reaches the log, not the observer.
TEST_F(RequestControllerTest, BadRepliesAreLoggedNotDelivered) {
    controller()->start();
    ThreadLog log;
    online.server().setFault(ENDPOINT, Fault::Refuse, 1);
    controller()->addCommand(command(&recorder));
    // With no reply at all the logged command name is empty; the replies in the loop below do
    // arrive but cannot be used, and are logged under "Outer".
    ASSERT_TRUE(online.pumpUntil([&] { return log.contains("On Error of Command:, Code:-1"); }));
    for (Fault fault : {Fault::Error500, Fault::WrongBytes}) {
        log.clear();
        online.server().setFault(ENDPOINT, fault, 1);
        controller()->addCommand(command(&recorder));
        ASSERT_TRUE(online.pumpUntil([&] { return log.contains("On Error of Command:Outer, Code:-1"); }));
    }
    EXPECT_TRUE(recorder.replies.empty());
}

// A batch whose body never left is tried four times; one the server took
// whole is not sent again, whatever became of the reply; a login once.
TEST_F(RequestControllerTest, OnlyABatchThatDidNotLeaveIsSentAgain) {
    // Connections to this port are never completed, so each attempt ends at the connect limit with
    // no byte of the body sent.
    eng::testkit::FullBacklogPort blackhole;
    ASSERT_GT(blackhole.port(), 0);
    Preferences::sharedPreferences()->setStringForKey(
        ServerConstants::SETTING_GAME_SERVER, "http://127.0.0.1:" + std::to_string(blackhole.port()) + ENDPOINT);
    {
        ThreadLog log;
        controller()->start();
        controller()->addCommand(command(&recorder));
        ASSERT_TRUE(online.pumpUntil([&] { return log.contains("On Error of Command:, Code:-1"); }, 10));
        // The line announces the next attempt after a failure, so "attempt 4 follows" comes from
        // the third one, and the absence of "attempt 5" shows that the fourth was the last.
        EXPECT_TRUE(log.contains("attempt 4 follows"));
        EXPECT_FALSE(log.contains("attempt 5"));
        controller()->stop();
    }
    {
        ThreadLog log;
        controller()->start();
        controller()->loginAsync(&recorder, RequestController::LOGIN_TYPE_NO_ACCOUNT, "d", "", "");
        ASSERT_TRUE(online.pumpUntil([&] { return log.contains("On Error of Command:, Code:-1"); }, 10));
        EXPECT_FALSE(log.contains("attempt 2 follows"));
        controller()->stop();
    }
    online.pointAtServer();
    ThreadLog log;
    // The server takes the whole request and never answers. The transfer times out, yet the
    // commands may have been carried out, so the count of one shows that no second copy was sent.
    online.server().setFault(ENDPOINT, Fault::Silent, 1);
    controller()->start();
    controller()->addCommand(command(&recorder));
    ASSERT_TRUE(online.pumpUntil([&] { return log.contains("On Error of Command:, Code:-1"); }, 10));
    EXPECT_EQ(online.server().receivedCount(ENDPOINT), 1u);
    EXPECT_TRUE(recorder.replies.empty());
}

// Stopping ends the transfer in progress and every task still waiting, each
// with its one failure.
TEST_F(RequestControllerTest, StopEndsEveryTaskAsAFailure) {
    eng::testkit::FullBacklogPort blackhole;
    ASSERT_GT(blackhole.port(), 0);
    Preferences::sharedPreferences()->setStringForKey(
        ServerConstants::SETTING_GAME_SERVER, "http://127.0.0.1:" + std::to_string(blackhole.port()) + ENDPOINT);
    RequestData::Transfer t;
    // Far longer than the test runs, so the first login is still connecting when stop() comes and
    // cannot have failed by itself.
    t.connectTimeoutMs = 20000;
    controller()->setTransfer(t);
    ThreadLog log;
    controller()->start();
    // Logins are used because each is a task of its own, whereas three commands would share one
    // batch and give a single failure.
    for (int i = 0; i < 3; ++i) {
        controller()->loginAsync(&recorder, RequestController::LOGIN_TYPE_NO_ACCOUNT, "d", "", "");
    }
    online.pumpFor(0.1);
    controller()->stop();
    // stop() leaves the failures waiting for the frame thread; this call delivers them without
    // running another frame.
    controller()->handleResponsesInGLThread();
    EXPECT_EQ(log.count("On Error of Command:, Code:-1"), 3);
    EXPECT_EQ(controller()->getTaskCount(), 0u);
    EXPECT_TRUE(recorder.replies.empty());
}

TEST_F(RequestControllerTest, BlockedDropsCommandsAndHoldsResultsUntilReset) {
    controller()->start();
    controller()->addCommand(command(&recorder));
    ASSERT_TRUE(online.pumpUntil([&] { return online.server().received().size() == 1; }));
    controller()->block();
    // Time enough for the reply to come back; the empty recorder below then shows that it was
    // held, not merely late.
    online.pumpFor(0.3);
    controller()->addCommand(command(&recorder));
    controller()->sendCommandsAsync();
    EXPECT_EQ(controller()->getTaskCount(), 0u);
    EXPECT_TRUE(recorder.replies.empty());
    controller()->reset();
    EXPECT_FALSE(controller()->isBlocked());
    online.pumpFor(0.2);
    // Still one request after the reset: the command added while blocked was dropped, not kept for
    // later.
    EXPECT_EQ(online.server().received().size(), 1u);
}

// The configuration refresh: the command carries the store's version, and a
// reply to it reaches the store.
TEST_F(RequestControllerTest, TheConfigurationRefreshIsACommandOfTheStore) {
    ConfigsManager::getInstance()->init();
    controller()->start();
    // The test adds no command itself; the store queues its own, and the frames pumped below send
    // it.
    ConfigsManager::getInstance()->loadGlobalConfigs();
    ASSERT_TRUE(online.pumpUntil([&] { return online.server().received().size() == 1; }));
    // This must be a copy, because the parsed document is a temporary that ends with the
    // statement.
    const json commands = json::parse(online.server().received()[0].body)["body"]["args"]["commands"];
    // Fatal on purpose: begin().value() on an empty object would be invalid.
    ASSERT_EQ(commands.size(), 1u);
    const json& refresh = commands.begin().value();
    EXPECT_EQ(refresh["class"], "Config");
    EXPECT_EQ(refresh["method"], "loadGlobalConfigs");
    EXPECT_EQ(refresh["args"]["dataversion"], std::to_string(ConfigsManager::getInstance()->getVersion()));
}

}  // namespace

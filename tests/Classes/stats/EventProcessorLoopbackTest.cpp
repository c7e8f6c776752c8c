// The sender against the stand-in server's "/stat.php" on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/UserDefault.h"
#include "net/RequestUtil.h"
#include "stats/EventController.h"
#include "stats/EventProcessor.h"
#include "stats/EventStore.h"
#include "stats/LoginEvent.h"
#include "support/StatsFixture.h"
#include "support/TestCertificate.h"
#include "tools/standin-server/StandinServer.h"

namespace {

using List = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

// Runs the real sender, store and HTTP post against a local server. A test calls startServer,
// fills the store, calls startSender, waits with drained and stops the sender before it reads the
// server's counts and log. The sender is a process-wide singleton, so each test has to leave it
// stopped.
class EventProcessorLoopbackTest : public statstest::StatsFixture {
protected:
    void SetUp() override {
        StatsFixture::SetUp();
        // Comes after the base set-up, so that a poster chosen there cannot stay in place.
        EventProcessor::getInstance()->setPoster(nullptr);  // the real post
    }
    // The sender stops first, because it works on the store and the server, and the store member
    // is destroyed after this returns. The server is null if a test ended before making one.
    void TearDown() override {
        EventProcessor::getInstance()->stop();
        if (server) server->stop();
        StatsFixture::TearDown();
    }

    void startServer(bool tls) {
        standin::Options options;
        // Each kind of server gets its own directory, so the HTTPS and HTTP passes of one test do
        // not share a stats.log.
        options.stateDir = writable.file(tls ? "state-tls" : "state");
        if (tls) {
            cert = eng::testkit::makeTestCertificate(writable.path(), "IP:127.0.0.1");
            ASSERT_FALSE(cert.caFile.empty());
            options.certFile = cert.certFile;
            options.keyFile = cert.keyFile;
            // The test certificate comes from an authority made on the spot, so the client has to
            // be told of it before the sender starts.
            eng::UserDefault::getInstance()->setStringForKey(RequestUtil::SETTING_CA_FILE, cert.caFile);
        }
        server = std::make_unique<standin::StandinServer>(options);
        ASSERT_TRUE(server->start());
    }
    // Needs startServer first, since the address comes from the running server.
    void startSender() { EventProcessor::getInstance()->init(&store, server->baseUrl() + "/stat.php"); }

    // A signed batch of one login, as the game makes it.
    std::string batch() {
        // Stores read and write the same settings, so scratch is not separate from the store
        // member. The clear below keeps this batch from being sent as an extra one, but it also
        // empties what a test has already added, so call batch() before filling the store.
        EventStore scratch;
        EventController controller("", CLIENT_KEY, &scratch, "com.example.game", "uuid-42", "desk-info", 7, "2.5");
        controller.cacheEvent(LoginEvent().dump());
        controller.sendEventCached();
        const List bodies = scratch.getEventsToSend();
        scratch.clear();
        return bodies.at(0);
    }

    // Waits (bounded) until the sendable list is empty.
    bool drained() {
        // 1000 rounds of 10 ms give the sender about ten seconds.
        for (int i = 0; i < 1000; ++i) {
            if (store.getEventsToSend().empty()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::string statsLog() {
        // Binary mode keeps the line ends as the server wrote them, for the exact comparisons.
        std::ifstream in(server->stateDir() + "/stats.log", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    EventStore store;
    std::unique_ptr<standin::StandinServer> server;
    eng::testkit::TestCertificate cert;
};

TEST_F(EventProcessorLoopbackTest, AcceptedBodiesLeaveTheListOverHttpsAndHttp) {
    for (bool tls : {true, false}) {
        SCOPED_TRACE(tls ? "https" : "http");
        startServer(tls);
        const std::string body = batch();
        store.addEventToSend(body);
        store.addEventToSend(body);  // an equal second batch goes too
        startSender();
        ASSERT_TRUE(drained());
        // With the sender stopped, count and log no longer change, and the next pass can init it
        // with the new server's address.
        EventProcessor::getInstance()->stop();
        EXPECT_EQ(server->receivedCount("/stat.php"), 2u);
        EXPECT_EQ(statsLog(), body + "\n" + body + "\n");
        server->stop();
    }
}

TEST_F(EventProcessorLoopbackTest, AServerOutsideTheTrustedAuthoritiesGetsNothing) {
    startServer(true);
    // Has to come after startServer, which stores the test authority under the same key.
    eng::UserDefault::getInstance()->setStringForKey(RequestUtil::SETTING_CA_FILE, "");  // the system's only
    store.addEventToSend(batch());
    startSender();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // several tries at the quick back-off
    EventProcessor::getInstance()->stop();
    // The handshake fails before any HTTP request is written, so the server counts none.
    EXPECT_EQ(server->receivedCount("/stat.php"), 0u);
    EXPECT_EQ(store.getEventsToSend().size(), 1u);  // a failed handshake is no refusal: kept, not parked
    EXPECT_TRUE(store.getEventsParked().empty());
}

TEST_F(EventProcessorLoopbackTest, ABodyTheServerRefusesIsParkedAndTheNextGoesOn) {
    startServer(false);
    const std::string good = batch();
    store.addEventToSend("not a batch");  // the server answers {"response":"error"}
    store.addEventToSend(good);
    startSender();
    ASSERT_TRUE(drained());
    EventProcessor::getInstance()->stop();
    EXPECT_EQ(store.getEventsParked(), List{"not a batch"});
    // The refused body uses up maxTries posts and the good one takes one more; with maxTries at 4
    // that would be 5.
    EXPECT_EQ(server->receivedCount("/stat.php"), size_t(quickTiming().maxTries) + 1);
    EXPECT_EQ(statsLog(), good + "\n");
}

TEST_F(EventProcessorLoopbackTest, AnErrorStatusIsRetriedAndNeverParks) {
    startServer(false);
    // Two more errors than the tries a refused body gets, so counting them as refusals would park
    // the body.
    server->setFault("/stat.php", standin::Fault::Error500, quickTiming().maxTries + 2);
    store.addEventToSend(batch());
    startSender();
    ASSERT_TRUE(drained());
    EventProcessor::getInstance()->stop();
    EXPECT_TRUE(store.getEventsParked().empty());
    // maxTries + 2 errors and the one post that is accepted.
    EXPECT_EQ(server->receivedCount("/stat.php"), size_t(quickTiming().maxTries) + 3);
}

TEST_F(EventProcessorLoopbackTest, StopEndsATransferInFlightAndKeepsTheBody) {
    startServer(false);
    server->setFault("/stat.php", standin::Fault::Silent);
    EventProcessor::Timing timing = quickTiming();
    timing.lowSpeedTimeS = 60;  // only the stop can end it
    EventProcessor::getInstance()->setTiming(timing);
    const std::string body = batch();
    store.addEventToSend(body);
    startSender();
    // Waits until the request has arrived; an earlier stop might find no transfer to end.
    for (int i = 0; i < 1000 && server->receivedCount("/stat.php") == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(server->receivedCount("/stat.php"), 1u);
    const auto begin = Clock::now();
    EventProcessor::getInstance()->stop();
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - begin).count(), 5000);
    EXPECT_EQ(store.getEventsToSend(), List{body});
}

}  // namespace

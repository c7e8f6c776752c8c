#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <httplib.h>
#include <sys/stat.h>

#include "Model/GameDocument.h"
#include "NetFixture.h"
#include "support/FileBytes.h"
#include "support/FullBacklogPort.h"
#include "net/JSONHelper.h"
#include "utils/JSONNode.h"
#include "utils/MD5.h"

using nettest::Delivery;
using nettest::NetFixture;
using standin::Fault;

namespace {

const char* const CONFIG = "/commonserver/service/config.php";
const char* const PROFILE = "/commonserver/service/saveprofile.php";
const char* const UPLOAD = "/commonserver/service/uploadbattle.php";

using eng::testkit::readFileBytes;
using eng::testkit::writeFileBytes;

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

JSONNode parsed(const std::string& text) {
    JSONNode node;
    EXPECT_TRUE(JSONNode::parse(text, node)) << text;
    return node;
}

}  // namespace

// A form body whose values hold the separators and non-ASCII text arrives
// with every value whole, over https and over plain http.
TEST_F(NetFixture, FormPostValuesArriveIntact) {
    const std::string name = "Tom & Jerry = \xC3\x9C" "ber+Bogen \xE2\x9C\x93 100%";
    for (bool tls : {true, false}) {
        SCOPED_TRACE(tls ? "https" : "http");
        startServer(tls);
        deliveries.clear();
        const std::string body = "game=" + RequestUtil::encodeFormValue("com.quillfen.vigilor3") +
                                 "&userid=u1&name=" + RequestUtil::encodeFormValue(name);
        RequestUtil::getInstance()->addNormalRequest(url(PROFILE).c_str(), body.c_str(), record(1));
        ASSERT_TRUE(pumpUntil(1));
        EXPECT_EQ(deliveries[0].code, 0);
        EXPECT_EQ(deliveries[0].text, R"({"errorcode":0})");
        const auto got = server->received();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].fields.find("name")->second, name);
        EXPECT_EQ(got[0].fields.find("userid")->second, "u1");
        EXPECT_EQ(got[0].fields.count("name"), 1u);
    }
}

// Downloads into a path that already holds a file: only a complete, matching
// transfer replaces it, and only then does the reply say so.
TEST_F(NetFixture, DownloadsReplaceTheFileOnlyWhenWholeAndMatching) {
    const std::string content = std::string("{\"tables\":[1,2,3]}\n") + std::string(5000, 'x');
    writeFileBytes(server->stateDir() + "/cfg/v40.json", content);
    std::string upper = md5(content);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct Case {
        const char* label;
        std::string md5;
        Fault fault;
        int code;
        bool replaced;
    } cases[] = {
        {"right digest", md5(content), Fault::None, 0, true},
        {"wrong digest", md5("other"), Fault::None, 0, false},
        {"digest in upper case", upper, Fault::None, 0, false},
        {"no digest", "", Fault::None, 0, true},
        {"error page, no digest", "", Fault::Error500, CURLE_HTTP_RETURNED_ERROR, false},
        {"wrong bytes", md5(content), Fault::WrongBytes, 0, false},
        {"reset half-way", md5(content), Fault::ResetSend, -1, false},
    };
    const std::string target = dir.file("gamedata");
    int tag = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        writeFileBytes(target, "earlier");
        server->setFault("/vigilor3/cfg/v40.json", c.fault, 1);
        deliveries.clear();
        const std::string from = url("/vigilor3/cfg/v40.json");
        RequestUtil::getInstance()->addDownloadRequest(from.c_str(), target.c_str(), c.md5.c_str(), record(++tag));
        ASSERT_TRUE(pumpUntil(1));
        const Delivery& d = deliveries[0];
        if (c.code >= 0) {
            EXPECT_EQ(d.code, c.code);
        } else {
            EXPECT_NE(d.code, 0);
        }
        const JSONNode reply = parsed(d.text);
        EXPECT_EQ(JSONHelper::optString(reply, "download_url"), from);
        if (c.replaced) {
            EXPECT_EQ(d.text, "{\"download_url\":\"" + from + "\",\"download_success\":true,\"download_path\":\"" +
                                  target + "\"}");
            EXPECT_EQ(readFileBytes(target), content);
        } else {
            EXPECT_EQ(reply.size(), 1u) << d.text;
            EXPECT_EQ(readFileBytes(target), "earlier");
        }
        EXPECT_FALSE(exists(target + ".tmp"));
    }
}

// Whatever ends a download without success (each fault of the server, the
// cap, a wrong digest, a stop), its temporary file goes and the earlier file
// stays.
TEST_F(NetFixture, AFailedDownloadLeavesNoTemporaryFile) {
    const std::string content(64 * 1024, 'q');
    writeFileBytes(server->stateDir() + "/cfg/v42.json", content);
    RequestData::Transfer t = RequestUtil::getInstance()->getTransfer();
    t.timeoutMs = 1500;
    t.lowSpeedTimeS = 1;
    const struct {
        const char* label;
        Fault fault;
        std::string md5;
        std::size_t cap;  // 0: the default
    } cases[] = {
        {"refused", Fault::Refuse, md5(content), 0},
        {"error page", Fault::Error500, md5(content), 0},
        {"wrong bytes", Fault::WrongBytes, md5(content), 0},
        {"stalled", Fault::Stall, md5(content), 0},
        {"dripping", Fault::Drip, md5(content), 0},
        {"silent", Fault::Silent, md5(content), 0},
        {"reset while sending", Fault::ResetSend, md5(content), 0},
        {"reset while receiving", Fault::ResetReceive, md5(content), 0},
        {"compressed, other digest", Fault::Gzip, md5("other"), 0},
        {"wrong digest", Fault::None, md5("other"), 0},
        {"over the cap", Fault::None, md5(content), 16 * 1024},
    };
    const std::string target = dir.file("gamedata");
    const std::string from = url("/vigilor3/cfg/v42.json");
    int tag = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RequestData::Transfer limits = t;
        if (c.cap) limits.maxDownloadBytes = c.cap;
        RequestUtil::getInstance()->setTransfer(limits);
        writeFileBytes(target, "earlier");
        server->setFault("/vigilor3/cfg/v42.json", c.fault, 1);
        deliveries.clear();
        RequestUtil::getInstance()->addDownloadRequest(from.c_str(), target.c_str(), c.md5.c_str(), record(++tag));
        ASSERT_TRUE(pumpUntil(1));
        EXPECT_EQ(parsed(deliveries[0].text).size(), 1u) << deliveries[0].text;
        EXPECT_FALSE(exists(target + ".tmp"));
        EXPECT_EQ(readFileBytes(target), "earlier");
    }

    // Stopped in the middle of a transfer.
    RequestUtil::getInstance()->setTransfer(t);
    server->setFault("/vigilor3/cfg/v42.json", Fault::Drip, 1);
    deliveries.clear();
    RequestUtil::getInstance()->addDownloadRequest(from.c_str(), target.c_str(), md5(content).c_str(), record(++tag));
    pumpFor(0.4);
    ASSERT_TRUE(exists(target + ".tmp")) << "the transfer has begun";
    RequestUtil::getInstance()->stop();
    RequestUtil::getInstance()->handleResponsesInGLThread();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].code, CURLE_ABORTED_BY_CALLBACK);
    EXPECT_FALSE(exists(target + ".tmp"));
    EXPECT_EQ(readFileBytes(target), "earlier");
    RequestUtil::getInstance()->start();
}

// A file over the download cap is refused while it arrives.
TEST_F(NetFixture, DownloadsAndRepliesAreCapped) {
    writeFileBytes(server->stateDir() + "/cfg/v41.json", std::string(64 * 1024, 'z'));
    RequestData::Transfer t = RequestUtil::getInstance()->getTransfer();
    t.maxDownloadBytes = 16 * 1024;
    t.maxReplyBytes = 8;  // below the server's profile reply
    RequestUtil::getInstance()->setTransfer(t);
    const std::string target = dir.file("big");
    writeFileBytes(target, "earlier");
    RequestUtil::getInstance()->addDownloadRequest(url("/vigilor3/cfg/v41.json").c_str(), target.c_str(), "",
                                                   record(1));
    RequestUtil::getInstance()->addNormalRequest(url(PROFILE).c_str(), "userid=u1", record(2));
    ASSERT_TRUE(pumpUntil(2));
    EXPECT_EQ(deliveries[0].code, CURLE_WRITE_ERROR);
    EXPECT_EQ(readFileBytes(target), "earlier");
    EXPECT_EQ(deliveries[1].code, CURLE_WRITE_ERROR);
}

// The multipart upload arrives whole with the uuid the save document had
// when it was queued; the file goes only after the server confirmed it.
TEST_F(NetFixture, UploadArrivesWholeAndItsFileGoesOnlyAfterSuccess) {
    std::string record_;
    for (int i = 0; i < 300000; ++i) record_ += static_cast<char>((i * 31) & 0xFF);  // zero bytes included
    const std::string file = dir.file("battle.json");
    GameDocument::getInstance()->initNewDoc();
    const std::string uuid = GameDocument::getInstance()->getUuid();
    ASSERT_FALSE(uuid.empty());

    writeFileBytes(file, record_);
    server->setFault(UPLOAD, Fault::Error500, 1);
    RequestUtil::getInstance()->addUploadRequest(url(UPLOAD).c_str(), file.c_str(), record(1));
    ASSERT_TRUE(pumpUntil(1));
    EXPECT_EQ(deliveries[0].code, CURLE_HTTP_RETURNED_ERROR);
    EXPECT_EQ(deliveries[0].text, "");
    EXPECT_EQ(readFileBytes(file), record_);  // kept for another try

    RequestUtil::getInstance()->addUploadRequest(url(UPLOAD).c_str(), file.c_str(), record(2));
    ASSERT_TRUE(pumpUntil(2));
    EXPECT_EQ(deliveries[1].code, 0);
    EXPECT_EQ(deliveries[1].text, "");  // whatever the server answered
    EXPECT_FALSE(exists(file));
    const auto got = server->received();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].fields.find("game")->second, RequestUtil::getInstance()->getPackageName());
    EXPECT_EQ(got[1].fields.find("function")->second, "2");
    EXPECT_EQ(got[1].fields.find("userid")->second, uuid);
    ASSERT_EQ(got[1].files.count("file"), 1u);
    EXPECT_EQ(got[1].files.at("file"), record_);

    // A missing file still gets its one callback.
    RequestUtil::getInstance()->addUploadRequest(url(UPLOAD).c_str(), file.c_str(), record(3));
    ASSERT_TRUE(pumpUntil(3));
    EXPECT_EQ(deliveries[2].code, CURLE_READ_ERROR);
}

// A newer file written over the path (aside and moved over it, as the
// battle record is) while an upload is on its way is not the file sent: the
// confirmation leaves it for the next upload. Replaced or not, what arrives
// is the file as it was when the upload began.
TEST_F(NetFixture, AConfirmedUploadRemovesOnlyTheFileItSent) {
    GameDocument::getInstance()->initNewDoc();
    const std::string file = dir.file("battle.json");
    writeFileBytes(file, "the first record");
    // The reply trickles in, so the upload is still on its way a while.
    server->setFault(UPLOAD, Fault::Drip, 1);
    RequestUtil::getInstance()->addUploadRequest(url(UPLOAD).c_str(), file.c_str(), record(1));
    pumpFor(0.5);
    ASSERT_TRUE(deliveries.empty()) << "the upload is confirmed already";
    writeFileBytes(file + ".tmp", "the newer record");
    ASSERT_EQ(std::rename((file + ".tmp").c_str(), file.c_str()), 0);
    ASSERT_TRUE(pumpUntil(1));
    EXPECT_EQ(deliveries[0].code, 0);
    EXPECT_EQ(readFileBytes(file), "the newer record");
    ASSERT_EQ(server->received().size(), 1u);
    EXPECT_EQ(server->received()[0].files.at("file"), "the first record");

    // The newer one goes with its own confirmation.
    RequestUtil::getInstance()->addUploadRequest(url(UPLOAD).c_str(), file.c_str(), record(2));
    ASSERT_TRUE(pumpUntil(2));
    EXPECT_EQ(deliveries[1].code, 0);
    EXPECT_FALSE(exists(file));
    EXPECT_EQ(server->received().back().files.at("file"), "the newer record");
}

// Each limit ends its kind of hang with a time-out: the connect limit a
// handshake nobody answers, the low-speed rule a reply that stops, the
// overall limit a reply that trickles or never starts.
TEST_F(NetFixture, EveryHangEndsWithATimeOut) {
    eng::testkit::FullBacklogPort blackhole;
    ASSERT_GT(blackhole.port(), 0);
    struct Case {
        const char* label;
        std::string url;
        Fault fault;
        long timeoutMs, connectMs, lowSpeedLimit, lowSpeedS;
    } cases[] = {
        {"connect", "https://127.0.0.1:" + std::to_string(blackhole.port()) + "/x", Fault::None, 10000, 300, 1, 10},
        // libcurl averages the speed over a few seconds: a higher limit makes
        // the stalled reply count as slow within the one second.
        {"low speed", url(CONFIG), Fault::Stall, 10000, 1000, 1000, 1},
        {"overall, trickling", url(CONFIG), Fault::Drip, 500, 1000, 1, 10},
        {"overall, silent", url(CONFIG), Fault::Silent, 500, 1000, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        server->setFault(CONFIG, c.fault, 1);
        RequestData::Transfer t = RequestUtil::getInstance()->getTransfer();
        t.timeoutMs = c.timeoutMs;
        t.connectTimeoutMs = c.connectMs;
        t.lowSpeedLimit = c.lowSpeedLimit;
        t.lowSpeedTimeS = c.lowSpeedS;
        RequestUtil::getInstance()->setTransfer(t);
        deliveries.clear();
        RequestUtil::getInstance()->addNormalRequest(c.url.c_str(), "game=x", record(1));
        ASSERT_TRUE(pumpUntil(1, 6.0));
        EXPECT_EQ(deliveries[0].code, CURLE_OPERATION_TIMEDOUT);
        server->clearFaults();
    }
}

// Broken exchanges are failures, never an empty success; a compressed reply
// comes back decoded.
TEST_F(NetFixture, BrokenRepliesFailAndGzipIsDecoded) {
    server->setFault(CONFIG, Fault::Gzip, 1);
    writeFileBytes(server->stateDir() + "/cfg/v7.json", "{}");
    RequestUtil::getInstance()->addNormalRequest(url(CONFIG).c_str(), "game=x&dataversion=1", record(0));
    ASSERT_TRUE(pumpUntil(1));
    EXPECT_EQ(deliveries[0].code, 0);
    EXPECT_EQ(deliveries[0].text, R"({"datalist":[{"file":"v7.json","md5":")" + md5("{}") + R"("}],"dataversion":7})");

    const Fault faults[] = {Fault::Refuse, Fault::Error500, Fault::ResetSend, Fault::ResetReceive};
    for (Fault f : faults) {
        SCOPED_TRACE(standin::faultName(f));
        deliveries.clear();
        server->setFault(PROFILE, f, 1);
        RequestUtil::getInstance()->addNormalRequest(url(PROFILE).c_str(), "userid=u1", record(1));
        ASSERT_TRUE(pumpUntil(1));
        EXPECT_NE(deliveries[0].code, 0);
    }
    // A path the server does not know: status 404.
    deliveries.clear();
    RequestUtil::getInstance()->addNormalRequest(url("/nowhere").c_str(), "", record(2));
    ASSERT_TRUE(pumpUntil(1));
    EXPECT_EQ(deliveries[0].code, CURLE_HTTP_RETURNED_ERROR);
    // Nobody listens any more: the connection is refused.
    const std::string gone = url(CONFIG);
    stopServer();
    deliveries.clear();
    RequestUtil::getInstance()->addNormalRequest(gone.c_str(), "", record(3));
    ASSERT_TRUE(pumpUntil(1));
    EXPECT_EQ(deliveries[0].code, CURLE_COULDNT_CONNECT);
}

// Every request gets exactly one callback, on the frame thread, during a
// frame, in the order the requests were queued, also a request queued from
// inside a callback and requests that fail.
TEST_F(NetFixture, CallbacksComeOnceEachOnTheFrameThreadInQueueOrder) {
    const std::thread::id frameThread = std::this_thread::get_id();
    server->setFault(PROFILE, Fault::Error500, 1);
    const std::string ok = url(CONFIG);
    RequestUtil* util = RequestUtil::getInstance();
    util->addNormalRequest(url(PROFILE).c_str(), "userid=a", record(1));  // fails
    util->addNormalRequest(ok.c_str(), "", [this, ok](int& code, std::string& text) {
        record(2)(code, text);
        RequestUtil::getInstance()->addNormalRequest(ok.c_str(), "", record(6));
    });
    util->addDownloadRequest(url("/vigilor3/battle/missing").c_str(), dir.file("b").c_str(), "", record(3));
    util->addUploadRequest(url(UPLOAD).c_str(), dir.file("absent").c_str(), record(4));
    util->addNormalRequest(ok.c_str(), "", record(5));
    ASSERT_TRUE(pumpUntil(6));
    pumpFor(0.3);
    ASSERT_EQ(deliveries.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(deliveries[i].tag, i + 1);
        EXPECT_EQ(deliveries[i].thread, frameThread);
        if (i > 0) {
            EXPECT_GE(deliveries[i].frame, deliveries[i - 1].frame);
        }
    }
    EXPECT_NE(deliveries[0].code, 0);
    EXPECT_EQ(deliveries[1].code, 0);
    EXPECT_EQ(deliveries[2].code, CURLE_HTTP_RETURNED_ERROR);
    EXPECT_EQ(deliveries[3].code, CURLE_READ_ERROR);

    // Stopped, the pump delivers nothing; started again, it catches up.
    Updater::getInstance()->stop();
    util->addNormalRequest(ok.c_str(), "", record(7));
    pumpFor(0.5);
    EXPECT_EQ(deliveries.size(), 6u);
    Updater::getInstance()->start();
    ASSERT_TRUE(pumpUntil(7));
    EXPECT_EQ(deliveries[6].tag, 7);
}

// stop() ends a transfer the server never answers, drops what waits behind
// it, and joins; a new worker then serves again.
TEST_F(NetFixture, StopEndsABlockedTransferAndDropsThePendingOnes) {
    RequestData::Transfer t = RequestUtil::getInstance()->getTransfer();
    t.timeoutMs = 60000;
    t.lowSpeedTimeS = 60;
    RequestUtil::getInstance()->setTransfer(t);
    server->setFault(CONFIG, Fault::Silent, 1);
    RequestUtil* util = RequestUtil::getInstance();
    util->addNormalRequest(url(CONFIG).c_str(), "", record(1));
    for (int i = 2; i <= 4; ++i) util->addNormalRequest(url(PROFILE).c_str(), "", record(i));
    for (int i = 0; i < 500 && server->receivedCount(CONFIG) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(server->receivedCount(CONFIG), 1u);
    const auto before = std::chrono::steady_clock::now();
    util->stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    EXPECT_FALSE(util->isRunning());
    pumpFor(0.2);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].code, CURLE_ABORTED_BY_CALLBACK);
    EXPECT_EQ(server->receivedCount(PROFILE), 0u);

    util->start();
    util->addNormalRequest(url(PROFILE).c_str(), "userid=u", record(5));
    ASSERT_TRUE(pumpUntil(2));
    EXPECT_EQ(deliveries[1].tag, 5);
    EXPECT_EQ(deliveries[1].code, 0);
}

// https keeps its checks: an authority we were not told to trust, or a
// certificate for another host, fails; a redirect to plain http is refused.
TEST_F(NetFixture, HttpsVerifiesThePeerAndRedirectsOnlyToHttps) {
    RequestData::Transfer t = RequestUtil::getInstance()->getTransfer();
    t.caFile = dir.file("no-such-authority.pem");
    RequestUtil::getInstance()->setTransfer(t);
    RequestUtil::getInstance()->addNormalRequest(url(CONFIG).c_str(), "", record(1));
    ASSERT_TRUE(pumpUntil(1));
    EXPECT_NE(deliveries[0].code, 0);

    // The authority through the setting; the certificate names another host.
    startServer(true, "DNS:elsewhere.invalid");
    t.caFile.clear();
    RequestUtil::getInstance()->setTransfer(t);
    eng::UserDefault::getInstance()->setStringForKey(RequestUtil::SETTING_CA_FILE, cert.caFile);
    RequestUtil::getInstance()->addNormalRequest(url(CONFIG).c_str(), "", record(2));
    ASSERT_TRUE(pumpUntil(2));
    EXPECT_EQ(deliveries[1].code, CURLE_PEER_FAILED_VERIFICATION);

    httplib::Server redirector;
    redirector.Post(".*", [this](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("http://127.0.0.1:" + std::to_string(server->port()) + "/x");
    });
    const int port = redirector.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { redirector.listen_after_bind(); });
    const std::string from = "http://127.0.0.1:" + std::to_string(port) + "/moved";
    RequestUtil::getInstance()->addNormalRequest(from.c_str(), "", record(3));
    const bool came = pumpUntil(3);
    redirector.stop();
    serving.join();
    ASSERT_TRUE(came);
    EXPECT_EQ(deliveries[2].code, CURLE_UNSUPPORTED_PROTOCOL);
}

// The common server service against the stand-in server: server time,
// rating rules, discount and poster, profile and binding.
#include "services/CommonServerService.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "Model/GameDocument.h"
#include "engine/base/Clock.h"
#include "engine/testkit/TempDir.h"
#include "support/FileBytes.h"
#include "support/OnlineServer.h"
#include "utils/MD5.h"
#include "utils/Preferences.h"

namespace {

using eng::testkit::readFileBytes;
using eng::testkit::writeFileBytes;
using json = nlohmann::json;
using standin::Fault;

const char* const SERVER_TIME = "/commonserver/service/p.php";

class CommonServerServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(online.started);
        // The document is a singleton, so the stage, names and rating left by an earlier test
        // would otherwise carry over into this one.
        GameDocument::getInstance()->resetForTests();
        GameDocument::getInstance()->initNewDoc();
    }
    // The offset lives in the RequestController singleton and would shift the server time that
    // later tests read.
    void TearDown() override { RequestController::getInstance()->setServerTimeOffset(0); }

    CommonServerService* service() { return CommonServerService::getInstance(); }
    // May be called several times in one test: init runs again on the same service, and the
    // counter restarts so that an earlier answer cannot end the new wait. The wait covers the
    // reply, not a poster download that the reply sets off.
    void startAndWait() {
        answered = 0;
        service()->init([this] { ++answered; });
        ASSERT_TRUE(online.pumpUntil([this] { return answered > 0; }));
    }
    // A poster named by the MD5 of its content, in the server's folder.
    std::string seedPoster(const std::string& content, const char* extension = ".png") {
        // Name and content agree by construction. A test that needs a mismatch writes the file
        // itself under another content's MD5.
        const std::string name = md5(content) + extension;
        writeFileBytes(online.state("posters/" + name), content);
        return name;
    }

    // Holds both sides: the server's files lie under "state", the game's own directly in the
    // folder. A poster on offer is therefore state/posters/..., the downloaded one posters/...,
    // and the two never share a path. It must be declared before the server, which takes its path.
    eng::testkit::TempDir dir;
    online_test::OnlineServer online{dir.file("state")};
    int answered = 0;
};

// A device clock ten minutes fast: after the reply both server clocks
// follow the server, within the request's round trip.
TEST_F(CommonServerServiceTest, ASkewedDeviceClockIsCorrectedByTheServersTime) {
    // Read from the system clock, which the manual clock does not move, so it stands for the true
    // time. The scope takes milliseconds, hence the factor of 1000.
    const long long real = static_cast<long long>(std::time(nullptr));
    eng::ManualClockScope skewed((real + 600) * 1000);
    // Before any reply there is no correction, and the server time is simply the device clock, 600
    // seconds ahead.
    EXPECT_NEAR(RequestController::getInstance()->getServerTime(), real + 600, 2);
    startAndWait();
    EXPECT_EQ(service()->getServerState(), 2);
    EXPECT_NEAR(service()->getServerTime(), static_cast<long long>(std::time(nullptr)), 2);
    EXPECT_NEAR(RequestController::getInstance()->getServerTime(), static_cast<long long>(std::time(nullptr)), 2);
    // The offset is device time minus server time: (real + 600) - real = 600, positive for a fast
    // device clock. The tolerance of 2 seconds absorbs rounding to whole seconds and the round
    // trip.
    EXPECT_NEAR(service()->getServerTimeOffset(), 600, 2);
}

// A failed reply still completes; the device clock stays, and no prompt is
// offered.
TEST_F(CommonServerServiceTest, AFailedReplyCompletesWithTheDeviceClock) {
    for (Fault fault : {Fault::Error500, Fault::WrongBytes}) {
        SCOPED_TRACE(standin::faultName(fault));
        writeFileBytes(online.state("common.json"), R"({"rate": {"show": true, "start": 0, "interval": 0}})");
        online.server().setFault(SERVER_TIME, fault, 1);
        startAndWait();
        EXPECT_EQ(answered, 1);
        // The state is pinned for the error page alone; for wrong bytes the test asks just for
        // completion and an unchanged offset.
        if (fault == Fault::Error500) {
            EXPECT_EQ(service()->getServerState(), 1);
        }
        EXPECT_EQ(RequestController::getInstance()->getServerTimeOffset(), 0);
    }
}

TEST_F(CommonServerServiceTest, RateRulesFollowTheServer) {
    writeFileBytes(online.state("common.json"),
                   R"({"rate": {"show": true, "reward": 30, "start": 5, "interval": 86400}})");
    startAndWait();
    GameDocument* doc = GameDocument::getInstance();
    EXPECT_EQ(service()->getRateReward(), 30);
    // "start" is exclusive: at stage 5 nothing is due although 90000 seconds exceed the interval
    // of 86400, while stage 6 with the same wait is due. At stage 6 after 3600 seconds the
    // interval has not passed yet.
    const struct {
        int stage;
        long lastOffer;  // seconds before now
        bool due;
    } cases[] = {{5, 90000, false}, {6, 90000, true}, {6, 3600, false}};
    for (const auto& c : cases) {
        doc->setStageId(c.stage);
        // Counted back from the service's server time, the clock the interval is meant to be
        // measured on, rather than from the device clock.
        doc->setRateShowTime(service()->getServerTime() - c.lastOffer);
        EXPECT_EQ(service()->isRateShow(), c.due) << "stage " << c.stage << ", " << c.lastOffer;
    }
    doc->setRated();
    EXPECT_FALSE(service()->isRateShow());
}

TEST_F(CommonServerServiceTest, ADiscountRunsWithItsDownloadedPoster) {
    const std::string poster = seedPoster("\x89PNG poster bytes");
    const long long now = static_cast<long long>(std::time(nullptr));
    writeFileBytes(
        online.state("common.json"),
        json{{"discount", {{"extra", 20}, {"poster", poster}, {"starttime", now - 60}, {"endtime", now + 3600}}}}
            .dump());
    startAndWait();
    // Holds because nothing is pumped between the reply and this line. The reply completes init
    // first, and the poster arrives through a later request.
    EXPECT_FALSE(service()->isInDiscount()) << "not before the poster is in";
    const std::string expected = dir.file("posters/" + poster);
    ASSERT_TRUE(online.pumpUntil([&] { return service()->isInDiscount(); }));
    EXPECT_EQ(service()->getDiscountImagePath(), expected);
    EXPECT_EQ(service()->getDiscountExtra(), 20);
    EXPECT_EQ(readFileBytes(expected), "\x89PNG poster bytes");
    // The campaign is also kept in Preferences, under one key for each value, with the poster as
    // the full local path.
    Preferences* settings = Preferences::sharedPreferences();
    EXPECT_EQ(settings->getStringForKey("discount_imagepath"), expected);
    EXPECT_EQ(settings->getIntForKey("discount_extraValue"), 20);
    EXPECT_EQ(settings->getIntForKey("discount_endtime"), now + 3600);

    // The next campaign has no poster that matches: the times are new, the
    // earlier poster stays.
    writeFileBytes(
        online.state("common.json"),
        json{{"discount",
              {{"extra", 5}, {"poster", md5("other") + ".png"}, {"starttime", now - 10}, {"endtime", now + 10}}}}
            .dump());
    // The content does not hash to the name it is stored under, so the download is refused. It has
    // to be in place before the service starts again.
    writeFileBytes(online.state("posters/" + md5("other") + ".png"), "not the other");
    startAndWait();
    // The new extra value is the sign that the second campaign was taken over; the poster path is
    // compared after that.
    ASSERT_TRUE(online.pumpUntil([&] { return settings->getIntForKey("discount_extraValue") == 5; }));
    EXPECT_EQ(service()->getDiscountImagePath(), expected);

    // A reply without a discount ends it.
    writeFileBytes(online.state("common.json"), "{}");
    startAndWait();
    // -1 means that no discount is held. The reply ended it, as the second campaign's own window
    // was set to run until now + 10.
    EXPECT_EQ(service()->getDiscountExtra(), -1);
    EXPECT_FALSE(service()->isInDiscount());
}

// Only an MD5 and a picture extension name a poster; any other name is
// neither downloaded nor written anywhere.
TEST_F(CommonServerServiceTest, PosterNamesOutsideTheRuleAreRefused) {
    // The refused names each break one part of the rule: another extension, a second extension, 31
    // or 33 digits, capital letters, no extension, or no slash before the name.
    const std::string hex = md5("x");
    const struct {
        std::string url;
        bool accepted;
    } cases[] = {
        {"https://host/p/" + hex + ".png", true},
        {"https://host/p/" + hex + ".jpg", true},
        {"https://host/p/" + hex + ".jpeg", true},
        {"https://host/p/gamedoc.json", false},
        {"https://host/p/" + hex + ".json", false},
        {"https://host/p/" + hex + ".png.exe", false},
        {"https://host/p/" + hex.substr(1) + ".png", false},
        {"https://host/p/" + hex + "0.png", false},
        {"https://host/p/" + std::string(32, 'A') + ".png", false},
        {"https://host/p/" + hex, false},
        {"https://host/p/..", false},
        {hex + ".png", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // A refused address yields an empty string, so emptiness is the whole verdict.
        const std::string name = CommonServerService::posterFileName(c.url);
        EXPECT_EQ(name.empty(), !c.accepted) << c.url;
        if (c.accepted) {
            // What is returned is the part after the last slash, with the extension kept.
            EXPECT_EQ(name, c.url.substr(c.url.rfind('/') + 1));
        }
    }

    // A server naming its poster "gamedoc.json" reaches neither the save
    // document's files nor the network.
    writeFileBytes(online.state("posters/gamedoc.json"), R"({"hostile":true})");
    // A marker beside the save document. If the poster's name were used for a temporary download
    // file, this text would be overwritten.
    writeFileBytes(dir.file("gamedoc.json.tmp"), "the save's temporary");
    writeFileBytes(online.state("common.json"), R"({"discount": {"extra": 50, "poster": "gamedoc.json",
                   "starttime": 0, "endtime": 2000000000}})");
    startAndWait();
    // The checks below are about things that must not happen, so a wrongly started download first
    // gets time to reach the server.
    online.pumpFor(0.3);
    EXPECT_EQ(online.server().receivedCount("/vigilor3/posters/gamedoc.json"), 0u);
    EXPECT_EQ(readFileBytes(dir.file("gamedoc.json.tmp")), "the save's temporary");
    EXPECT_FALSE(std::filesystem::exists(dir.file("posters/gamedoc.json")));
    // Refusing the poster does not refuse the campaign: its extra value is still stored.
    EXPECT_EQ(Preferences::sharedPreferences()->getIntForKey("discount_extraValue"), 50);
}

TEST_F(CommonServerServiceTest, ProfileAndBindingArriveWhole) {
    GameDocument* doc = GameDocument::getInstance();
    // The ampersand, equals sign, percent sign and spaces all have a meaning in form data.
    // Unescaped, the name would be cut at the first "&".
    doc->setPlayerName("Tom & Jerry = 100%");
    doc->setFacebookId("fb42");
    doc->setFacebookName("T. J.");
    service()->saveProfile();  // not logged in: no Facebook id
    doc->setFacebookLogin(true);
    service()->saveProfile();
    service()->bindFacebook();
    // Waits for all three requests, as the entries are then read by position: two profiles, then
    // the binding.
    ASSERT_TRUE(online.pumpUntil([&] { return online.server().received().size() == 3; }));
    const auto got = online.server().received();
    EXPECT_EQ(got[0].path, "/commonserver/service/saveprofile.php");
    EXPECT_EQ(got[0].fields.find("name")->second, "Tom & Jerry = 100%");
    EXPECT_EQ(got[0].fields.find("userid")->second, doc->getUuid());
    EXPECT_EQ(got[0].fields.count("facebookid"), 0u);
    EXPECT_EQ(got[1].fields.find("facebookid")->second, "fb42");
    EXPECT_EQ(got[2].path, "/commonserver/service/bindfacebook.php");
    // The binding sends the Facebook name, whereas the profile above sent the player's name.
    EXPECT_EQ(got[2].fields.find("name")->second, "T. J.");
    EXPECT_EQ(got[2].fields.find("facebookid")->second, "fb42");
    EXPECT_EQ(got[2].fields.find("game")->second, RequestUtil::getInstance()->getPackageName());
}

}  // namespace

// The start-up controller against the stand-in server, and its Facebook and
// cloud-save callbacks.
#include "controllers/GameController.h"

#include <gtest/gtest.h>

#include "Classes/controllers/EquipFixture.h"
#include "common/Constants.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/testkit/TempDir.h"
#include "engine/jni/DesktopJniBackend.h"
#include "services/GameCfgService.h"
#include "social/RequestHandler.h"
#include "social/UsersManager.h"
#include "sprite/monster/MonsterCenter.h"
#include "support/OnlineServer.h"
#include "utils/SecurityUtil.h"

namespace {

class GameControllerTest : public equip_test::EquipTest {
protected:
    void SetUp() override {
        EquipTest::SetUp();
        ASSERT_TRUE(online.started);
        online.pointAtServer();
        controller()->resetForTests();
        RequestHandler::getInstance()->resetForTests();
        RequestHandler::getInstance()->init(online.url("/commonserver/service/"), "key", "");
        oldRoot = eng::FileUtils::getInstance()->getAssetRoot();
        eng::FileUtils::getInstance()->setAssetRoot(std::string(VIGILOR_SOURCE_DIR) + "/Resources");
    }
    void TearDown() override {
        eng::FileUtils::getInstance()->setAssetRoot(oldRoot);
        controller()->resetForTests();
        RequestHandler::getInstance()->resetForTests();
        EquipTest::TearDown();
    }
    static GameController* controller() { return GameController::getInstance(); }
    size_t received(const char* endpoint) {
        return online.server().receivedCount(std::string("/commonserver/service/") + endpoint);
    }
    // The social server's requests run on threads of their own.
    bool socialRequestsDone() {
        // The count is also zero when nothing was sent, so this wait serves before a check for one
        // request and before a check for none.
        return online.pumpUntil([] { return RequestHandler::getInstance()->getThreadCount() == 0; });
    }
    static size_t javaCalls(const char* method) {
        return eng::DesktopJniBackend::getDefault()->countCalls(eng::DesktopJniBackend::FACEBOOK_HELPER, method);
    }

    // The server takes its state path from this directory, so the directory must be declared
    // first: members are built in this order and destroyed in reverse.
    eng::testkit::TempDir stateDir{false};
    online_test::OnlineServer online{stateDir.file("state")};
    std::string oldRoot;
};

TEST_F(GameControllerTest, StartUpIsReadyOnceConfigurationAndServerAnswered) {
    // The fixture has already loaded a document. Dropping it and the monster table makes the
    // checks below depend on what this start-up loads.
    doc()->resetForTests();
    MonsterCenter::getInstance()->clear();
    controller()->init();
    EXPECT_FALSE(controller()->isDataReady());
    EXPECT_EQ(RequestHandler::getInstance()->getBaseUrl(), online.url("/commonserver/service/"));
    EXPECT_FALSE(MonsterCenter::getInstance()->getProperties().empty());
    ASSERT_TRUE(online.pumpUntil([] { return controller()->isDataReady(); }));
    // The configuration loaded the save document, whose profile went out.
    EXPECT_TRUE(doc()->isLoaded());
    ASSERT_TRUE(
        online.pumpUntil([&] { return online.server().receivedCount("/commonserver/service/saveprofile.php") == 1; }));
    const auto got = online.server().received();
    for (const auto& r : got) {
        if (r.path == "/commonserver/service/saveprofile.php") {
            EXPECT_EQ(r.fields.find("userid")->second, doc()->getUuid());
        }
    }
    EXPECT_EQ(javaCalls("login"), 0u);
}

// A new scrambling key must not garble a document that is already masked.
TEST_F(GameControllerTest, TheNewKeyKeepsALoadedDocumentsValues) {
    doc()->setCoin(1234);
    EquipDoc* bow = doc()->getEquips().at(11);
    // doXor turns a masked value back into the plain one, so this is the level under the old key.
    // Reading the same field again after init() gives the same number only if the field was masked
    // anew.
    const int evoLv = SecurityUtil::doXor(bow->evo_lv);
    controller()->init();
    EXPECT_EQ(doc()->getCoin(), 1234);
    EXPECT_EQ(SecurityUtil::doXor(bow->evo_lv), evoLv);
    EXPECT_TRUE(online.pumpUntil([] { return controller()->isDataReady(); }));
}

TEST_F(GameControllerTest, UploadsTheDocumentOnlyWithAFacebookLogin) {
    // An id without the login flag must send nothing. The same call with the flag set then brings
    // the count from zero to exactly one.
    doc()->setFacebookId("fb7");
    controller()->uploadDocument();
    ASSERT_TRUE(socialRequestsDone());
    EXPECT_EQ(received("savedata.php"), 0u);
    doc()->setFacebookLogin(true);
    controller()->uploadDocument();
    ASSERT_TRUE(socialRequestsDone());
    ASSERT_EQ(received("savedata.php"), 1u);
    EXPECT_EQ(online.server().received().back().fields.find("facebookid")->second, "fb7");
}

// A cloud copy that replaces the local document is repaired like any load.
TEST_F(GameControllerTest, ACloudCopyIsRepairedWhenItReplacesTheLocalOne) {
    int logins = 0;
    auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    auto* listener =
        dispatcher->addCustomEventListener(Constants::EVENT_FACEBOOK_LOGIN, [&](eng::EventCustom*) { ++logins; });
    UsersManager::getInstance()->setUser("fb9", "", "");
    controller()->onFacebookLogin(true);
    ASSERT_TRUE(socialRequestsDone());
    EXPECT_EQ(received("loaddata.php"), 1u);

    // The cloud copy: further on, with a bow beyond its highest evolution.
    doc()->setStageId(40);
    EquipDoc* bow = doc()->getEquips().at(11);
    // The fields hold masked values, so the raw ones go through doXor. The repair lowers level 8
    // to 5 and rebuilds the form from it: 11 * 10 + 5 = 115.
    bow->evo_lv = SecurityUtil::doXor(8);
    bow->evo_id = SecurityUtil::doXor(118);
    const std::string cloud = doc()->save(true);
    // The cloud text is already taken, so the local document can start afresh. Stage 40 can then
    // come only from the cloud copy.
    doc()->initNewDoc();

    controller()->onDataLoaded(true, cloud);
    EXPECT_TRUE(doc()->isNewDoc());
    EXPECT_EQ(doc()->getStageId(), 40);
    EXPECT_EQ(equip(11).evo_lv, 5);
    EXPECT_EQ(equip(11).evo_id, 115);
    EXPECT_TRUE(doc()->isFacebookLogin());
    EXPECT_EQ(logins, 1);
    ASSERT_TRUE(socialRequestsDone());
    EXPECT_EQ(received("savedata.php"), 0u) << "a replaced document is not sent back";
    ASSERT_TRUE(
        online.pumpUntil([&] { return online.server().receivedCount("/commonserver/service/bindfacebook.php") == 1; }));
    // The listener holds a reference to the local counter, so it must be gone before the test
    // returns.
    dispatcher->removeEventListener(listener);
    eng::AutoreleasePool::getInstance()->clear();
}

TEST_F(GameControllerTest, AFailedCloudLoadLogsOut) {
    int logouts = 0;
    auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    auto* listener =
        dispatcher->addCustomEventListener(Constants::EVENT_FACEBOOK_LOGOUT, [&](eng::EventCustom*) { ++logouts; });
    doc()->setFacebookLogin(true);
    // Calls recorded earlier may still be counted, so the check compares against this starting
    // number.
    const size_t logoutsAsked = javaCalls("logout");
    controller()->onDataLoaded(false, "");
    EXPECT_FALSE(doc()->isFacebookLogin());
    EXPECT_EQ(javaCalls("logout"), logoutsAsked + 1);
    EXPECT_EQ(logouts, 1);
    controller()->onFacebookLogout(false);
    EXPECT_EQ(logouts, 1) << "a failed logout changes nothing";
    dispatcher->removeEventListener(listener);
    eng::AutoreleasePool::getInstance()->clear();
}

}  // namespace

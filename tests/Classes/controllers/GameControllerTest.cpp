// The start-up controller against the stand-in server, and its Facebook and
// cloud-save callbacks.
#include "controllers/GameController.h"

#include <gtest/gtest.h>

#include "Classes/controllers/EquipFixture.h"
#include "common/CallJournal.h"
#include "common/Constants.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/testkit/TempDir.h"
#include "services/GameCfgService.h"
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
        oldRoot = eng::FileUtils::getInstance()->getAssetRoot();
        eng::FileUtils::getInstance()->setAssetRoot(std::string(VIGILOR_SOURCE_DIR) + "/Resources");
    }
    void TearDown() override {
        eng::FileUtils::getInstance()->setAssetRoot(oldRoot);
        controller()->resetForTests();
        EquipTest::TearDown();
    }
    static GameController* controller() { return GameController::getInstance(); }
    static int calls(const std::string& call) { return CallJournal::getInstance()->count(call); }

    eng::testkit::TempDir stateDir{false};
    online_test::OnlineServer online{stateDir.file("state")};
    std::string oldRoot;
};

TEST_F(GameControllerTest, StartUpIsReadyOnceConfigurationAndServerAnswered) {
    doc()->resetForTests();
    MonsterCenter::getInstance()->clear();
    controller()->init();
    EXPECT_FALSE(controller()->isDataReady());
    EXPECT_EQ(calls("RankService::init"), 1);
    EXPECT_EQ(calls("RequestHandler::init(" + online.url("/commonserver/service/") + ")"), 1);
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
    EXPECT_EQ(calls("FacebookHelper::login"), 0);
}

// A new scrambling key must not garble a document that is already masked.
TEST_F(GameControllerTest, TheNewKeyKeepsALoadedDocumentsValues) {
    doc()->setCoin(1234);
    EquipDoc* bow = doc()->getEquips().at(11);
    const int evoLv = SecurityUtil::doXor(bow->evo_lv);
    controller()->init();
    EXPECT_EQ(doc()->getCoin(), 1234);
    EXPECT_EQ(SecurityUtil::doXor(bow->evo_lv), evoLv);
    EXPECT_TRUE(online.pumpUntil([] { return controller()->isDataReady(); }));
}

TEST_F(GameControllerTest, UploadsTheDocumentOnlyWithAFacebookLogin) {
    doc()->setFacebookId("fb7");
    controller()->uploadDocument();
    EXPECT_EQ(calls("RequestHandler::saveData(fb7)"), 0);
    doc()->setFacebookLogin(true);
    controller()->uploadDocument();
    EXPECT_EQ(calls("RequestHandler::saveData(fb7)"), 1);
}

// A cloud copy that replaces the local document is repaired like any load.
TEST_F(GameControllerTest, ACloudCopyIsRepairedWhenItReplacesTheLocalOne) {
    int logins = 0;
    auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    auto* listener =
        dispatcher->addCustomEventListener(Constants::EVENT_FACEBOOK_LOGIN, [&](eng::EventCustom*) { ++logins; });
    UsersManager::getInstance()->getUser()->setFacebookId("fb9");
    controller()->onFacebookLogin(true);
    EXPECT_EQ(calls("RequestHandler::loadData(fb9)"), 1);

    // The cloud copy: further on, with a bow beyond its highest evolution.
    doc()->setStageId(40);
    EquipDoc* bow = doc()->getEquips().at(11);
    bow->evo_lv = SecurityUtil::doXor(8);
    bow->evo_id = SecurityUtil::doXor(118);
    const std::string cloud = doc()->save(true);
    doc()->initNewDoc();

    controller()->onDataLoaded(true, cloud);
    EXPECT_TRUE(doc()->isNewDoc());
    EXPECT_EQ(doc()->getStageId(), 40);
    EXPECT_EQ(equip(11).evo_lv, 5);
    EXPECT_EQ(equip(11).evo_id, 115);
    EXPECT_TRUE(doc()->isFacebookLogin());
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(calls("RequestHandler::saveData(fb9)"), 0) << "a replaced document is not sent back";
    ASSERT_TRUE(
        online.pumpUntil([&] { return online.server().receivedCount("/commonserver/service/bindfacebook.php") == 1; }));
    dispatcher->removeEventListener(listener);
    eng::AutoreleasePool::getInstance()->clear();
}

TEST_F(GameControllerTest, AFailedCloudLoadLogsOut) {
    int logouts = 0;
    auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    auto* listener =
        dispatcher->addCustomEventListener(Constants::EVENT_FACEBOOK_LOGOUT, [&](eng::EventCustom*) { ++logouts; });
    doc()->setFacebookLogin(true);
    controller()->onDataLoaded(false, "");
    EXPECT_FALSE(doc()->isFacebookLogin());
    EXPECT_EQ(calls("FacebookHelper::logout"), 1);
    EXPECT_EQ(calls("RankService::resetRankRequestLimit"), 1);
    EXPECT_EQ(logouts, 1);
    controller()->onFacebookLogout(false);
    EXPECT_EQ(logouts, 1) << "a failed logout changes nothing";
    dispatcher->removeEventListener(listener);
    eng::AutoreleasePool::getInstance()->clear();
}

}  // namespace

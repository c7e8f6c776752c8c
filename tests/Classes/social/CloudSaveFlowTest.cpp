// The whole road of a Facebook login as the game runs it: the start-up
// controller registered by init, the desktop Java side logging in, the cloud
// save loaded from the stand-in server and answered on the GL thread, then
// the binding and the upload (or, when the load fails, the logout).
#include <gtest/gtest.h>

#include <string>

#include "Model/GameDocument.h"
#include "common/Constants.h"
#include "controllers/GameController.h"
#include "engine/base/FileUtils.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "net/RequestUtil.h"
#include "net/ServerConstants.h"
#include "net/Updater.h"
#include "services/RankService.h"
#include "support/SocialFixture.h"

namespace {

using eng::DesktopJniBackend;
using social_test::readFile;

class CloudSaveFlowTest : public social_test::SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        auto* settings = eng::UserDefault::getInstance();
        settings->setStringForKey(ServerConstants::SETTING_COMMON_SERVER, commonService());
        settings->setStringForKey(ServerConstants::SETTING_STATIC_HOST, server->baseUrl());
        settings->setStringForKey(RequestHandler::SETTING_APP_KEY, social_test::APP_KEY);
        RequestData::Transfer transfer;
        transfer.timeoutMs = 5000;
        transfer.connectTimeoutMs = 2000;
        RequestUtil::getInstance()->start();
        RequestUtil::getInstance()->setTransfer(transfer);
        Updater::getInstance()->start();
        oldRoot = eng::FileUtils::getInstance()->getAssetRoot();
        eng::FileUtils::getInstance()->setAssetRoot(std::string(VIGILOR_SOURCE_DIR) + "/Resources");
        GameDocument::getInstance()->resetForTests();
        RankService::getInstance()->resetForTests();
        controller()->resetForTests();
        for (const char* name : {Constants::EVENT_FACEBOOK_LOGIN, Constants::EVENT_FACEBOOK_LOGOUT}) {
            listeners.push_back(dispatcher()->addCustomEventListener(
                name, [this](eng::EventCustom* e) { events.push_back(e->getEventName()); }));
        }
        controller()->init();
        ASSERT_TRUE(pumpUntil([] { return controller()->isDataReady(); }));
    }
    void TearDown() override {
        for (auto* listener : listeners) dispatcher()->removeEventListener(listener);
        RequestUtil::getInstance()->stop();
        RequestUtil::getInstance()->handleResponsesInGLThread();
        RequestUtil::getInstance()->setTransfer(RequestData::Transfer());
        RequestUtil::getInstance()->start();
        eng::FileUtils::getInstance()->setAssetRoot(oldRoot);
        controller()->resetForTests();
        RankService::getInstance()->resetForTests();
        SocialFixture::TearDown();
    }
    static GameController* controller() { return GameController::getInstance(); }
    static GameDocument* doc() { return GameDocument::getInstance(); }
    static eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }
    size_t received(const char* endpoint) const {
        return server->receivedCount(std::string("/commonserver/service/") + endpoint);
    }

    std::string oldRoot;
    std::vector<eng::EventListenerCustom*> listeners;
    std::vector<std::string> events;
};

TEST_F(CloudSaveFlowTest, ALoginLoadsTheCloudSaveThenBindsAndUploads) {
    EXPECT_EQ(RankService::getInstance()->loadRank(), 1);
    EXPECT_EQ(RankService::getInstance()->loadRank(), 0);  // throttled until the login lifts it
    doc()->setStageId(7);
    java.facebook().setUser({"100", "Ana", ""});
    FacebookHelper::getInstance()->login();
    ASSERT_TRUE(pumpUntil([&] { return received("savedata.php") == 1 && received("bindfacebook.php") == 1; }));

    EXPECT_EQ(received("loaddata.php"), 1u);
    EXPECT_EQ(events, std::vector<std::string>{Constants::EVENT_FACEBOOK_LOGIN});
    EXPECT_TRUE(doc()->isFacebookLogin());
    EXPECT_EQ(doc()->getFacebookId(), "100");
    EXPECT_EQ(doc()->getFacebookName(), "Ana");
    EXPECT_FALSE(doc()->isNewDoc());  // the server had no copy: the local document stays
    // The upload is the local document, accepted by the server's verify check.
    ASSERT_TRUE(pumpUntil([&] { return handler()->getThreadCount() == 0; }));
    EXPECT_EQ(readFile(state("saves/100")), doc()->save(true));
    EXPECT_EQ(RankService::getInstance()->loadRank(), 1);

    // The next login finds that copy; with a stage no further than the local
    // one the local document is kept and sent again.
    events.clear();
    FacebookHelper::getInstance()->login();
    ASSERT_TRUE(pumpUntil([&] { return received("savedata.php") == 2; }));
    EXPECT_EQ(events, std::vector<std::string>{Constants::EVENT_FACEBOOK_LOGIN});
    EXPECT_EQ(doc()->getStageId(), 7);
}

TEST_F(CloudSaveFlowTest, AFailedCloudLoadLogsOut) {
    server->setFault("/commonserver/service/loaddata.php", standin::Fault::Refuse);
    java.facebook().setUser({"100", "Ana", ""});
    FacebookHelper::getInstance()->login();
    ASSERT_TRUE(pumpUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events[0], Constants::EVENT_FACEBOOK_LOGOUT);
    EXPECT_FALSE(doc()->isFacebookLogin());
    EXPECT_EQ(received("loaddata.php"), 3u);
    EXPECT_EQ(java.countCalls(DesktopJniBackend::FACEBOOK_HELPER, "logout"), 1u);
    pumpFor(0.3);
    EXPECT_EQ(received("savedata.php"), 0u);
    EXPECT_EQ(received("bindfacebook.php"), 0u);
    EXPECT_FALSE(doc()->isFacebookLogin());
}

TEST_F(CloudSaveFlowTest, AFailedLoginChangesNothing) {
    java.facebook().setLoginResult(false);
    FacebookHelper::getInstance()->login();
    pumpFor(0.2);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(doc()->isFacebookLogin());
    EXPECT_EQ(received("loaddata.php"), 0u);
}

}  // namespace

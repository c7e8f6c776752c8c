#include "common/AdManager.h"

#include <gtest/gtest.h>

#include "common/Constants.h"
#include "engine/event/EventDispatcher.h"
#include "engine/jni/DesktopJniBackend.h"
#include "engine/scene/Director.h"
#include "engine/testkit/HeadlessApp.h"
#include "utils/JniEntryPoints.h"

namespace {

class AdManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
        dispatcher->addCustomEventListener(Constants::EVENT_VIDEOAD_CHECK, [this](eng::EventCustom* e) {
            ++checks;
            EXPECT_EQ(e->getUserData(), nullptr);
        });
        dispatcher->addCustomEventListener(Constants::EVENT_VIDEOAD_COMPLETE,
                                           [this](eng::EventCustom*) { ++completes; });
    }

    eng::testkit::HeadlessApp app;
    eng::DesktopJniBackend java;
    eng::ScopedJniBackend scope{&java};
    int checks = 0, completes = 0;
};

TEST_F(AdManagerTest, JavaCallbacksBecomeCustomEvents) {
    EXPECT_STREQ(Constants::EVENT_VIDEOAD_CHECK, "event_videoad_check");
    EXPECT_STREQ(Constants::EVENT_VIDEOAD_COMPLETE, "event_videoad_complete");
    ASSERT_TRUE(registerJniEntryPoints());
    EXPECT_TRUE(java.fireVideoAdReady());
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(java.fireVideoAdComplete());
    EXPECT_TRUE(java.fireVideoAdComplete());
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(completes, 2);
}

TEST_F(AdManagerTest, RewardedVideoIsForwardedToTheBridge) {
    auto* ads = AdManager::getInstance();
    ads->init();
    EXPECT_FALSE(ads->isBannerShown());
    ads->showVideoAd();
    EXPECT_EQ(java.countCalls(eng::DesktopJniBackend::PROMLY, "showVideoAd"), 1u);
    EXPECT_FALSE(ads->isVideoAdReady());
    java.setVideoAdReady(true);
    EXPECT_TRUE(ads->isVideoAdReady());
}

}  // namespace

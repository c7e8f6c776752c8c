/*
 * Checks which advert requests reach the Java side and how Java's video callbacks come back as
 * custom events. The fixture installs a JNI backend that counts calls by class and method name, so
 * each request can be seen without a device. Two pieces of singleton state steer the results: the
 * ad-free flag in the game document and the tutorial dialog recorded in the scene manager. The
 * tests set these first, then call the manager and compare its banner flag with the counted calls.
 */
#include "common/AdManager.h"

#include <gtest/gtest.h>

#include "Model/GameDocument.h"
#include "common/Constants.h"
#include "common/SceneManager.h"
#include "engine/event/EventDispatcher.h"
#include "engine/jni/DesktopJniBackend.h"
#include "engine/scene/Director.h"
#include "engine/testkit/HeadlessApp.h"
#include "engine/testkit/TempDir.h"
#include "ui/TutorialDialog.h"
#include "utils/JniEntryPoints.h"

namespace {

// Google Test builds a new fixture for each test, so the counters and the backend start fresh,
// while the document, advert and scene managers are singletons and have to be reset by hand.
class AdManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameDocument::getInstance()->initNewDoc();
        AdManager::getInstance()->init();
        auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
        // Both listeners write to this fixture's counters, so the events have to be dispatched
        // while it is alive.
        dispatcher->addCustomEventListener(Constants::EVENT_VIDEOAD_CHECK, [this](eng::EventCustom* e) {
            ++checks;
            EXPECT_EQ(e->getUserData(), nullptr);
        });
        dispatcher->addCustomEventListener(Constants::EVENT_VIDEOAD_COMPLETE,
                                           [this](eng::EventCustom*) { ++completes; });
    }

    // The scene manager outlives the test, and a dialog left recorded there would keep banners
    // hidden in the next one.
    void TearDown() override { SceneManager::getInstance()->setTutorialDlg(nullptr); }

    // What reached the Java side: banner bottom, banner bottom left, hide,
    // interstitial, video.
    std::vector<size_t> javaCalls() const {
        using J = eng::DesktopJniBackend;
        // Expected vectors follow this order, so {0, 0, 1, 0, 0} means one hide request and
        // nothing else.
        return {java.countCalls(J::AD_HELPER, "showBannerAdBottom"),
                java.countCalls(J::AD_HELPER, "showBannerAdBottomLeft"), java.countCalls(J::PROMLY_BANNER, "hideAd"),
                java.countCalls(J::PROMLY, "showAd"), java.countCalls(J::PROMLY, "showVideoAd")};
    }
    static void showTutorialDialog() { SceneManager::getInstance()->setTutorialDlg(TutorialDialog::create(1, {})); }

    eng::testkit::TempDir writable;
    eng::testkit::HeadlessApp app;
    eng::DesktopJniBackend java;
    // Holds a pointer to java, so it is declared after it and is destroyed before it.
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
    // Two completions give two events, and neither is counted as a check.
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(completes, 2);
}

TEST_F(AdManagerTest, RewardedVideoIsForwardedToTheBridge) {
    auto* ads = AdManager::getInstance();
    ads->init();
    EXPECT_FALSE(ads->isBannerShown());
    // The request is forwarded although no video is ready yet: readiness is reported to the caller
    // but does not hold the call back.
    ads->showVideoAd();
    EXPECT_EQ(java.countCalls(eng::DesktopJniBackend::PROMLY, "showVideoAd"), 1u);
    EXPECT_FALSE(ads->isVideoAdReady());
    java.setVideoAdReady(true);
    EXPECT_TRUE(ads->isVideoAdReady());
}

TEST_F(AdManagerTest, AdvertsShowOnlyWhenNotAdFreeAndNoTutorialIsOnScreen) {
    struct Case {
        const char* what;
        bool adFree;
        bool tutorial;
        bool visible;
    };
    const Case cases[] = {
        {"plain", false, false, true},
        {"ad-free", true, false, false},
        {"tutorial on screen", false, true, false},
        {"both", true, true, false},
    };
    auto* ads = AdManager::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row starts from a new document, or the third row would inherit the ad-free flag
        // set in the second.
        GameDocument::getInstance()->initNewDoc();
        if (c.adFree) GameDocument::getInstance()->setAdFree();
        SceneManager::getInstance()->setTutorialDlg(nullptr);
        if (c.tutorial) showTutorialDialog();
        ads->init();
        // Cleared after the dialog and init, so that only the requests below are counted.
        java.clearCalls();

        EXPECT_EQ(ads->isAdFree(), c.adFree);
        EXPECT_EQ(ads->isAdVisible(), c.visible);
        ads->showBannerAdBottom();
        EXPECT_EQ(ads->isBannerShown(), c.visible);
        ads->hideBannerAd();
        EXPECT_FALSE(ads->isBannerShown());
        ads->showBannerAdBottomLeft();
        EXPECT_EQ(ads->isBannerShown(), c.visible);
        ads->showAd();
        // A rewarded video is asked for by the player: always offered.
        ads->showVideoAd();
        const size_t n = c.visible ? 1 : 0;
        // The plain row gives {1, 1, 1, 1, 1} and the others {0, 0, 0, 0, 1}. Their hide count is
        // 0 too, because no banner was shown to be hidden.
        EXPECT_EQ(javaCalls(), (std::vector<size_t>{n, n, n, n, 1}));
    }
}

TEST_F(AdManagerTest, ATutorialHidesAShownBannerAndKeepsItHidden) {
    auto* ads = AdManager::getInstance();
    ads->showBannerAdBottom();
    ASSERT_TRUE(ads->isBannerShown());
    java.clearCalls();
    // The dialog hides the banner as it is built, once.
    showTutorialDialog();
    EXPECT_FALSE(ads->isBannerShown());
    EXPECT_EQ(javaCalls(), (std::vector<size_t>{0, 0, 1, 0, 0}));
    // While it is recorded no banner comes back, and hiding asks nothing more.
    ads->showBannerAdBottom();
    ads->showBannerAdBottomLeft();
    ads->hideBannerAd();
    EXPECT_FALSE(ads->isBannerShown());
    // The counts run on from the clear above, so an unchanged vector proves that the last three
    // calls sent nothing.
    EXPECT_EQ(javaCalls(), (std::vector<size_t>{0, 0, 1, 0, 0}));
    // After the tutorial adverts come back.
    SceneManager::getInstance()->setTutorialDlg(nullptr);
    ads->showBannerAdBottomLeft();
    EXPECT_TRUE(ads->isBannerShown());
}

// Sets both conditions that suppress the other adverts at once, and expects the rewarded video to
// ignore them in both directions.
TEST_F(AdManagerTest, RewardedVideoReadinessAndCompletionWhileAdFreeOrInATutorial) {
    GameDocument::getInstance()->setAdFree();
    showTutorialDialog();
    ASSERT_TRUE(registerJniEntryPoints());
    auto* ads = AdManager::getInstance();
    EXPECT_FALSE(ads->isVideoAdReady());
    java.setVideoAdReady(true);
    EXPECT_TRUE(ads->isVideoAdReady());
    ads->showVideoAd();
    EXPECT_EQ(java.countCalls(eng::DesktopJniBackend::PROMLY, "showVideoAd"), 1u);
    EXPECT_TRUE(java.fireVideoAdReady());
    EXPECT_TRUE(java.fireVideoAdComplete());
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(completes, 1);
}

}  // namespace

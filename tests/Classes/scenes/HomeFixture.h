#pragma once
// The home screen of the shipped game, headless: the shipped tables, the
// build tree's asset pack and fonts, a new player's save document in a
// temporary writable directory, and the screen run through the scene
// manager as the cover screen's play button runs it.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/Model/ModelFixture.h"
#include "Model/GameDocument.h"
#include "Model/NewbieSaver.h"
#include "common/SceneManager.h"
#include "common/StringManager.h"
#include "controllers/BattleController.h"
#include "controllers/GiftpackController.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/testkit/HeadlessApp.h"
#include "scenes/MainScene.h"
#include "services/CommonServerService.h"
#include "support/BattleStage.h"
#include "support/ScreensTestSupport.h"
#include "utils/Preferences.h"
#if VIGILOR_WITH_GLES
#include "engine/gles/GlesTestSupport.h"
#endif

namespace home_test {

// The tutorial groups the home screen starts.
constexpr int FIRST_TUTORIAL = 1, ARENA_TUTORIAL = 9;

// The offers a screen opens by itself on entering (the packs' popups, the
// turntable) marked as shown, so the screen alone is on top. The packs are
// asked for first: a pack that starts its offer clears its shown mark.
inline void markEnteringOffersSeen() {
    GiftpackController* packs = GiftpackController::getInstance();
    packs->isPackAvailable(GiftpackController::PACK_BOW);
    packs->isPackAvailable(GiftpackController::PACK_CRYSTAL);
    packs->setBowpackPopup(true);
    packs->setOtherpackPopup(true);
    BattleController::getInstance()->setTurntablePopup(false);
}

// The shop's discount as the server's last answer left it: its window (in
// seconds of the server's clock), the extra per cent and the poster.
inline void setDiscount(int start, int end, int extra, const char* image) {
    Preferences* settings = Preferences::sharedPreferences();
    settings->setIntForKey(CommonServerService::KEY_DISCOUNT_START, start);
    settings->setIntForKey(CommonServerService::KEY_DISCOUNT_END, end);
    settings->setIntForKey(CommonServerService::KEY_DISCOUNT_EXTRA, extra);
    settings->setStringForKey(CommonServerService::KEY_DISCOUNT_IMAGE, image);
    CommonServerService::getInstance()->loadDiscountInfo();
}

class HomeTest : public model_test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        makeApp(eng::Size(1024.f, 614.f));
    }
    void makeApp(const eng::Size& frame, const eng::Size& design = eng::Size(1024.f, 614.f)) {
        app = std::make_unique<eng::testkit::HeadlessApp>(frame, design);
        ASSERT_TRUE(battle_stage::useShippedContent());
        battle_stage::newPlayer();
        StringManager::getInstance()->init();
    }
    void TearDown() override {
        if (app) leaveScreen();
        app.reset();
        ModelTest::TearDown();
    }

    // The home screen at a stage, its tutorials seen unless asked for.
    MainScene* openHome(int stage = 2, bool tutorials = false) {
        doc()->setStageId(stage);
        if (!tutorials) {
            doc()->getNewbieSaver()->seeTutorial(FIRST_TUTORIAL);
            doc()->getNewbieSaver()->seeTutorial(ARENA_TUTORIAL);
        }
        SceneManager::getInstance()->slideToMainScene(SceneManager::TRANSITION_NONE);
        app->step(2);
        return dynamic_cast<MainScene*>(screens_test::shownLayer());
    }
    // An empty screen in place of the shown one, which is let go.
    void leaveScreen() {
        SceneManager::getInstance()->runWithScene(eng::Layer::create(), SceneManager::TRANSITION_NONE);
        app->step(2);
    }
    // Runs frames until the slide into the next screen is over.
    void settle() { app->step(20); }

    // A drag by dx from `from`, in steps no longer than 15.
    void drag(const eng::Vec2& from, float dx) {
        app->touchDown(0, from);
        const int steps = std::max(1, int(std::fabs(dx) / 15.f) + 1);
        for (int i = 1; i <= steps; ++i) app->touchMove(0, eng::Vec2(from.x + dx * float(i) / float(steps), from.y));
        app->touchUp(0, eng::Vec2(from.x + dx, from.y));
    }

    // The middle of the part of a building's area that is on screen.
    static eng::Vec2 onScreen(MainScene* home, int building) {
        const eng::Rect r = home->getHitRect(building);
        const float x0 = std::max(r.getMinX(), 1.f), x1 = std::min(r.getMaxX(), 1023.f);
        return eng::Vec2((x0 + x1) / 2.f, r.getMidY());
    }
    // A node's centre in world space.
    static eng::Vec2 centreOf(eng::Node* node) {
        const eng::Size s = node->getContentSize();
        return node->convertToWorldSpace(eng::Vec2(s.width / 2.f, s.height / 2.f));
    }

    std::unique_ptr<eng::testkit::HeadlessApp> app;
};

#if VIGILOR_WITH_GLES
// The same screens drawn off-screen at the design size, for their goldens.
class HomeGoldenTest : public HomeTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        eng::gles::EglOffscreenContext::preferSoftwareRendering();
        makeApp(eng::Size(1024.f, 614.f));
        ASSERT_TRUE(surface.create(1024, 614)) << "no surfaceless EGL context";
        eng::Director::getInstance()->setRenderer(&surface.renderer());
    }
    void TearDown() override {
        if (app) leaveScreen();
        eng::Director::getInstance()->setRenderer(nullptr);
        app.reset();
        surface.destroy();
        ModelTest::TearDown();
    }
    eng::gles::OffscreenSurface surface;
};
#endif

}  // namespace home_test

// Golden frames of the cover screen loading (the bar full, the data not yet
// there) and ready (its three buttons), and of the settings and rate popups
// over it, at half the design size on the shipped content.
#if VIGILOR_WITH_GLES
#include <memory>
#include <string>

#include "Classes/Model/ModelFixture.h"
#include "common/SceneManager.h"
#include "common/StringManager.h"
#include "controllers/GameController.h"
#include "engine/gles/GlesTestSupport.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/ui/Menu.h"
#include "scenes/CoverScene.h"
#include "services/CommonServerService.h"
#include "support/BattleStage.h"
#include "support/ShippedGolden.h"
#include "support/MesaLeakSuppressions.h"
#include "ui/RatePopup.h"
#include "ui/SettingPopup.h"

namespace {

class CoverGolden : public shipped_golden::ShippedGoldenTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        open(512, 307);
        GameController::getInstance()->resetForTests();
        eng::ParticleSystem::resetSeeds();
    }
    void detached() override { GameController::getInstance()->resetForTests(); }
    // The cover screen, ready (as on a later visit of the run) or loading.
    CoverScene* openCover(bool ready) {
        if (ready) GameController::getInstance()->setCacheLoaded();
        CoverScene* cover = CoverScene::create();
        SceneManager::getInstance()->runWithScene(cover, SceneManager::TRANSITION_NONE);
        app->step(30);
        return cover;
    }

};

TEST_F(CoverGolden, LoadingWaitsForTheDataWithAFullBar) {
    CoverScene* cover = openCover(false);
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(cover->getProgressBackground()->isVisible());
    ASSERT_FALSE(cover->getMenu()->isVisible());
    eng::gles::test::expectGoldenFrame(surface, "cover_loading");
}

TEST_F(CoverGolden, ReadyShowsItsThreeButtons) {
    CoverScene* cover = openCover(true);
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(cover->getMenu()->isVisible());
    eng::gles::test::expectGoldenFrame(surface, "cover_ready");
}

TEST_F(CoverGolden, SettingPopup) {
    ASSERT_NE(openCover(true), nullptr);
    SceneManager::getInstance()->addPopup(SettingPopup::create(), false);
    app->step(20);
    eng::gles::test::expectGoldenFrame(surface, "popup_setting");
}

TEST_F(CoverGolden, RatePopupWithItsReward) {
    ASSERT_NE(openCover(true), nullptr);
    CommonServerService::getInstance()->responseServerTime(
        0, R"({"time":1700000000,"rate":{"show":true,"reward":30}})");
    ASSERT_EQ(CommonServerService::getInstance()->getRateReward(), 30);
    SceneManager::getInstance()->addPopup(RatePopup::create(), false);
    app->step(20);
    eng::gles::test::expectGoldenFrame(surface, "popup_rate");
}

}  // namespace
#endif

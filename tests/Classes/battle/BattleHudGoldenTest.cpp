// A battle frame drawn as the game draws it, at half the design size: the
// heads-up display over stage 2, the pause panel shown and the resistance
// hint on top. Catches a layout or picture change in any of the three.
#if VIGILOR_WITH_GLES
#include <memory>

#include "Classes/Model/ModelFixture.h"
#include "battle/PausePanel.h"
#include "battle/ResistPopup.h"
#include "common/RecycleManager.h"
#include "common/StringManager.h"
#include "engine/gles/GlesTestSupport.h"
#include "support/BattleStage.h"
#include "support/MesaLeakSuppressions.h"

namespace {

class BattleHudGolden : public model_test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        eng::gles::EglOffscreenContext::preferSoftwareRendering();
        app = std::make_unique<eng::testkit::HeadlessApp>(eng::Size(512.f, 307.f), eng::Size(1024.f, 614.f));
        ASSERT_TRUE(surface.create(512, 307)) << "no surfaceless EGL context";
        eng::Director::getInstance()->setRenderer(&surface.renderer());
        ASSERT_TRUE(battle_stage::useShippedContent());
        battle_stage::newPlayer();
        StringManager::getInstance()->init();  // the hint's explanations
        RecycleManager::getInstance()->releaseRecycle();
    }
    void TearDown() override {
        if (app) battle_stage::leaveBattle(*app);
        MonsterCenter::getInstance()->clear();
        eng::Director::getInstance()->setRenderer(nullptr);
        app.reset();
        surface.destroy();
        ModelTest::TearDown();
    }

    std::unique_ptr<eng::testkit::HeadlessApp> app;
    eng::gles::OffscreenSurface surface;
};

TEST_F(BattleHudGolden, DisplayPausePanelAndResistHint) {
    MainGameScene* scene = battle_stage::startStage(*app, 2, 3000, nullptr, 0, true);
    ASSERT_NE(scene, nullptr);
    ResistPopup* popup = nullptr;
    for (int i = 0; i < 300 && !popup; ++i) {
        app->step();
        for (eng::Node* child : eng::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* p = dynamic_cast<ResistPopup*>(child)) popup = p;
    }
    ASSERT_NE(popup, nullptr) << "the hint did not open";
    // The panel under the hint, as when the player pauses with it open.
    scene->getPausePanel()->setVisible(true);
    app->step(30);
    eng::gles::test::expectGoldenFrame(surface, "battle_hud");
}

}  // namespace
#endif

// Golden frames of the menus' shared widgets over the shipped game, drawn by
// the GL renderer: the widget gallery (every widget in its main states) and
// each purchase and reward popup over a plain screen. They catch a picture
// cut or placed wrongly, a text that does not show and a colour gone wrong.
#if VIGILOR_WITH_GLES
#include <memory>
#include <string>

#include "Classes/Model/ModelFixture.h"
#include "Model/GameDocument.h"
#include "Shader/ShaderProgramManager.h"
#include "WidgetGallery.h"
#include "common/SceneManager.h"
#include "common/StringManager.h"
#include "controllers/UserDataManager.h"
#include "engine/gles/GlesTestSupport.h"
#include "engine/scene/Layer.h"
#include "support/BattleStage.h"
#include "support/MesaLeakSuppressions.h"
#include "ui/PurchasePopups.h"
#include "ui/RewardPopups.h"

namespace {

constexpr int OPEN_FRAMES = 20;

class WidgetsGolden : public model_test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        eng::gles::EglOffscreenContext::preferSoftwareRendering();
        app = std::make_unique<eng::testkit::HeadlessApp>(eng::Size(1024.f, 614.f), eng::Size(1024.f, 614.f));
        ASSERT_TRUE(surface.create(1024, 614)) << "no surfaceless EGL context";
        eng::Director::getInstance()->setRenderer(&surface.renderer());
        ASSERT_TRUE(battle_stage::useShippedContent());
        battle_stage::newPlayer();
        StringManager::getInstance()->init();
        UserDataManager* user = UserDataManager::getInstance();
        user->updateCrystal(60 - GameDocument::getInstance()->getCrystal(), 0);
        user->updateMaterial(3101, 5, 0);
        user->updateMaterial(3103, 3, 0);
        user->unlockSoul(11);
        screen = eng::Layer::create();
        SceneManager::getInstance()->runWithScene(screen, SceneManager::TRANSITION_NONE);
        app->step();
        // The grey and pressed looks need the game's programs, linked by the
        // renderer in use (it is after its first frame).
        ShaderProgramManager::getInstance()->link();
    }
    void TearDown() override {
        SceneManager::getInstance()->runWithScene(eng::Layer::create(), SceneManager::TRANSITION_NONE);
        app->step(2);
        eng::Director::getInstance()->setRenderer(nullptr);
        ShaderProgramManager::getInstance()->resetForTests();
        app.reset();
        surface.destroy();
        ModelTest::TearDown();
    }
    void expectPopup(eng::Node* popup, bool top, const std::string& name) {
        ASSERT_NE(popup, nullptr);
        SceneManager::getInstance()->addPopup(popup, top);
        app->step(OPEN_FRAMES);
        eng::gles::test::expectGoldenFrame(surface, name);
    }

    std::unique_ptr<eng::testkit::HeadlessApp> app;
    eng::gles::OffscreenSurface surface;
    eng::Layer* screen = nullptr;
};

TEST_F(WidgetsGolden, Gallery) {
    screen->addChild(demo::createWidgetGallery());
    app->step(30);
    eng::gles::test::expectGoldenFrame(surface, "widgets_gallery");
}

TEST_F(WidgetsGolden, MaterialBuyPopup) {
    expectPopup(MaterialBuyPopup::create(3103, 3, 10), true, "popup_material_buy");
}

TEST_F(WidgetsGolden, VariousMaterialBuyPopupShortOfCrystals) {
    int ids[] = {3101, 3103, 3202};
    int needs[] = {8, 12, 4};
    expectPopup(VariousMaterialBuyPopup::create(ids, needs, 3), true, "popup_various_material_buy");
}

TEST_F(WidgetsGolden, CoinNotEnoughPopup) { expectPopup(CoinNotEnoughPopup::create(1), false, "popup_coin_not_enough"); }

TEST_F(WidgetsGolden, LevelupPopupOfStamina) {
    LevelupPopup* popup = LevelupPopup::create(11, 1);
    ASSERT_NE(popup, nullptr);
    popup->setPosition(512.f, 307.f);
    screen->addChild(popup);
    app->step(OPEN_FRAMES);
    eng::gles::test::expectGoldenFrame(surface, "popup_levelup");
}

TEST_F(WidgetsGolden, ItemShowPopup) { expectPopup(ItemShowPopup::create(3202, 6), false, "popup_item_show"); }

TEST_F(WidgetsGolden, UnlockPopupOfABow) { expectPopup(UnlockPopup::create(12), false, "popup_unlock"); }

}  // namespace
#endif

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
#include "support/ShippedGolden.h"
#include "support/MesaLeakSuppressions.h"
#include "ui/PurchasePopups.h"
#include "ui/RewardPopups.h"

namespace {

constexpr int OPEN_FRAMES = 20;

class WidgetsGolden : public shipped_golden::ShippedGoldenTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        open(1024, 614);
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
    void detached() override { ShaderProgramManager::getInstance()->resetForTests(); }
    void expectPopup(eng::Node* popup, bool top, const std::string& name) {
        ASSERT_NE(popup, nullptr);
        SceneManager::getInstance()->addPopup(popup, top);
        app->step(OPEN_FRAMES);
        eng::gles::test::expectGoldenFrame(surface, name);
    }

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

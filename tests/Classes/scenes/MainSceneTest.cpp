// The home screen driven by touch on the shipped game: the landscape's drag
// with its parallax and edges, taps against drags, each building's road, the
// first stage's gate, the back key and the tutorials it starts.
#include "scenes/MainScene.h"

#include <cmath>
#include <typeinfo>

#include "Classes/scenes/HomeFixture.h"
#include "Base/LabelEx.h"
#include "Model/PlayerModel.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "ui/PlayerInfoBar.h"
#include "ui/ThewBar2.h"
#include "Model/PlayerThewSaver.h"
#include "battle/LoadingScene.h"
#include "engine/armature/Armature.h"
#include "scenes/BattleScene.h"
#include "scenes/CoverScene.h"
#include "scenes/HonorScene.h"
#include "ui/ArcheryDialog.h"
#include "ui/DailyQuestDialog.h"
#include "ui/SettingPopup.h"
#include "ui/ShopDialog.h"
#include "ui/ThewPopup.h"
#include "ui/TutorialDialog.h"

namespace {

using home_test::HomeTest;

PlayerThewSaver* thews() {
    return GameDocument::getInstance()->getPlayerSaver()->getThewSaver();
}

template <class T>
T* popupOf(eng::Scene* scene) {
    for (eng::Node* child : scene->getChildren())
        if (auto* popup = dynamic_cast<T*>(child)) return popup;
    return nullptr;
}

TEST_F(HomeTest, OpensCentredWithEveryPartInPlace) {
    MainScene* home = openHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getShownOffset(), 0.f);
    for (int i = 0; i < MainScene::LAYERS; ++i) {
        EXPECT_FLOAT_EQ(home->getLayer(i)->getPositionX(), 512.f) << "layer " << i;
        EXPECT_EQ(home->getLayer(i)->getLocalZOrder(), i);
    }
    for (int b = 0; b < MainScene::BUILDINGS; ++b) {
        EXPECT_NE(home->getHighlight(b), nullptr) << b;
        EXPECT_FALSE(home->getHighlight(b)->isVisible()) << b;
        ASSERT_NE(home->getNameLabel(b), nullptr) << b;
        EXPECT_NE(home->getBuildingArmature(b), nullptr) << b;
    }
    EXPECT_EQ(home->getNameLabel(MainScene::STAGE_GATE)->getString(), "Stage.2");
    EXPECT_EQ(home->getNameLabel(MainScene::SHOP)->getString(), "Shop");
    // No finished quest: no mark, no billboard effect.
    EXPECT_EQ(home->getQuestMark(), nullptr);
    EXPECT_FALSE(home->getBuildingArmature(MainScene::BILLBOARD)->isVisible());
    // The bars: the panel at the top left, the stamina bar beside the coin
    // bar's place at the top right.
    const eng::Rect info = home->getPlayerInfoBar()->getBoundingBox();
    EXPECT_FLOAT_EQ(info.getMinX(), 0.f);
    EXPECT_FLOAT_EQ(info.getMaxY(), 614.f);
    const eng::Rect assets = home->getAssetBar()->getBoundingBox();
    EXPECT_FLOAT_EQ(assets.getMaxX(), 1024.f - 15.f);
    EXPECT_FLOAT_EQ(assets.getMaxY(), 614.f - 15.f);
    EXPECT_FLOAT_EQ(home->getThewBar()->getBoundingBox().getMaxX(), assets.getMinX() - 10.f);
    EXPECT_EQ(home->getThewBar()->getLocalZOrder(), MainScene::Z_BARS);
    EXPECT_EQ(home->getGiftpackPanel()->getLocalZOrder(), MainScene::Z_GIFTPACK);
}

TEST_F(HomeTest, AFinishedQuestShowsItsMarkAndTheBillboardEffect) {
    doc()->setQuestFinish(true);
    MainScene* home = openHome();
    ASSERT_NE(home->getQuestMark(), nullptr);
    EXPECT_TRUE(home->getBuildingArmature(MainScene::BILLBOARD)->isVisible());
}

// The layers move at their own rates and stop at the landscape's edges; the
// stored offset keeps what went beyond, so dragging back first undoes it.
TEST_F(HomeTest, ADragIsClampedAtBothEdgesWithEachLayerAtItsRate) {
    MainScene* home = openHome();
    const float excess = home->getLayer(0)->getContentSize().width - 1024.f;
    ASSERT_GT(excess, 0.f);
    auto expectLayersAt = [&](float offset) {
        EXPECT_FLOAT_EQ(home->getShownOffset(), offset);
        for (int i = 0; i < MainScene::LAYERS; ++i)
            EXPECT_NEAR(home->getLayer(i)->getPositionX(), 512.f + offset * MainScene::PARALLAX[i], 1e-3f)
                << "layer " << i;
    };

    drag(eng::Vec2(300.f, 100.f), 100.f);
    expectLayersAt(100.f);
    drag(eng::Vec2(100.f, 100.f), 800.f);  // beyond the left edge of the landscape
    expectLayersAt(excess / 2.f);
    EXPECT_FLOAT_EQ(home->getStoredOffset(), 900.f);
    // Back by less than the excess: the picture stays at the edge.
    drag(eng::Vec2(600.f, 100.f), -400.f);
    expectLayersAt(excess / 2.f);
    drag(eng::Vec2(900.f, 100.f), -800.f);
    expectLayersAt(-300.f);
    drag(eng::Vec2(900.f, 100.f), -800.f);
    expectLayersAt(-excess / 2.f);
    // While a finger drags, a second one is refused and moves nothing.
    app->touchDown(0, eng::Vec2(500.f, 100.f));
    app->touchMove(0, eng::Vec2(520.f, 100.f));
    app->touchDown(1, eng::Vec2(200.f, 100.f));
    app->touchMove(1, eng::Vec2(900.f, 100.f));
    app->touchUp(1, eng::Vec2(900.f, 100.f));
    app->touchUp(0, eng::Vec2(520.f, 100.f));
    EXPECT_FLOAT_EQ(home->getStoredOffset(), 900.f - 400.f - 800.f - 800.f + 20.f);
}

TEST_F(HomeTest, AWindowAsWideAsTheLandscapeCannotBeDragged) {
    app.reset();
    makeApp(eng::Size(1800.f, 614.f), eng::Size(1800.f, 614.f));
    MainScene* home = openHome();
    ASSERT_NE(home, nullptr);
    drag(eng::Vec2(300.f, 100.f), 400.f);
    EXPECT_EQ(home->getShownOffset(), 0.f);
}

// Each building's tap opens its screen; a drag longer than the tap distance
// that ends on the building where it began opens nothing.
TEST_F(HomeTest, ATapOnEachBuildingOpensItsScreenAndADragDoesNot) {
    struct Case {
        int building;
        const std::type_info& screen;
    };
    const Case cases[] = {{MainScene::BILLBOARD, typeid(DailyQuestDialog)},
                          {MainScene::HONOR, typeid(HonorScene)},
                          {MainScene::SHOP, typeid(ShopDialog)},
                          {MainScene::ARENA, typeid(BattleScene)},
                          {MainScene::STAGE_GATE, typeid(ArcheryDialog)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.building);
        MainScene* home = openHome();
        ASSERT_NE(home, nullptr);
        const eng::Vec2 at = onScreen(home, c.building);
        ASSERT_EQ(home->getSelectItem(at), c.building);

        // Down on the building: its highlight shows until the touch ends.
        app->touchDown(0, at);
        EXPECT_TRUE(home->getHighlight(c.building)->isVisible());
        app->touchMove(0, at + eng::Vec2(MainScene::TAP_DISTANCE + 1.f, 0.f));
        app->touchMove(0, at);
        app->touchUp(0, at);
        EXPECT_FALSE(home->getHighlight(c.building)->isVisible());
        EXPECT_EQ(screens_test::shownLayer(), home) << "a drag opened the building";

        // A short drag of exactly the tap distance still is a tap.
        app->touchDown(0, at);
        app->touchMove(0, at + eng::Vec2(MainScene::TAP_DISTANCE, 0.f));
        app->touchUp(0, at + eng::Vec2(MainScene::TAP_DISTANCE, 0.f));
        settle();
        eng::Node* shown = screens_test::shownLayer();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(typeid(*shown), c.screen);
    }
}

TEST_F(HomeTest, ATouchFromOneBuildingToAnotherOpensNeither) {
    MainScene* home = openHome();
    const eng::Vec2 from = onScreen(home, MainScene::STAGE_GATE), to = onScreen(home, MainScene::ARENA);
    app->touchDown(0, from);
    app->touchUp(0, to);
    settle();
    EXPECT_EQ(screens_test::shownLayer(), home);
}

TEST_F(HomeTest, TheFirstStageGateSpendsOneStaminaAndGoesToTheBattlesLoading) {
    MainScene* home = openHome(1);
    const int before = thews()->getCount(0);
    ASSERT_GT(before, 0);
    app->tap(onScreen(home, MainScene::STAGE_GATE));
    EXPECT_EQ(thews()->getCount(0), before - 1);
    // Saved at once.
    EXPECT_EQ(savedFile()["data"]["info"]["thews"]["0"]["count"], before - 1);
    EXPECT_NE(dynamic_cast<LoadingScene*>(screens_test::shownLayer()), nullptr);
    EXPECT_EQ(BattleModel::getInstance()->getStageId(false), 1);
}

TEST_F(HomeTest, TheFirstStageGateWithoutStaminaOpensTheStaminaPopupAndStays) {
    MainScene* home = openHome(1);
    while (PlayerModel::getInstance()->costThew(0, 1, false)) {}
    app->tap(onScreen(home, MainScene::STAGE_GATE));
    app->step(screens_test::OPEN_FRAMES);
    EXPECT_EQ(screens_test::shownLayer(), home);
    ThewPopup* popup = popupOf<ThewPopup>(screens_test::shownScene());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getKind(), 0);
}

TEST_F(HomeTest, TheBackKeyClosesAPopupFirstThenGoesToTheCoverOnce) {
    MainScene* home = openHome();
    eng::Scene* scene = screens_test::shownScene();
    SceneManager::getInstance()->addPopup(ThewPopup::create(0), false);
    app->step(screens_test::OPEN_FRAMES);
    ASSERT_NE(popupOf<ThewPopup>(scene), nullptr);
    app->keyRelease(eng::KeyCode::KEY_BACK);
    app->step(screens_test::CLOSE_FRAMES);
    EXPECT_EQ(popupOf<ThewPopup>(scene), nullptr);
    EXPECT_EQ(screens_test::shownLayer(), home);

    app->keyRelease(eng::KeyCode::KEY_BACK);
    app->keyRelease(eng::KeyCode::KEY_BACK);
    settle();
    EXPECT_NE(dynamic_cast<CoverScene*>(screens_test::shownLayer()), nullptr);
}

// Opening the screen with its stamina popup and closing it leaves the
// texture cache, the dispatcher's listeners and the running scene as they
// were.
TEST_F(HomeTest, OpeningAndClosingLeavesNothingBehind) {
    leaveScreen();
    const screens_test::HeldCounts before;
    for (int round = 0; round < 2; ++round) {
        MainScene* home = openHome();
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(PlayerModel::getInstance()->costThew(0, 1, false));
        app->tap(centreOf(home->getThewBar()->getAddButton(0)));
        app->step(screens_test::OPEN_FRAMES);
        ASSERT_NE(popupOf<ThewPopup>(screens_test::shownScene()), nullptr);
        PlayerModel::getInstance()->fullThew(0);
        leaveScreen();
        EXPECT_TRUE(screens_test::nothingLeftBehind(before)) << "round " << round;
        EXPECT_EQ(screens_test::shownLayer()->getChildrenCount(), 0u);
    }
}

TEST_F(HomeTest, TheSettingsButtonOpensTheSettingsPopup) {
    MainScene* home = openHome();
    app->tap(centreOf(home->getSettingButton()));
    app->step(screens_test::OPEN_FRAMES);
    EXPECT_NE(popupOf<SettingPopup>(screens_test::shownScene()), nullptr);
    EXPECT_EQ(screens_test::shownLayer(), home);
}

TEST_F(HomeTest, TheTutorialsStartAtTheirStages) {
    struct Case {
        int stage, group;
    };
    for (const Case c : {Case{1, home_test::FIRST_TUTORIAL}, Case{6, home_test::ARENA_TUTORIAL}, Case{2, 0}}) {
        SCOPED_TRACE(c.stage);
        openHome(c.stage, true);
        app->stepSeconds(0.4f);
        EXPECT_EQ(SceneManager::getInstance()->getTutorialDlg(), nullptr) << "before its delay";
        app->stepSeconds(0.3f);
        TutorialDialog* dialog = SceneManager::getInstance()->getTutorialDlg();
        if (c.group == 0) {
            EXPECT_EQ(dialog, nullptr);
        } else {
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->getGroupId(), c.group);
        }
    }
}

}  // namespace

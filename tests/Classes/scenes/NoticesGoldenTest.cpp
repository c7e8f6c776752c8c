// Golden frames of the small popups over the screens that open them: the
// message box with one button and with two, the toast, the waiting box, the
// cup information over the battle-mode screen, and the versus match popup
// over the archery dialog, waiting and failed, asking the stand-in server on
// 127.0.0.1. They catch a text off its frame or not shown, a nine-slice cut
// at the wrong size and a button overlapping another.
#if VIGILOR_WITH_GLES
#include "Base/LabelEx.h"
#include "Model/BattleModel.h"
#include "battle/LoadingScene.h"
#include "Classes/scenes/VersusFixture.h"
#include "Shader/ShaderProgramManager.h"
#include "battle/RandomManager.h"
#include "common/TextDefine.h"
#include "engine/gles/GlesTestSupport.h"
#include "scenes/BattleScene.h"
#include "sprite/monster/MonsterCenter.h"
#include "ui/ArcheryDialog.h"
#include "ui/BattleInfoPopup.h"
#include "ui/BattleMatchPopup.h"
#include "ui/DailyQuestDialog.h"
#include "ui/LoadingPopup.h"

namespace {

constexpr const char* MATCH_PATH = "/commonserver/service/matchbattle.php";

class NoticesGolden : public versus_test::VersusTest {
protected:
    void SetUp() override {
        eng::gles::EglOffscreenContext::preferSoftwareRendering();
        VersusTest::SetUp();
        ASSERT_TRUE(surface.create(1024, 614)) << "no surfaceless EGL context";
        eng::Director::getInstance()->setRenderer(&surface.renderer());
        // The game's programs, for the grey of locked parts below the popups.
        ShaderProgramManager::getInstance()->resetForTests();
        ShaderProgramManager::getInstance()->link();
    }
    void TearDown() override {
        if (app) SceneManager::getInstance()->runWithScene(eng::Layer::create(), SceneManager::TRANSITION_NONE);
        if (app) app->step(2);
        eng::Director::getInstance()->setRenderer(nullptr);
        VersusTest::TearDown();
        MonsterCenter::getInstance()->clear();
        ShaderProgramManager::getInstance()->resetForTests();
        surface.destroy();
    }
    static std::string text(int id) { return StringManager::getInstance()->getString(id); }

    // The archery dialog as a battle-mode row's fight button leaves it, with
    // the match popup the fight opens over it.
    BattleMatchPopup* matchOverArchery() {
        doc()->setStageId(15);
        for (const auto& [id, record] : doc()->getEquips()) doc()->getNewbieSaver()->setEquipUnlockStatus(id, 1);
        home_test::markEnteringOffersSeen();
        SceneManager::getInstance()->slideToEquipScene(1, 15, SceneManager::TRANSITION_NONE);
        app->step(2);
        if (!dynamic_cast<ArcheryDialog*>(screens_test::shownLayer())) return nullptr;
        BattleMatchPopup* popup = BattleMatchPopup::create();
        if (popup) SceneManager::getInstance()->addPopup(popup, false);
        return popup;
    }

    eng::gles::OffscreenSurface surface;
};

TEST_F(NoticesGolden, TheMessageBoxWithOneButtonOverTheHomeScreen) {
    home_test::markEnteringOffersSeen();
    ASSERT_NE(openHome(), nullptr);
    SceneManager::getInstance()->showMessageBox(text(TextDefine::CONNECTION_FAILED), 0, nullptr);
    app->stepSeconds(0.5f);
    eng::gles::test::expectGoldenFrame(surface, "popup_message_ok");
}

TEST_F(NoticesGolden, TheMessageBoxWithTwoButtonsOverTheDailyQuests) {
    // The same quests are drawn on every run.
    RandomManager::getGameRandom().setSeed(7);
    SceneManager::getInstance()->runWithScene(DailyQuestDialog::create(), SceneManager::TRANSITION_NONE);
    app->step(2);
    SceneManager::getInstance()->showMessageBox(text(TextDefine::QUEST_REFRESH), 2, nullptr);
    app->stepSeconds(0.5f);
    eng::gles::test::expectGoldenFrame(surface, "popup_message_ok_cancel");
}

TEST_F(NoticesGolden, TheToastOverTheHomeScreen) {
    home_test::markEnteringOffersSeen();
    ASSERT_NE(openHome(), nullptr);
    SceneManager::getInstance()->showToarstView(text(TextDefine::EQUIP_LEVEL_ALREALY_MAX));
    app->stepSeconds(0.5f);
    eng::gles::test::expectGoldenFrame(surface, "toast");
}

TEST_F(NoticesGolden, TheWaitingBoxOverTheHomeScreen) {
    home_test::markEnteringOffersSeen();
    ASSERT_NE(openHome(), nullptr);
    SceneManager::getInstance()->addPopup(LoadingPopup::create(), false);
    app->stepSeconds(0.5f);
    eng::gles::test::expectGoldenFrame(surface, "popup_loading");
}

TEST_F(NoticesGolden, TheCupInfoOverTheBattleModeScreen) {
    doc()->setStageId(15);
    SceneManager::getInstance()->runWithScene(BattleScene::create(), SceneManager::TRANSITION_NONE);
    app->step(2);
    SceneManager::getInstance()->addPopup(BattleInfoPopup::create(), false);
    app->stepSeconds(0.5f);
    eng::gles::test::expectGoldenFrame(surface, "popup_cup_info");
}

// The server holds the request: the text has gained two dots after a second.
TEST_F(NoticesGolden, TheMatchPopupWaiting) {
    server->setFault(MATCH_PATH, standin::Fault::Silent);
    BattleMatchPopup* popup = matchOverArchery();
    ASSERT_NE(popup, nullptr);
    app->stepSeconds(1.1f);
    ASSERT_EQ(popup->getText()->getString(), text(TextDefine::AUTO_MATCHING) + "..");
    eng::gles::test::expectGoldenFrame(surface, "match_waiting");
    server->setFault(MATCH_PATH, standin::Fault::None);
}

// No opponent's record on the server: the match fails and says so.
TEST_F(NoticesGolden, TheMatchPopupFailed) {
    BattleMatchPopup* popup = matchOverArchery();
    ASSERT_NE(popup, nullptr);
    popup->retain();
    const bool failed = pumpUntil([&] { return popup->isFailed(); });
    app->stepSeconds(0.5f);
    popup->release();
    ASSERT_TRUE(failed);
    eng::gles::test::expectGoldenFrame(surface, "match_failed");
}

// The battle's loading screen part way through its list, then the battle.
TEST_F(NoticesGolden, TheBattleLoadingScreen) {
    BattleModel::getInstance()->initBattleInfo(2, 0, 1);
    SceneManager::getInstance()->slideToLoadingScene(SceneManager::TRANSITION_NONE);
    app->step(5);
    ASSERT_NE(dynamic_cast<LoadingScene*>(SceneManager::getInstance()->getCurrentLayer()), nullptr);
    eng::gles::test::expectGoldenFrame(surface, "battle_loading");
    EXPECT_TRUE(pumpUntil([] { return battle_stage::battle() != nullptr; }));
}

}  // namespace
#endif

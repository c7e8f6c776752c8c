// The versus waiting popup on the shipped content: the counting text, the
// loading screen no sooner than 2 s after opening, the failure that gives
// the battle stamina back once and closes at a touch, and the close while
// matching (the back key of the screen below) that gives it back once with
// a later result changing nothing.
#include <gtest/gtest.h>

#include "Base/LabelEx.h"
#include "Model/GameDocument.h"
#include "Model/PlayerThewSaver.h"
#include "battle/LoadingScene.h"
#include "common/Constants.h"
#include "common/SceneManager.h"
#include "common/StringManager.h"
#include "common/TextDefine.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "net/ServerConstants.h"
#include "support/FullBacklogPort.h"
#include "utils/Preferences.h"
#include "support/BattleTest.h"
#include "ui/BattleInfoPopup.h"
#include "ui/BattleMatchPopup.h"
#include "common/ResourceManager.h"
#include "common/TexturesConst.h"
#include "engine/sprite/Sprite.h"

namespace {

class BattleMatchPopupTest : public battle_stage::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The match request goes to a local port that never answers: the
        // results come from the test.
        Preferences::sharedPreferences()->setStringForKey(
            ServerConstants::SETTING_COMMON_SERVER, "http://127.0.0.1:" + std::to_string(silent.port()) + "/commonserver/service/");
        SceneManager::getInstance()->runWithScene(eng::Layer::create(), SceneManager::TRANSITION_NONE);
        app.step();
        thews()->setCount(1, thews()->getMaxCount(1) - 1);  // as the fight button left it
    }
    static PlayerThewSaver* thews() { return GameDocument::getInstance()->getPlayerSaver()->getThewSaver(); }
    static int battleThew() { return thews()->getCount(1); }
    BattleMatchPopup* open() {
        popup = BattleMatchPopup::create();
        if (!popup) return nullptr;
        popup->retain();
        SceneManager::getInstance()->addPopup(popup, false);
        app.step();
        return popup;
    }
    void TearDown() override {
        if (popup) popup->release();
        Preferences::sharedPreferences()->setStringForKey(ServerConstants::SETTING_COMMON_SERVER, "");
        BattleTest::TearDown();
    }
    static void send(const char* event) { eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event); }
    static bool loading() { return dynamic_cast<LoadingScene*>(SceneManager::getInstance()->getCurrentLayer()) != nullptr; }
    static std::string text(int id) { return StringManager::getInstance()->getString(id); }

    eng::testkit::FullBacklogPort silent;
    BattleMatchPopup* popup = nullptr;
};

TEST_F(BattleMatchPopupTest, TheTextCountsDotsEveryHalfSecondAndASuccessWaitsForTwoSeconds) {
    ASSERT_NE(open(), nullptr);
    EXPECT_NE(popup->getMonster(), nullptr);
    const std::string base = text(TextDefine::AUTO_MATCHING);
    for (const char* dots : {".", "..", "...", ""}) {
        app.stepSeconds(0.5f);
        EXPECT_EQ(popup->getText()->getString(), base + dots);
    }
    // A success at 2.0 s moves on at once; see the early case below.
    send(Constants::EVENT_BATTLE_MATCH_SUCCESS);
    EXPECT_TRUE(popup->isLoadingStarted());
    app.step(2);
    EXPECT_TRUE(loading());
    EXPECT_EQ(battleThew(), thews()->getMaxCount(1) - 1) << "a success gave the stamina back";
}

TEST_F(BattleMatchPopupTest, AnEarlySuccessStartsTheLoadingAtTwoSeconds) {
    ASSERT_NE(open(), nullptr);
    app.stepSeconds(0.3f);
    send(Constants::EVENT_BATTLE_MATCH_SUCCESS);
    app.stepSeconds(1.55f);
    EXPECT_FALSE(popup->isLoadingStarted());
    app.stepSeconds(0.2f);
    EXPECT_TRUE(popup->isLoadingStarted());
    EXPECT_EQ(battleThew(), thews()->getMaxCount(1) - 1);
}

TEST_F(BattleMatchPopupTest, AFailureGivesTheStaminaBackOnceAndClosesAtATouch) {
    ASSERT_NE(open(), nullptr);
    app.tap(eng::Vec2(512.f, 307.f));
    EXPECT_NE(popup->getParent(), nullptr) << "a touch closed it while matching";
    send(Constants::EVENT_BATTLE_MATCH_FAILED);
    EXPECT_EQ(battleThew(), thews()->getMaxCount(1));
    EXPECT_EQ(popup->getText()->getString(), text(TextDefine::CONNECTION_FAILED));
    app.stepSeconds(1.f);
    EXPECT_EQ(popup->getText()->getString(), text(TextDefine::CONNECTION_FAILED)) << "the dots came back";
    send(Constants::EVENT_BATTLE_MATCH_FAILED);
    send(Constants::EVENT_BATTLE_MATCH_SUCCESS);
    app.tap(eng::Vec2(512.f, 307.f));
    app.stepSeconds(1.f);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_FALSE(loading());
    EXPECT_EQ(battleThew(), thews()->getMaxCount(1)) << "given back more than once";

    // Never above the maximum.
    thews()->setCount(1, thews()->getMaxCount(1));
    popup->release();
    ASSERT_NE(open(), nullptr);
    send(Constants::EVENT_BATTLE_MATCH_FAILED);
    EXPECT_EQ(battleThew(), thews()->getMaxCount(1));
}

// The popup is a normal popup: the screen's back key closes it while it
// matches. The stamina comes back once; the result that arrives after the
// close (during its animation or later) starts no battle and gives nothing.
TEST_F(BattleMatchPopupTest, ClosingWhileMatchingGivesTheStaminaBackOnceAndALateResultChangesNothing) {
    for (const char* late : {Constants::EVENT_BATTLE_MATCH_SUCCESS, Constants::EVENT_BATTLE_MATCH_FAILED}) {
        thews()->setCount(1, thews()->getMaxCount(1) - 2);
        if (popup) popup->release();
        ASSERT_NE(open(), nullptr);
        ASSERT_TRUE(SceneManager::getInstance()->removeLastPopup());
        send(late);  // during the closing animation
        app.stepSeconds(1.f);
        EXPECT_EQ(popup->getParent(), nullptr);
        send(late);
        app.stepSeconds(2.5f);
        EXPECT_FALSE(loading()) << late;
        EXPECT_EQ(battleThew(), thews()->getMaxCount(1) - 1) << late;
    }
}

}  // namespace

namespace {

// The cup information: the picture in a frame of its size, closed by the
// dialog's close button and gone with its textures.
TEST_F(BattleMatchPopupTest, TheCupInfoShowsItsPictureAndClosesByItsButton) {
    BattleInfoPopup* info = BattleInfoPopup::create();
    ASSERT_NE(info, nullptr);
    info->retain();
    SceneManager::getInstance()->addPopup(info, false);
    app.stepSeconds(0.5f);
    EXPECT_EQ(info->getContentSize().width, BattleInfoPopup::WIDTH);
    EXPECT_EQ(info->getContentSize().height, BattleInfoPopup::HEIGHT);
    ASSERT_NE(info->getPicture(), nullptr);
    EXPECT_NEAR(info->getPicture()->getPositionY(), BattleInfoPopup::HEIGHT / 2 - 13.f, 0.5f);
    EXPECT_GT(ResourceManager::getInstance()->getTextureCount(TexturesConst::BATTLE_CUPINFO_BG), 0);
    info->onCloseCallback();
    app.stepSeconds(1.f);
    EXPECT_EQ(info->getParent(), nullptr);
    info->release();
    app.step();
    EXPECT_EQ(ResourceManager::getInstance()->getTextureCount(TexturesConst::BATTLE_CUPINFO_BG), 0);
}

}  // namespace

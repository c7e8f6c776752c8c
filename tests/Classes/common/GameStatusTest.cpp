/*
 * Runs GameStatus::init under headless windows of several sizes and compares the derived scales,
 * offsets and flags with a table. A second test checks the two scene slots, the battle mode flag,
 * and that pausing and resuming reach the Director. GameStatus is one shared instance, so values
 * set by one case or test stay until something overwrites them.
 */
#include <gtest/gtest.h>

#include "battle/MainGameScene.h"
#include "common/GameStatus.h"
#include "engine/scene/Director.h"
#include "engine/testkit/HeadlessApp.h"

namespace {

TEST(GameStatusTest, InitDerivesTheScalesFromTheWindow) {
    struct Case {
        float width, height;
        bool pad;
        float scaleX, scaleY, scale;
        bool iphone5;
        float layerOffY;
    };
    // The expected numbers follow from a 1024x614 design area. On a pad, 77 is taken off at the
    // top and at the bottom before the vertical scale is computed: 800 - 2 * 77 = 646, so scaleY
    // is 646 / 614, while 768 - 2 * 77 = 614 gives exactly 1. The common scale is the smaller of
    // the two.
    const std::vector<Case> cases = {
        {1024, 768, true, 1.f, 1.f, 1.f, false, 77.f},
        {1092, 614, false, 1092.f / 1024.f, 1.f, 1.f, true, 0.f},
        {1024, 614, false, 1.f, 1.f, 1.f, false, 0.f},
        // At least a pad's size on both sides counts as a pad.
        {1280, 800, true, 1.25f, 646.f / 614.f, 646.f / 614.f, true, 77.f},
        {480, 320, false, 480.f / 1024.f, 320.f / 614.f, 480.f / 1024.f, false, 0.f},
    };
    GameStatus* status = GameStatus::getInstance();
    for (const Case& c : cases) {
        eng::testkit::HeadlessApp app(eng::Size(c.width, c.height), eng::Size(c.width, c.height));
        // Both values are set to the opposite of what is expected after init, so the last two
        // checks prove a reset.
        status->setIsGameOn(true);
        status->setGameMode(GAME_MODE_BATTLE);
        status->init();
        const std::string at = std::to_string(int(c.width)) + "x" + std::to_string(int(c.height));
        EXPECT_EQ(status->getIsPad(), c.pad) << at;
        EXPECT_FLOAT_EQ(status->getScaleX(), c.scaleX) << at;
        EXPECT_FLOAT_EQ(status->getScaleY(), c.scaleY) << at;
        EXPECT_FLOAT_EQ(status->getScale(), c.scale) << at;
        EXPECT_EQ(status->isIphone5(), c.iphone5) << at;
        EXPECT_FLOAT_EQ(status->getLayerOffY(), c.layerOffY) << at;
        EXPECT_FLOAT_EQ(status->getLayerOffY4Pad(), 77.f) << at;
        EXPECT_FLOAT_EQ(status->getScaleX4IOS(), c.width / 1024.f) << at;
        EXPECT_FLOAT_EQ(status->getScaleY4IOS(), c.height / 614.f) << at;
        EXPECT_FLOAT_EQ(status->getScaledPosX(10.f), 10.f * c.scaleX) << at;
        EXPECT_FLOAT_EQ(status->getScaledY4IOS(10.f), 10.f * c.height / 614.f) << at;
        EXPECT_EQ(status->getWinSize4IOS(), eng::Size(1024.f, 614.f)) << at;
        EXPECT_EQ(status->getWinCenter4IOS(), eng::Vec2(512.f, 307.f)) << at;
        EXPECT_FALSE(status->getIsGameOn()) << at;
        EXPECT_FALSE(status->isBattleMode()) << at;
    }
}

TEST(GameStatusTest, SlotsAndFrameLoopPause) {
    eng::testkit::HeadlessApp app;
    GameStatus* status = GameStatus::getInstance();
    MainGameScene* own = MainGameScene::create(false);
    MainGameScene* replay = MainGameScene::create(true);
    status->setMainGameScene(own, false);
    status->setMainGameScene(replay, true);
    EXPECT_EQ(status->getMainGameScene(false), own);
    EXPECT_EQ(status->getMainGameScene(true), replay);
    status->setMainGameScene(nullptr, true);
    EXPECT_EQ(status->getMainGameScene(false), own);
    EXPECT_EQ(status->getMainGameScene(true), nullptr);
    // Empties the remaining slot so that the shared instance keeps no pointer to this test's
    // scene.
    status->setMainGameScene(nullptr, false);

    status->setGameMode(GAME_MODE_BATTLE);
    EXPECT_TRUE(status->isBattleMode());
    status->setGameMode(GAME_MODE_NORMAL);

    status->pauseGame();
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
    status->resumeGame();
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
}

}  // namespace

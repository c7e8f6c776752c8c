// The battle-mode screen on the shipped game: the map rows as the save
// document and the tables make them (locks, levels, badges, cups, rewards),
// the fight button's road into the archery dialog and back, the top bar's
// popups, the back key, and nothing left behind.
#include "scenes/BattleScene.h"

#include <memory>

#include "Base/LabelEx.h"
#include "Classes/scenes/VersusFixture.h"
#include "Model/BattleModel.h"
#include "Model/PlayerModel.h"
#include "common/GameResources.h"
#include "common/ResourceManager.h"
#include "common/TextDefine.h"
#include "controllers/BattleController.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/ui/MenuItem.h"
#include "ui/ArcheryDialog.h"
#include "ui/BattleInfoPopup.h"
#include "ui/BattleItem.h"
#include "ui/CommonFrame.h"
#include "ui/RankPopup.h"

namespace {

class BattleModeTest : public versus_test::VersusTest {
protected:
    BattleScene* openBattleMode() {
        SceneManager::getInstance()->slideToBattleScene(SceneManager::TRANSITION_NONE);
        app->step(2);
        return dynamic_cast<BattleScene*>(screens_test::shownLayer());
    }
    static std::string text(int id) { return StringManager::getInstance()->getString(id); }
    template <class T>
    static T* openPopup() {
        for (eng::Node* child : screens_test::shownScene()->getChildren())
            if (auto* popup = dynamic_cast<T*>(child)) return popup;
        return nullptr;
    }
};

TEST_F(BattleModeTest, ANewPlayerSeesEveryMapLockedWithTheStageItNeeds) {
    doc()->setStageId(1);
    BattleScene* screen = openBattleMode();
    ASSERT_NE(screen, nullptr);
    const int stages[] = {5, 10, 20, 30};
    for (int map = 1; map <= 4; ++map) {
        SCOPED_TRACE(map);
        BattleItem* row = screen->getItem(map);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->isLocked());
        EXPECT_TRUE(row->getLockLabel()->isVisible());
        EXPECT_EQ(row->getLockLabel()->getString(), text(TextDefine::EQUIP_NEED) + " " +
                                                        text(TextDefine::EQUIP_NEED_STAGE) +
                                                        std::to_string(stages[map - 1]));
        EXPECT_EQ(row->getLockLabel()->getColor(), eng::Color3B(255, 0, 0));
        EXPECT_FALSE(row->getInfoNode()->isVisible());
        EXPECT_FALSE(row->getFightButton()->isEnabled());
        EXPECT_EQ(row->getTitleLabel()->getString(), text(BattleItem::nameId(map)));
    }
    // A tap on a locked fight button goes nowhere.
    tapNode(screen->getItem(1)->getFightButton());
    settle();
    EXPECT_EQ(screens_test::shownLayer(), screen);
}

// Map 1 opens at stage 6, or at battle level 2 whatever the stage; an open
// row shows the level, the badge of that level, the map's cups and the
// rewards of its current battle stage.
TEST_F(BattleModeTest, AMapOpensByStageOrByItsBattleLevelAndShowsItsFigures) {
    struct Case {
        int stage, level, capacity;
        bool locked;
    } cases[] = {{5, 1, 0, true}, {6, 1, 0, false}, {1, 2, 100, false}, {40, 3, 75, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + ", level " + std::to_string(c.level));
        doc()->setStageId(c.stage);
        doc()->setBattleLv(1, c.level);
        doc()->setBattleCapacity(1, c.capacity);
        BattleScene* screen = openBattleMode();
        ASSERT_NE(screen, nullptr);
        BattleItem* row = screen->getItem(1);
        EXPECT_EQ(row->isLocked(), c.locked);
        EXPECT_EQ(row->getFightButton()->isEnabled(), !c.locked);
        EXPECT_EQ(row->getInfoNode()->isVisible(), !c.locked);
        EXPECT_EQ(row->getLockLabel()->isVisible(), c.locked);
        if (c.locked) continue;
        EXPECT_EQ(row->getBattleStageId(), 100 + c.level);
        EXPECT_EQ(row->getLevelLabel()->getString(), text(TextDefine::MAIN_LEVEL) + std::to_string(c.level));
        const int cups = PlayerModel::getInstance()->getBattleCup(c.level, c.capacity);
        EXPECT_EQ(row->getCupLabel()->getString(), std::to_string(cups));
        EXPECT_EQ(screen->getCupCountLabel()->getString(), std::to_string(PlayerModel::getInstance()->getBattleCup()));
        EXPECT_GT(ResourceManager::getInstance()->getTextureCount(GameResources::getRankIcon(1, c.level)), 0);
        std::unique_ptr<std::vector<int>> ids(BattleController::getInstance()->getDropItemIds(row->getBattleStageId(), 1));
        ASSERT_EQ(row->getRewardItems().size(), ids->size());
        ASSERT_FALSE(ids->empty());
        for (size_t i = 0; i < ids->size(); ++i) {
            EXPECT_EQ(row->getRewardItems()[i]->getId(), (*ids)[i]);
            EXPECT_TRUE(row->getRewardItems()[i]->isVisible());
        }
        // The rewards run along the info node's bottom from its right edge,
        // 5 apart, and stay inside it.
        const eng::Rect last = row->getRewardItems().back()->getBoundingBox();
        EXPECT_NEAR(last.getMaxX(), BattleItem::INFO_WIDTH, 0.5f);
        EXPECT_NEAR(last.getMinY(), 0.f, 0.5f);
        const eng::Rect first = row->getRewardItems().front()->getBoundingBox();
        EXPECT_GE(first.getMinX(), 0.f);
        if (ids->size() > 1) {
            EXPECT_NEAR(row->getRewardItems()[1]->getBoundingBox().getMinX() - first.getMaxX(), 5.f, 0.5f);
        }
    }
}

// A level the battle table lacks gives -1 cups for its map, and the total
// counts that -1.
TEST_F(BattleModeTest, ALevelWithoutATableRowShowsMinusOneCupsAndTheTotalCountsIt) {
    doc()->setStageId(40);
    doc()->setBattleLv(2, 99);
    doc()->setBattleLv(3, 2);
    doc()->setBattleCapacity(3, 100);
    BattleScene* screen = openBattleMode();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getItem(2)->getCupLabel()->getString(), "-1");
    const int map3 = PlayerModel::getInstance()->getBattleCup(2, 100);
    const int others = 2 * PlayerModel::getInstance()->getBattleCup(1, 0);
    EXPECT_EQ(screen->getCupCountLabel()->getString(), std::to_string(map3 + others - 1));
}

TEST_F(BattleModeTest, RowsSitBelowTheTopBarThirtyThenEighteenApart) {
    BattleScene* screen = openBattleMode();
    ASSERT_NE(screen, nullptr);
    float above = screen->getTopBar()->getBoundingBox().getMinY();
    for (int map = 1; map <= 4; ++map) {
        const eng::Rect row = screen->getItem(map)->getBoundingBox();
        EXPECT_NEAR(above - row.getMaxY(), map == 1 ? 30.f : 18.f, 0.01f) << map;
        EXPECT_NEAR(row.getMidX(), 512.f, 0.5f);
        EXPECT_GE(row.getMinY(), 0.f) << map;
        above = row.getMinY();
    }
}

// The fight sets up the versus battle of the map's current level and opens
// the archery dialog; its back button comes back here.
TEST_F(BattleModeTest, TheFightSetsUpTheVersusBattleAndTheArcheryDialogComesBackHere) {
    doc()->setStageId(25);
    doc()->setBattleLv(2, 3);
    BattleScene* screen = openBattleMode();
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->getItem(2)->isLocked());
    tapNode(screen->getItem(2)->getFightButton());
    settle();
    auto* dialog = dynamic_cast<ArcheryDialog*>(screens_test::shownLayer());
    ASSERT_NE(dialog, nullptr);
    BattleModel* battle = BattleModel::getInstance();
    EXPECT_EQ(battle->getStageMode(), 1);
    EXPECT_EQ(battle->getStageId(false), 203);
    EXPECT_EQ(battle->getMapId(false), 2);
    dialog->onBackCallback();
    settle();
    EXPECT_NE(dynamic_cast<BattleScene*>(screens_test::shownLayer()), nullptr);
}

// The top bar's buttons open the cup information and the rank list as
// normal popups; the back key closes an open popup first, then goes home.
TEST_F(BattleModeTest, TheTopBarOpensItsPopupsAndTheBackKeyClosesThemBeforeGoingHome) {
    BattleScene* screen = openBattleMode();
    ASSERT_NE(screen, nullptr);
    tapNode(screen->getInfoButton());
    app->stepSeconds(0.5f);
    EXPECT_NE(openPopup<BattleInfoPopup>(), nullptr);
    app->keyRelease(eng::KeyCode::KEY_BACK);
    app->stepSeconds(0.5f);
    EXPECT_EQ(openPopup<BattleInfoPopup>(), nullptr);

    tapNode(screen->getRankButton());
    app->stepSeconds(0.5f);
    EXPECT_NE(openPopup<RankPopup>(), nullptr);
    app->keyRelease(eng::KeyCode::KEY_BACK);
    app->stepSeconds(0.5f);
    EXPECT_EQ(openPopup<RankPopup>(), nullptr);
    EXPECT_EQ(screens_test::shownLayer(), screen);

    app->keyRelease(eng::KeyCode::KEY_BACK);
    settle();
    EXPECT_NE(dynamic_cast<MainScene*>(screens_test::shownLayer()), nullptr);
}

// Visited twice, with the rank list opened and closed on the way, the screen
// leaves the texture cache and the dispatcher's listeners as they were.
TEST_F(BattleModeTest, OpeningAndClosingLeavesNothingBehind) {
    doc()->setStageId(40);
    // A first visit loads the fonts' atlases, which stay for the process.
    ASSERT_NE(openBattleMode(), nullptr);
    SceneManager::getInstance()->addPopup(RankPopup::create(), false);
    app->stepSeconds(0.5f);
    leaveScreen();
    const screens_test::HeldCounts before;
    for (int round = 0; round < 2; ++round) {
        ASSERT_NE(openBattleMode(), nullptr);
        SceneManager::getInstance()->addPopup(RankPopup::create(), false);
        app->stepSeconds(0.5f);
        leaveScreen();
        EXPECT_TRUE(screens_test::nothingLeftBehind(before)) << "round " << round;
    }
}

}  // namespace

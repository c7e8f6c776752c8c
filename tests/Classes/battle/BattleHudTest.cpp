// The display over the player's battle, the pause panel and the resistance
// hint, on a stage of the shipped game run headless at 1/60 s frames: the
// wall's bars sliding a fixed step per frame, the crystal button buying
// mana, the panel's home and restart leaving as a loss, and the hint opening
// once, rotating its monsters and resuming the battle exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Base/LabelEx.h"
#include "Classes/Model/ModelFixture.h"
#include "Model/BattleRecordModel.h"
#include "Model/EquipDoc.h"
#include "battle/BattlePanel.h"
#include "battle/BowPanel.h"
#include "battle/ClockNode.h"
#include "battle/MainGameUI.h"
#include "battle/MonsterProgress.h"
#include "battle/PausePanel.h"
#include "battle/ResistPopup.h"
#include "common/SceneManager.h"
#include "services/BattleService.h"
#include "common/RecycleManager.h"
#include "controllers/AchvController.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "config/MonsterConfigItem.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "sprite/monster/BloodPanel.h"
#include "sprite/monster/MonsterCenter.h"
#include "sprite/monster/MonsterSprite.h"
#include "sprite/wall/Vigilor.h"
#include "support/BattleTest.h"
#include "support/CachedStatistics.h"
#include "utils/FileHelper.h"
#include "config/ConfigsManager.h"
#include "Base/RichTextBox.h"
#include "ui/PriceNode.h"

namespace {

using model_test::json;

class BattleHudTest : public battle_stage::BattleTest {
protected:
    MainGameScene* start(int stage, bool resistHint = false) {
        MainGameScene* scene = battle_stage::startStage(app, stage, 3000, nullptr, 0, resistHint);
        EXPECT_NE(scene, nullptr);
        return scene;
    }
    template <class F>
    bool stepUntil(F condition, float seconds) {
        return battle_stage::stepUntil(app, condition, seconds);
    }
    static ResistPopup* openHint() {
        for (eng::Node* child : eng::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* popup = dynamic_cast<ResistPopup*>(child)) return popup;
        return nullptr;
    }
    // The frame a health bar shows in its element icon or a badge's icon.
    static eng::SpriteFrame* iconFrame(eng::Node* badge) {
        return static_cast<eng::Sprite*>(badge->getChildren().back())->getSpriteFrame();
    }
    static eng::SpriteFrame* elementFrame(int element) {
        return eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(BloodPanel::getElementPath(element));
    }
    // Each hint monster's bar: its element's icon, one badge per resisted
    // element in order (the bar counts elements from 1), side by side,
    // under the banner clip's top and visible with its monster.
    static void expectBars(ResistPopup* popup, const std::vector<int>& monsterIds) {
        ASSERT_EQ(popup->getBloods().size(), monsterIds.size());
        for (size_t i = 0; i < monsterIds.size(); ++i) {
            BloodPanel* bar = popup->getBloods()[i];
            MonsterSprite* monster = popup->getMonsters()[i];
            const MonsterConfigItem* row = MonsterCenter::getInstance()->getMonsterConfigItem(monsterIds[i]);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(bar->getParent(), monster->getParent()) << "cut to the banner like its monster";
            EXPECT_EQ(bar->isVisible(), monster->isVisible()) << "monster " << i;
            EXPECT_FLOAT_EQ(bar->getShowRatio(), 1.f);
            EXPECT_EQ(bar->getElementIcon()->getSpriteFrame(), elementFrame(row->getDepartment()));
            const std::vector<int>& resists = popup->getResists()[i];
            ASSERT_EQ(bar->getResistances().size(), resists.size()) << "monster " << i;
            for (size_t k = 0; k < resists.size(); ++k) {
                eng::Node* badge = bar->getResistances()[k];
                EXPECT_EQ(iconFrame(badge), elementFrame(resists[k] + 1)) << "monster " << i << " badge " << k;
                if (k > 0) {
                    const eng::Rect before = bar->getResistances()[k - 1]->getBoundingBox();
                    EXPECT_NEAR(badge->getPositionX(), before.origin.x + before.size.width, 0.01f);
                    EXPECT_NEAR(badge->getPositionY(), before.origin.y, 0.01f);
                }
            }
            const eng::Size clip = bar->getParent()->getContentSize();
            const eng::Rect box = bar->getBoundingBox();
            EXPECT_NEAR(box.getMidX(), clip.width / 2.f + 5.f, 0.01f);
            EXPECT_NEAR(box.getMaxY(), clip.height - 40.f, 0.01f);
        }
    }
    static void setHp(Vigilor* wall, int hp) {
        wall->setHp(hp);
        wall->onHpChanged();
    }

};

// The step is fixed when the value changes: 9 % of the difference,
// truncated, at least 1; the bar slides linearly and stops exactly at the
// wall's value.
TEST_F(BattleHudTest, BowPanelSlidesAFixedStepAndStopsAtTheWallsValue) {
    MainGameScene* scene = start(3);
    ASSERT_NE(scene, nullptr);
    scene->pauseGame(false, true);  // no monster reaches the wall meanwhile
    Vigilor* wall = scene->getVigilor();
    BowPanel* panel = scene->getGameUI()->getBowPanel();
    ASSERT_NE(panel, nullptr);
    wall->setFullHp(1000);
    setHp(wall, 500);
    ASSERT_TRUE(stepUntil([&] { return panel->getShownHp() == 500; }, 5.f));

    struct Case {
        int to;
        int step;
    };
    for (const Case c : {Case{300, -18}, Case{301, 1}, Case{300, -1}, Case{400, 9}}) {
        const int from = panel->getShownHp();
        setHp(wall, c.to);
        EXPECT_EQ(panel->getHpStep(), c.step) << from << " -> " << c.to;
        int expected = from;
        while (expected != c.to) {
            app.step();
            expected = c.step < 0 ? std::max(expected + c.step, c.to) : std::min(expected + c.step, c.to);
            ASSERT_EQ(panel->getShownHp(), expected) << from << " -> " << c.to;
        }
        app.step(3);
        EXPECT_EQ(panel->getShownHp(), c.to) << "moved past the wall's value";
    }
    EXPECT_EQ(panel->getHpLabel()->getString(), "400/1000");
    EXPECT_FLOAT_EQ(panel->getHpBar()->getPercentage(), 10.f + 90.f * 0.4f);
    setHp(wall, 0);
    ASSERT_TRUE(stepUntil([&] { return panel->getShownHp() == 0; }, 10.f));
    EXPECT_FLOAT_EQ(panel->getHpBar()->getPercentage(), 10.f) << "an empty bar still shows a tenth";
}

TEST_F(BattleHudTest, BowPanelLowHitPointWarningStaysOnAfterHealing) {
    MainGameScene* scene = start(3);
    ASSERT_NE(scene, nullptr);
    scene->pauseGame(false, true);
    Vigilor* wall = scene->getVigilor();
    BowPanel* panel = scene->getGameUI()->getBowPanel();
    wall->setFullHp(1000);
    setHp(wall, 310);
    EXPECT_FALSE(panel->isLowHpWarning());
    setHp(wall, 290);
    EXPECT_TRUE(panel->isLowHpWarning());
    EXPECT_GT(panel->getHpBar()->getNumberOfRunningActions(), 0u);
    setHp(wall, 900);
    app.step(60);
    EXPECT_TRUE(panel->isLowHpWarning());
    EXPECT_GT(panel->getHpBar()->getNumberOfRunningActions(), 0u);
}

TEST_F(BattleHudTest, NormalStageShowsStageLabelAndProgressVersusStageTheClock) {
    MainGameScene* scene = start(3);
    ASSERT_NE(scene, nullptr);
    MainGameUI* ui = scene->getGameUI();
    EXPECT_EQ(ui->getStageLabel()->getString(), "Stage.3");
    EXPECT_TRUE(ui->getMonsterProgress()->isVisible());
    EXPECT_FALSE(ui->getClock()->isVisible());
    EXPECT_EQ(ui->getBattlePanel(), nullptr);

    // The cursor runs from the right of the track (start) to the left.
    MonsterProgress* progress = ui->getMonsterProgress();
    const float track = progress->getTrack()->getContentSize().width;
    for (const float p : {0.f, 0.5f, 1.f, 2.f}) {
        progress->setPercent(p);
        EXPECT_NEAR(progress->getCursor()->getPositionX(), track * (0.9f - std::min(p, 1.f) * 0.85f), 0.01f) << p;
    }

    for (const auto& [seconds, text] : std::vector<std::pair<float, std::string>>{
             {0.f, "00:00"}, {65.9f, "01:05"}, {600.f, "10:00"}, {-3.f, "00:00"}})
        EXPECT_EQ(ClockNode::formatTime(seconds), text) << seconds;
}

// No crystal: nothing. One: mana +100, the read-outs follow, the refill is
// counted for its achievement, the controller and the battle record.
TEST_F(BattleHudTest, CrystalButtonBuysAHundredManaForOneCrystal) {
    MainGameScene* scene = start(3);
    ASSERT_NE(scene, nullptr);
    scene->pauseGame(false, true);
    Vigilor* wall = scene->getVigilor();
    MainGameUI* ui = scene->getGameUI();
    BowPanel* panel = ui->getBowPanel();
    GameDocument* doc = GameDocument::getInstance();
    wall->setFullMp(1000);
    wall->setMp(200);
    wall->onMpChanged();
    EXPECT_TRUE(panel->getCrystalButton()->isVisible()) << "shown while the mana is not full";

    doc->setCrystal(0);
    panel->getCrystalButton()->activate();
    EXPECT_EQ(wall->getMp(), 200);
    EXPECT_EQ(doc->getCrystal(), 0);

    doc->setCrystal(1);
    ui->updateCoin();
    EXPECT_EQ(ui->getCrystalNode()->getNumber(), 1);
    panel->getCrystalButton()->activate();
    EXPECT_EQ(wall->getMp(), 300);
    EXPECT_EQ(doc->getCrystal(), 0);
    EXPECT_EQ(ui->getCrystalNode()->getNumber(), 0) << "the read-out did not follow";
    EXPECT_EQ(ui->getCoinNode()->getNumber(), doc->getCoin());
    EXPECT_EQ(BattleModel::getInstance()->getBattleRecordModel()->getUseCrystalRecord().size(), 1u);
    ASSERT_TRUE(stepUntil([&] { return panel->getShownMp() == 300; }, 5.f));

    wall->setMp(wall->getFullMp());
    wall->onMpChanged();
    EXPECT_FALSE(panel->getCrystalButton()->isVisible()) << "hidden at full mana";

    auto& achvs = doc->getAchvs();
    ASSERT_TRUE(achvs.count(AchvController::CRYSTAL_MANA));
    const int before = achvs[AchvController::CRYSTAL_MANA]->exp;
    AchvController::getInstance()->endBattle();
    EXPECT_EQ(achvs[AchvController::CRYSTAL_MANA]->exp, before + 1);
}

TEST_F(BattleHudTest, PausePanelSwallowsTouchesOnlyWhileShownAndContinueResumes) {
    MainGameScene* scene = start(3);
    ASSERT_NE(scene, nullptr);
    app.step(120);  // past the start banner
    PausePanel* panel = scene->getPausePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());

    scene->getGameUI()->getPauseButton()->activate();
    EXPECT_TRUE(scene->isPaused());
    EXPECT_TRUE(scene->isPausePanelShown());
    app.touchDown(1, eng::Vec2(600.f, 200.f));
    EXPECT_EQ(scene->getBowTouch(), -1) << "a touch reached the battle through the panel";
    app.touchUp(1, eng::Vec2(600.f, 200.f));

    panel->getContinueButton()->activate();
    EXPECT_FALSE(scene->isPaused());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(scene->getVigilor()->getExitFlag()) << "continue records nothing";
    app.touchDown(2, eng::Vec2(600.f, 200.f));
    EXPECT_EQ(scene->getBowTouch(), 2);
    app.touchUp(2, eng::Vec2(600.f, 200.f));
}

// Home and restart both end the battle as a loss (left by the player)
// before they leave.
TEST_F(BattleHudTest, PausePanelHomeAndRestartRecordALoss) {
    for (const bool home : {true, false}) {
        SCOPED_TRACE(home ? "home" : "restart");
        stats_test::CachedStatistics stats;
        MainGameScene* scene = start(3);
        ASSERT_NE(scene, nullptr);
        scene->pauseGame(true, false);
        PausePanel* panel = scene->getPausePanel();
        Vigilor* wall = scene->getVigilor();
        (home ? panel->getHomeButton() : panel->getRestartButton())->activate();
        EXPECT_TRUE(wall->getExitFlag());
        const auto stages = stats_test::CachedStatistics::events("stage_new");
        ASSERT_EQ(stages.size(), 1u) << "no lost battle recorded";
        EXPECT_NE(stages[0].find(R"("stage_id":3,"passed":0,)"), std::string::npos) << stages[0];
        app.step(90);
        EXPECT_EQ(battle_stage::battle(), nullptr) << "still in the battle";
        battle_stage::leaveBattle(app);
    }
}

// Stage 2 lists two monsters that resist: the hint opens after the start
// banner, pauses the battle, marks itself seen, rotates every second (each
// monster with its health bar and badges) and shows the shown monster's
// resistances; closing resumes once.
TEST_F(BattleHudTest, ResistHintOpensOnceRotatesAndResumesExactlyOnce) {
    MainGameScene* scene = start(2, true);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(stepUntil([] { return openHint() != nullptr; }, 5.f));
    ResistPopup* popup = openHint();
    EXPECT_TRUE(scene->isPaused());
    EXPECT_FALSE(scene->isPausePanelShown());
    EXPECT_TRUE(GameDocument::getInstance()->getNewbieSaver()->getResistState(2));
    ASSERT_EQ(popup->getMonsterCount(), 2);

    // Monster 1031 resists wind, 1011 water: one line, no separator.
    const std::vector<std::vector<int>> lists{{0}, {2}};
    EXPECT_EQ(popup->getResists(), lists);
    EXPECT_EQ(popup->getIndex(), 0);
    EXPECT_TRUE(popup->getMonsters()[0]->isVisible());
    EXPECT_FALSE(popup->getMonsters()[1]->isVisible());
    EXPECT_TRUE(popup->getElementPicture(0)->isVisible());
    EXPECT_FALSE(popup->getElementPicture(2)->isVisible());
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(popup->getSeparator(k)->isVisible());
    EXPECT_NEAR(popup->getElementPicture(0)->getPositionY(), popup->getBanner()->getPositionY(), 0.5f);
    expectBars(popup, {1031, 1011});
    EXPECT_TRUE(popup->getBloods()[0]->isVisible());

    app.step(61);
    EXPECT_EQ(popup->getIndex(), 1) << "the show does not rotate";
    EXPECT_FALSE(popup->getMonsters()[0]->isVisible());
    EXPECT_TRUE(popup->getMonsters()[1]->isVisible());
    expectBars(popup, {1031, 1011});
    EXPECT_TRUE(popup->getBloods()[1]->isVisible());
    EXPECT_FALSE(popup->getBloods()[0]->isVisible());
    EXPECT_TRUE(popup->getElementPicture(0)->isVisible()) << "the timed rotation moved the lines";
    popup->onRightCallback();
    EXPECT_EQ(popup->getIndex(), 1) << "right past the last monster";
    popup->onLeftCallback();
    EXPECT_EQ(popup->getIndex(), 0);
    popup->onRightCallback();
    EXPECT_TRUE(popup->getElementPicture(2)->isVisible());
    EXPECT_FALSE(popup->getElementPicture(0)->isVisible());

    popup->onCloseCallback();
    EXPECT_FALSE(scene->isPaused());
    popup->onCloseCallback();
    // Paused again before the popup goes: neither a second close nor its
    // end may resume the battle.
    scene->pauseGame(true, false);
    app.step(60);
    EXPECT_EQ(openHint(), nullptr);
    EXPECT_TRUE(scene->isPaused()) << "resumed more than once";
    scene->resumeGame();

    battle_stage::leaveBattle(app);
    MainGameScene* again = start(2, true);
    ASSERT_NE(again, nullptr);
    app.step(180);
    EXPECT_EQ(openHint(), nullptr) << "the hint opened a second time";
    EXPECT_FALSE(again->isPaused());
}

// Lines in table order, 55 points apart and centred on the banner, with a
// separator between two lines: a stage-2 monster made to resist water and
// fire.
TEST_F(BattleHudTest, ResistHintListsEachResistedElementOnItsOwnLine) {
    json data = json::parse(FileHelper::read(VIGILOR_SOURCE_DIR "/Resources/data/data.json"));
    for (json& row : data["monster"])
        if (row["monster_id"] == 1011) row["mdef_fire"] = 500;
    ASSERT_TRUE(ConfigsManager::getInstance()->init()->load(data.dump().c_str()));
    MainGameScene* scene = start(2, true);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(stepUntil([] { return openHint() != nullptr; }, 5.f));
    ResistPopup* popup = openHint();
    popup->onRightCallback();
    ASSERT_EQ(popup->getIndex(), 1);
    ASSERT_EQ(popup->getResists()[1], (std::vector<int>{2, 3}));
    eng::Sprite* water = popup->getElementPicture(2);
    eng::Sprite* fire = popup->getElementPicture(3);
    EXPECT_TRUE(water->isVisible());
    EXPECT_TRUE(fire->isVisible());
    EXPECT_FALSE(popup->getElementPicture(0)->isVisible());
    EXPECT_FALSE(popup->getElementText(0)->isVisible());
    EXPECT_NEAR(water->getPositionY() - fire->getPositionY(), ResistPopup::LINE_HEIGHT, 0.01f) << "water above fire";
    EXPECT_NEAR((water->getPositionY() + fire->getPositionY()) / 2.f, popup->getBanner()->getPositionY(), 0.01f);
    EXPECT_TRUE(popup->getSeparator(0)->isVisible());
    EXPECT_FALSE(popup->getSeparator(1)->isVisible());
    EXPECT_FALSE(popup->getSeparator(2)->isVisible());
    EXPECT_NEAR(popup->getSeparator(0)->getPositionY(), fire->getPositionY() + 27.f, 0.01f);
    // Its bar wears two badges, water then fire; the other monster's one.
    expectBars(popup, {1031, 1011});
    EXPECT_EQ(popup->getBloods()[1]->getResistances().size(), 2u);
    popup->onCloseCallback();
}

// A hint dropped some other way (the back key's popup close) still ends
// the pause, and only once.
TEST_F(BattleHudTest, ResistHintRemovedWithoutItsButtonResumesTheBattle) {
    MainGameScene* scene = start(2, true);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(stepUntil([] { return openHint() != nullptr; }, 5.f));
    ASSERT_TRUE(scene->isPaused());
    ASSERT_TRUE(SceneManager::getInstance()->removeLastPopup());
    ASSERT_TRUE(stepUntil([] { return openHint() == nullptr; }, 2.f));
    app.step(2);
    EXPECT_FALSE(scene->isPaused());
}

// The opponent's name comes from a downloaded record: a colour prefix in
// it is taken off and its colour not used.
TEST_F(BattleHudTest, VersusPanelShowsTheOpponentsNameWithoutItsColourPrefix) {
    BattleModel* battle = BattleModel::getInstance();
    battle->initBattleInfo(101, 1, 1);
    battle->init();
    battle->getBattleRecordModel()->setName("[r:Rival]");
    ASSERT_TRUE(battle->save());
    std::filesystem::copy_file(BattleService::getInstance()->getUploadPath(),
                               BattleService::getInstance()->getDownloadPath(),
                               std::filesystem::copy_options::overwrite_existing);
    MainGameScene* scene = battle_stage::startStage(app, 101, 3000, nullptr, 1);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(battle->getBattleVirtualModel(), nullptr);
    MainGameUI* ui = scene->getGameUI();
    BattlePanel* panel = ui->getBattlePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ui->getBowPanel(), nullptr);
    EXPECT_EQ(ui->getStageLabel()->getString(), "");
    EXPECT_TRUE(ui->getClock()->isVisible());
    EXPECT_FALSE(ui->getMonsterProgress()->isVisible());
    app.step();
    ASSERT_TRUE(panel->isInitialised());
    LabelEx* name = panel->getSide(1).nameLabel;
    EXPECT_EQ(name->getString(), "Rival");
    EXPECT_EQ(name->getColor(), eng::Color3B(255, 255, 255));

    // Both walls' bars follow their walls; an empty bar shows as empty, and
    // the warning stops once healed.
    Vigilor* wall = scene->getVigilor();
    wall->setFullHp(1000);
    wall->setHp(1000);
    app.step(2);
    wall->setHp(0);
    ASSERT_TRUE(stepUntil([&] { return panel->getSide(0).shownHp == 0; }, 10.f));
    EXPECT_FLOAT_EQ(panel->getSide(0).hpBar->getPercentage(), 0.f);
    EXPECT_TRUE(panel->getSide(0).lowHpWarning);
    wall->setHp(1000);
    ASSERT_TRUE(stepUntil([&] { return panel->getSide(0).shownHp == 1000; }, 10.f));
    EXPECT_FALSE(panel->getSide(0).lowHpWarning);
    EXPECT_EQ(panel->getSide(0).hpBar->getNumberOfRunningActions(), 0u);
}

}  // namespace

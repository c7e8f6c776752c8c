// The battle result popup and its data panel on the shipped content: a real
// stage played headless to a win and to a loss ends in the popup with the
// controller's figures, counted up on the manual clock; level-ups open one
// level-up popup each that must be closed before leaving; where leaving
// goes; the replay scene's popup that never takes a touch.
#include <gtest/gtest.h>

#include "Base/LabelEx.h"
#include "Model/GameDocument.h"
#include "Model/PlayerModel.h"
#include "Model/UserModel.h"
#include "Model/BattleModel.h"
#include "Model/PlayerThewSaver.h"
#include "battle/MainGameScene.h"
#include "battle/MonsterCtrl.h"
#include "battle/ShakeContainer.h"
#include "common/SceneManager.h"
#include "controllers/BattleController.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "scenes/MainScene.h"
#include "sprite/monster/Monster.h"
#include "sprite/wall/Vigilor.h"
#include "support/BattleTest.h"
#include "support/VersusRecord.h"
#include "ui/ArcheryDialog.h"
#include "ui/BattleDataPanel.h"
#include "ui/BattleWinPopup.h"
#include "ui/RewardPopups.h"

namespace {

// Half of 1024 by 614. It is both the touch point and the position given to the popups that the
// tests add themselves.
const eng::Vec2 MIDDLE(512.f, 307.f);

// The helpers bring a battle to its end and return the scene, or null if the end never came, so
// each test must check the pointer before using it. The popup may still be missing at that moment:
// after a win it opens only about two seconds later.
class BattleResultTest : public battle_stage::BattleTest {
protected:
    // Looks at the scene's direct children only and returns the first popup in child order, so it
    // can't tell two result popups in one scene apart.
    static BattleWinPopup* resultPopup(MainGameScene* scene) {
        for (eng::Node* child : scene->getChildren())
            if (auto* popup = dynamic_cast<BattleWinPopup*>(child)) return popup;
        return nullptr;
    }
    // Plays stage 2 to its win, killing every monster without the bow, and
    // adds `extraKills` to the count before the result.
    MainGameScene* win(int extraKills = 0) {
        MainGameScene* scene = battle_stage::startStage(app, 2);
        if (!scene) return nullptr;
        // The condition below runs again at each step, so this flag keeps the extra kills from
        // being added more than once.
        bool added = false;
        battle_stage::stepUntil(
            app,
            [&] {
                // Repeated at each step because later waves bring new monsters. The dead ones are
                // skipped so that die() isn't run on them again.
                for (Monster* m : scene->getMonsterCtrl()->getMonsters())
                    if (!m->isDead()) m->die();
                if (!added && scene->getMonsterCtrl()->isMissionFinished()) {
                    for (int i = 0; i < extraKills; ++i) BattleController::getInstance()->addMonsterKill();
                    added = true;
                }
                return scene->isGameOver();
            },
            90.f);
        // The outcome of stepUntil is dropped above, so a battle that ran out of its 90 seconds is
        // reported here as null.
        return scene->isGameOver() ? scene : nullptr;
    }
    MainGameScene* lose() {
        MainGameScene* scene = battle_stage::startStage(app, 2);
        if (!scene) return nullptr;
        // With so few hit points the wall falls to the stage's own monsters well before the long
        // limit, so the loss comes about through the battle itself.
        scene->getVigilor()->setHp(12);
        battle_stage::stepUntil(app, [&] { return scene->isGameOver(); }, 120.f);
        return scene->isGameOver() ? scene : nullptr;
    }
    static eng::Layer* current() { return SceneManager::getInstance()->getCurrentLayer(); }
    // The level-ups a gain of `add` from (level, exp) makes.
    static int levelups(int level, int exp, int add) {
        PlayerModel* player = PlayerModel::getInstance();
        int n = 0;
        exp += add;
        // Each level's cost is taken off before the next is compared, and a next level whose full
        // exp is -1 ends the climb. With costs of 100 and 200 and more levels above, 99 exp at
        // level 1 plus 201 makes 300, then 200 at level 2, then 0 at level 3: two level-ups.
        while (exp >= player->getFullExp(level) && player->getFullExp(level + 1) != -1) {
            exp -= player->getFullExp(level);
            ++level;
            ++n;
        }
        return n;
    }
};

TEST_F(BattleResultTest, AWonStageCountsTheControllersFiguresLevelsUpTwiceAndLeavesBackToTheArcheryDialog) {
    GameDocument* doc = GameDocument::getInstance();
    doc->setLevel(1);
    // One point short of level 2, so the first point gained levels up and the 30 extra kills have
    // to pay for the second level.
    doc->setExp(PlayerModel::getInstance()->getFullExp(1) - 1);
    MainGameScene* scene = win(30);
    ASSERT_NE(scene, nullptr);
    // The popup of a win isn't there yet when the game is over. This wait ends just after it
    // opens, so the times below count from about its start.
    app.stepSeconds(2.05f);
    BattleWinPopup* popup = resultPopup(scene);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isWin());
    BattleDataPanel* panel = popup->getDataPanel();
    BattleController* result = BattleController::getInstance();
    // A precondition on the shipped figures: with any other number of level-ups, the checks for
    // two levels and two popups below would fail for a reason outside the panel.
    ASSERT_EQ(levelups(result->getLevelOrg(), result->getExpOrg(), result->getExpAdd()), 2);
    EXPECT_TRUE(popup->getClearTitle()->isVisible());
    EXPECT_FALSE(popup->getLossTitle()->isVisible());
    EXPECT_EQ(popup->getWinnerStamp(), nullptr);

    // Lines and titles for 0.8 s, then the rows count up one after another.
    app.stepSeconds(0.9f);
    EXPECT_EQ(panel->getStep(), 3);
    // Together with the next check this catches the row in the middle of its count: already past
    // 0, not yet at the total. The extra kills make the total large enough for that.
    EXPECT_GT(panel->getShownValue(0), 0);
    EXPECT_LT(panel->getShownValue(0), result->getMonsterKills()) << "the kills did not count up";
    EXPECT_GT(panel->getShownExp(), result->getExpOrg() - PlayerModel::getInstance()->getFullExp(1));
    // The rows and the exp have separate end flags, so both are awaited before final values are
    // compared.
    ASSERT_TRUE(battle_stage::stepUntil(app, [&] { return panel->isValuesDone() && panel->isExpDone(); }, 2.f));
    // In the panel's row order. The last place holds stamina here, while a duel shows its cups
    // under the same index.
    const int targets[5] = {result->getMonsterKills(), result->getLiftPercent(), result->getBonus(),
                            result->getCrystal(), result->getThewCount()};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(panel->getShownValue(i), targets[i]) << "row " << i;
    EXPECT_EQ(panel->getNumberLabel(0)->getString(), std::to_string(result->getMonsterKills()));
    // The label's text carries a colon after the number, so 80 percent is the string "80:".
    EXPECT_EQ(panel->getNumberLabel(1)->getString(), std::to_string(result->getLiftPercent()) + ":");
    EXPECT_EQ(panel->getNumberLabel(2)->getString(), std::to_string(result->getBonus()));
    EXPECT_TRUE(panel->getCoinIcon()->isVisible());
    EXPECT_FALSE(panel->getCup()->isVisible());
    EXPECT_EQ(panel->getThewIcon()->isVisible(), result->getThewCount() > 0);
    EXPECT_EQ(panel->getLevel(), result->getLevelOrg() + 2);
    EXPECT_EQ(panel->getLevelLabel()->getString(), "Level " + std::to_string(result->getLevelOrg() + 2));
    EXPECT_TRUE(panel->getLevelupMark()->isVisible());
    size_t drops = 0;
    // Counts kinds with a nonzero amount, not pieces: amounts of 2, 0 and 1 give two drop items.
    for (const auto& entry : result->getMaterials()) drops += entry.second != 0 ? 1 : 0;
    EXPECT_EQ(panel->getDropItems().size(), drops);

    // Two level-up popups pop in 0.5 s apart; with a level-up the show ends
    // at 3.6 s, not 2.8 s.
    ASSERT_EQ(panel->getLevelupPopups().size(), 2u);
    EXPECT_EQ(panel->getLevelupPopups()[0]->getParent(), popup->getShakeContainer());
    // About 0.95 s of the show had passed before the wait for the rows. If that wait took 1.5 s,
    // this step ends near 2.95 s, still before 3.6 s, and the next one near 4.05 s, after it.
    app.stepSeconds(0.5f);
    EXPECT_FALSE(popup->isLeaveAllowed());
    app.stepSeconds(1.1f);
    EXPECT_TRUE(popup->isLeaveAllowed());
    for (LevelupPopup* up : panel->getLevelupPopups()) {
        EXPECT_TRUE(up->isVisible());
        EXPECT_FLOAT_EQ(up->getScale(), 1.f);
    }
    EXPECT_TRUE(popup->getTip()->isVisible());

    // The level-up popups take the touches until each is closed by its OK.
    app.tap(MIDDLE);
    app.step(2);
    EXPECT_EQ(dynamic_cast<ArcheryDialog*>(current()), nullptr);
    // Going from the last index down keeps the remaining index valid even if closing a popup takes
    // it out of the list.
    for (int i = 1; i >= 0; --i) {
        LevelupPopup* up = panel->getLevelupPopups()[i];
        eng::MenuItem* ok = up->getOkButton();
        const eng::Size s = ok->getContentSize();
        // The tap needs a point on the screen, so the button's centre is converted from its own
        // coordinates: a button of 100 by 40 is hit at its local (50, 20).
        app.tap(ok->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2)));
        app.step();
    }
    EXPECT_EQ(dynamic_cast<ArcheryDialog*>(current()), nullptr) << "left while a level-up popup was open";
    app.tap(MIDDLE);
    app.step(2);
    EXPECT_NE(dynamic_cast<ArcheryDialog*>(current()), nullptr) << "stage 2 with stamina goes back to the dialog";
}

TEST_F(BattleResultTest, TheFallenWallShowsTheLossTitleThenTheRowsAndNeverTheClearTitle) {
    MainGameScene* scene = lose();
    ASSERT_NE(scene, nullptr);
    // Unlike after a win, the popup is expected in the very frame in which the loss ends the game,
    // so no wait comes first.
    BattleWinPopup* popup = resultPopup(scene);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isWin());
    BattleDataPanel* panel = popup->getDataPanel();
    EXPECT_TRUE(popup->getLossTitle()->isVisible());
    EXPECT_FALSE(popup->getClearTitle()->isVisible());
    // The title rises to the middle, stays, goes back by 2.3 s; then the panel.
    app.stepSeconds(1.5f);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_NEAR(popup->getLossTitle()->getPositionY(), BattleWinPopup::HEIGHT / 2, 0.5f);
    app.stepSeconds(1.0f);
    EXPECT_TRUE(panel->isVisible());
    // At 2.5 s the panel is on screen but the show is still running, so this touch must change
    // nothing.
    app.tap(MIDDLE);
    EXPECT_FALSE(popup->isLeaveAllowed());
    EXPECT_NE(resultPopup(scene), nullptr) << "a touch before the end left the battle";
    ASSERT_TRUE(battle_stage::stepUntil(app, [&] { return popup->isLeaveAllowed(); }, 4.f));
    BattleController* result = BattleController::getInstance();
    EXPECT_EQ(panel->getShownValue(0), result->getMonsterKills());
    EXPECT_EQ(panel->getShownValue(1), 0);
    EXPECT_EQ(panel->getNumberLabel(1)->getString(), "0:");
    EXPECT_FALSE(popup->getClearTitle()->isVisible());
}

// A lost versus battle: the title waits for a touch, which opens the duel
// summary (both names, the player's time, "?? : ??" for an opponent whose
// wall stands) and starts the rows with the cups; the stamp lands, the
// battle shakes, and only then may the player leave.
TEST_F(BattleResultTest, ALostDuelShowsTheSummaryAtATouchThenTheStampThenLeaves) {
    // The record must be in place before the stage starts, because the opponent is expected to
    // exist as soon as the scene does.
    ASSERT_TRUE(battle_stage::placeOpponentRecord("Rival", {{2000, -150}}, 120));
    GameDocument::getInstance()->setPlayerName("Ada");
    MainGameScene* scene = battle_stage::startStage(app, battle_stage::VERSUS_STAGE, 3000, nullptr, 1);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(battle_stage::opponent(), nullptr);
    scene->getVigilor()->setHp(12);
    ASSERT_TRUE(battle_stage::stepUntil(app, [&] { return scene->isGameOver(); }, 120.f));
    BattleWinPopup* popup = resultPopup(scene);
    ASSERT_NE(popup, nullptr);
    BattleDataPanel* panel = popup->getDataPanel();
    app.stepSeconds(1.f);
    app.tap(MIDDLE);
    EXPECT_FALSE(popup->isBattleInfoShown()) << "a touch before 1.8 s opened the summary";
    app.stepSeconds(1.f);
    EXPECT_TRUE(popup->isBattleInfoPending());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_NEAR(popup->getLossTitle()->getPositionY(), BattleWinPopup::HEIGHT / 2, 0.5f) << "the title moved away";
    // The fraction is cut off, not rounded: 83.9 seconds count as 83 and read "01 : 23".
    const int ownSeconds = int(scene->getGameTime());
    app.tap(MIDDLE);
    ASSERT_TRUE(popup->isBattleInfoShown());
    EXPECT_FALSE(popup->getLossTitle()->isVisible());
    EXPECT_EQ(popup->getNameLabel(false)->getString(), "Ada");
    EXPECT_EQ(popup->getNameLabel(true)->getString(), "Rival");
    EXPECT_EQ(popup->getTimeLabel(false)->getString(), BattleWinPopup::formatTime(ownSeconds));
    EXPECT_EQ(popup->getTimeLabel(true)->getString(), "?? : ??");
    ASSERT_NE(popup->getWinnerStamp(), nullptr);
    // The summary creates the stamp already turned but hidden; it shows up only later, while the
    // rows are running.
    EXPECT_FALSE(popup->getWinnerStamp()->isVisible());
    EXPECT_FLOAT_EQ(popup->getWinnerStamp()->getRotation(), -20.f);
    EXPECT_TRUE(panel->isVisible());

    ASSERT_TRUE(battle_stage::stepUntil(app, [&] { return popup->getWinnerStamp()->isVisible(); }, 5.f));
    ASSERT_TRUE(battle_stage::stepUntil(app, [&] { return popup->isLeaveAllowed(); }, 2.f));
    EXPECT_FLOAT_EQ(popup->getWinnerStamp()->getScale(), 1.f);
    BattleController* result = BattleController::getInstance();
    // The value sits at index 4 but its text is in label 5, so the two indexes must not be taken
    // for one another.
    EXPECT_EQ(panel->getShownValue(4), result->getCups());
    EXPECT_FALSE(panel->getNumberLabel(1)->isVisible()) << "the life row shows in a duel";
    EXPECT_TRUE(panel->getCup()->isVisible());
    // A semicolon takes the place of the minus sign in the label's text: a loss of 12 cups reads
    // ";12", and 0 reads "0".
    const std::string cups = (result->getCups() < 0 ? ";" : "") + std::to_string(std::abs(result->getCups()));
    EXPECT_EQ(panel->getNumberLabel(5)->getString(), cups);
    app.tap(MIDDLE);
    app.step(2);
    EXPECT_NE(dynamic_cast<ArcheryDialog*>(current()), nullptr);
}

// Where leaving a normal stage goes: home after stage 6 won, after stage 1
// and with no stamina; otherwise back to the screen the battle came from.
TEST_F(BattleResultTest, LeavingGoesHomeAfterStageSixWonStageOneOrWithoutStamina) {
    // Cases for the same stage differ in one field: stage 6 in the win, stage 4 in the stamina.
    // Stage 1 goes home either way.
    struct Case {
        int stage;
        bool win;
        bool noThew;
        bool home;
    } cases[] = {
        {6, true, false, true}, {6, false, false, false}, {1, false, false, true},
        {1, true, false, true}, {4, true, true, true},    {4, true, false, false},
    };
    GameDocument* doc = GameDocument::getInstance();
    for (const Case& c : cases) {
        MainGameScene* scene = battle_stage::startStage(app, 2);
        ASSERT_NE(scene, nullptr);
        // The battle under way is stage 2 in every case; only the saved stage id changes, which
        // spares playing the other stages.
        doc->getPlayerSaver()->setStageId(c.stage);
        PlayerThewSaver* thews = doc->getPlayerSaver()->getThewSaver();
        thews->setCount(0, c.noThew ? 0 : 5);
        BattleWinPopup* popup = BattleWinPopup::create(c.win, false);
        ASSERT_NE(popup, nullptr);
        scene->addChild(popup, MainGameScene::Z_RESULT);
        popup->setPosition(MIDDLE);
        app.step();
        // Ends the show at once instead of waiting for it, so the next touch may leave.
        popup->onShowFinished();
        app.tap(MIDDLE);
        app.step(2);
        ASSERT_TRUE(popup->isLeaveAllowed());
        const bool home = dynamic_cast<MainScene*>(current()) != nullptr;
        const bool back = dynamic_cast<ArcheryDialog*>(current()) != nullptr;
        EXPECT_EQ(home, c.home) << "stage " << c.stage << " win " << c.win << " no stamina " << c.noThew;
        // Needed beside the check for home: a popup that didn't leave at all would give false for
        // both, and the cases that go back would pass on the first check alone.
        EXPECT_EQ(back, !c.home) << "stage " << c.stage;
        battle_stage::leaveBattle(app);
    }
}

TEST_F(BattleResultTest, TheReplayScenesPopupIgnoresTouchesAndNeverStartsItsPanel) {
    MainGameScene* scene = battle_stage::startStage(app, 2);
    ASSERT_NE(scene, nullptr);
    // Beside it a popup of the player's, to show that the touches arrive.
    BattleWinPopup* replay = BattleWinPopup::create(false, true);
    BattleWinPopup* own = BattleWinPopup::create(false, false);
    ASSERT_NE(replay, nullptr);
    ASSERT_NE(own, nullptr);
    scene->addChild(own, MainGameScene::Z_RESULT);
    // One step higher and at the same position, so the replay's popup lies over the player's and
    // would get the touch first if it took any.
    scene->addChild(replay, MainGameScene::Z_RESULT + 1);
    own->setPosition(MIDDLE);
    replay->setPosition(MIDDLE);
    app.stepSeconds(6.f);
    EXPECT_TRUE(replay->getLossTitle()->isVisible());
    EXPECT_FALSE(replay->getDataPanel()->isVisible());
    EXPECT_EQ(replay->getDataPanel()->getStep(), 0);
    // Even with its show declared finished, the replay's popup must let the touch through, so its
    // silence can't be put down to an unfinished show.
    replay->onShowFinished();
    ASSERT_TRUE(own->isLeaveAllowed());
    // Leaving may destroy the scene and its children. This reference keeps the popup alive until
    // the matching release at the end.
    own->retain();
    eng::Layer* before = current();
    app.tap(MIDDLE);
    app.step(2);
    // The touch went through the replay's popup to the player's, which left.
    EXPECT_NE(current(), before) << "the replay's popup took the touch";
    own->release();
}

// 75 seconds are 1 minute and 15 seconds, each padded to two digits. 6000 seconds are 100 minutes,
// which take a third digit and don't turn into hours.
TEST(BattleResultFormat, SurvivalTimesKeepTwoDigitsAtLeast) {
    EXPECT_EQ(BattleWinPopup::formatTime(0), "00 : 00");
    EXPECT_EQ(BattleWinPopup::formatTime(75), "01 : 15");
    EXPECT_EQ(BattleWinPopup::formatTime(6000), "100 : 00");
}

}  // namespace

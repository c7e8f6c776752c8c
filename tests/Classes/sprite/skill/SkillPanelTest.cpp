// The skill bar in a battle of the shipped game: buttons cooling down on the
// battle clock (and not while the battle is paused), mana coming back on game
// time, and drags through the scene's touches: a drag that starts on a ready
// button shows the aiming shape once it leaves the button and casts where it
// is lifted; lifting it over the button cancels; a touch on a cooling or
// low-mana button is refused and aims the bow instead.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Classes/Model/ModelFixture.h"
#include "Model/GameDocument.h"
#include "common/SceneManager.h"
#include "common/RecycleManager.h"
#include "controllers/EquipController.h"
#include "controllers/SkillAttribute.h"
#include "controllers/UserDataManager.h"
#include "sprite/skill/AimArrow.h"
#include "sprite/skill/Skill.h"
#include "sprite/skill/SkillFactory.h"
#include "sprite/skill/SkillNode.h"
#include "sprite/skill/SkillPanel.h"
#include "sprite/skill/WindBlade.h"
#include "sprite/wall/Vigilor.h"
#include "sprite/weapon/Bow.h"
#include "ui/TutorialDialog.h"
#include "support/BattleTest.h"

namespace {

constexpr int BOW_ID = 11;
// The passive skill that gives the wall its mana.
constexpr int MANA_SKILL = 211;

class SkillPanelTest : public battle_stage::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        if (HasFatalFailure()) return;
        // The bow's skills, owned, so that the bar has buttons.
        for (int skill : EquipController::getInstance()->getSkills(BOW_ID, false, false))
            UserDataManager::getInstance()->skillUnlock(skill);
        UserDataManager::getInstance()->skillUnlock(MANA_SKILL);
        // Stage 2: the first stage's tutorial would stop the battle.
        scene = battle_stage::startStage(app, 2);
        ASSERT_NE(scene, nullptr);
        panel = scene->getSkillPanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_GT(panel->getSkills().size(), 0u);
        button = panel->getSkills().at(0);
        skill = button->getSkill();
        ASSERT_NE(skill, nullptr);
        wall = scene->getVigilor();
        ASSERT_NE(wall, nullptr);
    }

    PointF buttonCentre() const { return panel->convertToWorldSpace(button->getPosition()); }
    SkillAttribute* attribute() const { return skill->getAttribute(); }
    Bow* bow() const { return dynamic_cast<Bow*>(scene->getBow()); }
    // The bow's first skill is the wind blade: a cast of its first stage
    // throws one blade, which is in flight for a while.
    size_t bladesThrown() const {
        size_t n = 0;
        for (eng::Node* child : scene->getShakeContainer()->getChildren())
            if (dynamic_cast<WindBlade*>(child)) ++n;
        return n;
    }
    // Frames until the button is ready (at most `seconds` of battle).
    bool stepUntilReady(float seconds) {
        for (int i = 0; i < int(seconds * 60.f) + 2 && !button->isReady(); ++i) app.step();
        return button->isReady();
    }
    void makeReady() {
        ASSERT_TRUE(stepUntilReady(attribute()->cd + 1.f));
        wall->setMp(wall->getFullMp());
        app.step();
    }

    MainGameScene* scene = nullptr;
    SkillPanel* panel = nullptr;
    SkillNode* button = nullptr;
    Skill* skill = nullptr;
    Vigilor* wall = nullptr;
};

TEST_F(SkillPanelTest, CoolDownRunsOnTheBattleClockAndStopsWhileThePauseLasts) {
    ASSERT_GT(attribute()->cd, 1.f);
    EXPECT_FALSE(button->isReady());  // a battle starts with every skill cooling down
    const float cd = attribute()->cd;
    const float start = button->getPercentage();
    app.stepSeconds(cd / 2.f);
    EXPECT_NEAR(button->getPercentage() - start, 50.f, 1.f);

    scene->pauseGame(false, true);
    ASSERT_TRUE(scene->isPaused());
    app.step();  // the button reads the clock a frame behind the scene
    const float half = button->getPercentage();
    app.stepSeconds(cd * 2.f);
    EXPECT_FALSE(button->isReady());
    EXPECT_FLOAT_EQ(button->getPercentage(), half);

    scene->resumeGame();
    app.stepSeconds(cd * (100.f - half) / 100.f - 0.2f);
    EXPECT_FALSE(button->isReady());
    EXPECT_TRUE(stepUntilReady(0.4f));
}

// A cool-down outside 0 ... MAX_CD (an opponent's record can carry any)
// runs as the nearest end of that range; one that is no number, as 0.
TEST_F(SkillPanelTest, ACoolDownOutsideItsRangeRunsHeldToIt) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float cd;
        float runs;
    } cases[] = {{1e30f, SkillAttribute::MAX_CD}, {inf, SkillAttribute::MAX_CD}, {-inf, 0.f},
                 {-3.f, 0.f},                     {std::nanf(""), 0.f},          {2.5f, 2.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cd);
        attribute()->cd = c.cd;
        button->startCoolDown();
        EXPECT_EQ(button->getCoolDown(), c.runs);
        app.step();
        app.step();
        EXPECT_EQ(button->isReady(), c.runs == 0.f);
    }
}

TEST_F(SkillPanelTest, ManaComesBackOnGameTimeAndNotWhilePaused) {
    ASSERT_GT(wall->getFullMp(), 10);
    wall->setMp(0);
    app.stepSeconds(5.f);
    const int regained = wall->getMp();
    EXPECT_GT(regained, 0);
    scene->pauseGame(false, true);
    app.stepSeconds(5.f);
    EXPECT_EQ(wall->getMp(), regained);
    scene->resumeGame();
    app.stepSeconds(5.f);
    EXPECT_GT(wall->getMp(), regained);
}

TEST_F(SkillPanelTest, ADragOffAReadyButtonShowsTheShapeAndCastsWhereItIsLifted) {
    makeReady();
    const int mana = wall->getMp();
    const PointF target(600.f, 300.f);
    app.touchDown(1, buttonCentre());
    app.step();
    EXPECT_EQ(scene->getSkillTouch(), 1);
    EXPECT_EQ(scene->getBowTouch(), -1);  // the panel took the touch, the bow did not
    ASSERT_NE(panel->getCurrent(), nullptr);
    EXPECT_FALSE(panel->getCurrent()->isVisible());  // still over the button

    app.touchMove(1, target);
    app.step();
    EXPECT_TRUE(panel->getCurrent()->isVisible());

    // Lifted away from the last move: the bow turns to the release point
    // only because the skill is cast there.
    const PointF release(650.f, 320.f);
    app.touchUp(1, release);
    app.step();
    EXPECT_EQ(scene->getSkillTouch(), -1);
    EXPECT_EQ(bladesThrown(), 1u);
    EXPECT_FALSE(panel->getCurrent()->isVisible());
    EXPECT_FALSE(button->isReady());  // the cool-down starts again
    ASSERT_GT(attribute()->cost, 0);
    EXPECT_EQ(wall->getMp(), mana - attribute()->cost);
    // The bow's first skill aims with the arrow, which casts at the release point.
    ASSERT_EQ(skill->getCastType(), Skill::CAST_ARROW);
    EXPECT_EQ(panel->getCurrent(), static_cast<eng::Node*>(panel->getAimArrow()));
    ASSERT_NE(bow(), nullptr);
    EXPECT_EQ(bow()->getAimPosition(), release);
    EXPECT_EQ(skill->getParent(), scene->getShakeContainer());
}

TEST_F(SkillPanelTest, LiftingTheFingerOverTheButtonCancels) {
    makeReady();
    const int mana = wall->getMp();
    app.touchDown(1, buttonCentre());
    app.touchMove(1, PointF(600.f, 300.f));
    app.step();
    ASSERT_TRUE(panel->getCurrent()->isVisible());
    app.touchMove(1, buttonCentre());
    app.step();
    EXPECT_FALSE(panel->getCurrent()->isVisible());
    app.touchUp(1, buttonCentre());
    app.step();
    app.step();
    EXPECT_EQ(bladesThrown(), 0u);
    EXPECT_TRUE(button->isReady());
    EXPECT_GE(wall->getMp(), mana);
}

// The pause reaches the bar: a drag under way is dropped and its button
// goes back to its size, no new drag starts, the buttons' own updates stand
// still; after the resume a drag casts again.
TEST_F(SkillPanelTest, APauseDropsTheDragHoldsTheButtonsAndTheResumeRestoresThem) {
    makeReady();
    const PointF target(600.f, 300.f);
    app.touchDown(1, buttonCentre());
    app.touchMove(1, target);
    app.step(10);
    ASSERT_TRUE(panel->getCurrent()->isVisible());
    ASSERT_NE(bow(), nullptr);
    ASSERT_TRUE(bow()->isGathering());
    ASSERT_FLOAT_EQ(button->getScale(), 1.1f);

    // The pause of a tutorial or a popup: no pause panel to catch touches.
    scene->pauseGame(false, false);
    ASSERT_TRUE(scene->isPaused());
    EXPECT_TRUE(panel->isGamePaused());
    EXPECT_FALSE(panel->getCurrent()->isVisible());
    EXPECT_EQ(panel->getSelected(), -1);
    EXPECT_EQ(scene->getSkillTouch(), -1);
    EXPECT_FALSE(bow()->isGathering());
    app.touchUp(1, target);
    app.step();
    // A new drag while paused reaches neither the bar nor the bow.
    app.touchDown(2, buttonCentre());
    app.touchMove(2, target);
    app.step();
    EXPECT_EQ(scene->getSkillTouch(), -1);
    EXPECT_EQ(scene->getBowTouch(), -1);
    EXPECT_FALSE(panel->getCurrent()->isVisible());
    app.touchUp(2, target);
    button->startBrightenEffect();
    app.stepSeconds(1.f);
    EXPECT_EQ(bladesThrown(), 0u);
    EXPECT_TRUE(button->isReady());
    EXPECT_FLOAT_EQ(button->getBrightness(), 5.f);  // the button's update stands still

    scene->resumeGame();
    EXPECT_FALSE(panel->isGamePaused());
    app.stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(button->getScale(), 1.f);
    EXPECT_FLOAT_EQ(button->getBrightness(), 1.f);
    wall->setMp(wall->getFullMp());
    app.touchDown(3, buttonCentre());
    app.touchMove(3, target);
    app.step();
    EXPECT_EQ(scene->getSkillTouch(), 3);
    app.touchUp(3, target);
    app.step();
    EXPECT_EQ(bladesThrown(), 1u);
    EXPECT_FALSE(button->isReady());
}

// The first stage's skill tutorial pauses the battle over the ready button
// and passes the drag in its hole on to the paused battle, whose bar takes
// it: the skill is cast then and its cool-down runs once the tutorial ends.
TEST_F(SkillPanelTest, TheSkillTutorialsDragCastsIntoThePausedBattle) {
    battle_stage::leaveBattle(app);
    GameDocument::getInstance()->getNewbieSaver()->seeTutorial(2);  // the welcome over the start
    scene = battle_stage::startStage(app, 1);
    ASSERT_NE(scene, nullptr);
    panel = scene->getSkillPanel();
    ASSERT_GT(panel->getSkills().size(), 0u);
    button = panel->getSkills().at(0);
    ASSERT_EQ(button->getInfo().id, 111);  // the skill the tutorial shows
    wall = scene->getVigilor();
    SceneManager* scenes = SceneManager::getInstance();
    ASSERT_TRUE(battle_stage::stepUntil(
        app,
        [&] {
            wall->setMp(wall->getFullMp());
            return scenes->getTutorialDlg() != nullptr;
        },
        button->getCoolDown() + 2.f));
    TutorialDialog* dialog = scenes->getTutorialDlg();
    ASSERT_EQ(dialog->getGroupId(), TutorialDialog::DRAG_GROUP);
    eng::RefVector<TutorialDialog*> kept;
    kept.pushBack(dialog);
    ASSERT_TRUE(scene->isPaused());
    ASSERT_TRUE(panel->isGamePaused());
    for (int i = 0; i < 600 && dialog->isInputBlocked(); ++i) app.step();
    const int mana = wall->getMp();

    app.touchDown(4, buttonCentre());
    app.touchMove(4, PointF(600.f, 300.f));
    app.touchUp(4, PointF(600.f, 300.f));
    app.step();
    EXPECT_FALSE(button->isReady());
    EXPECT_EQ(wall->getMp(), mana - button->getSkill()->getAttribute()->cost);
    EXPECT_EQ(button->getSkill()->getParent(), scene->getShakeContainer());
    const float swept = button->getPercentage();
    app.stepSeconds(1.f);
    EXPECT_FLOAT_EQ(button->getPercentage(), swept);  // still paused

    for (int taps = 0; taps < 20 && dialog->getParent(); ++taps) {
        for (int i = 0; i < 600 && dialog->isInputBlocked(); ++i) app.step();
        app.tap(PointF(900.f, 500.f));
    }
    ASSERT_EQ(dialog->getParent(), nullptr);
    EXPECT_FALSE(scene->isPaused());
    EXPECT_FALSE(panel->isGamePaused());
    app.stepSeconds(1.f);
    EXPECT_GT(button->getPercentage(), swept);
}

// A touch on a button that cannot start a drag is the bow's.
TEST_F(SkillPanelTest, ACoolingOrLowManaButtonRefusesTheTouchAndTheBowTakesIt) {
    for (const bool lowMana : {false, true}) {
        SCOPED_TRACE(lowMana ? "low mana" : "cooling");
        if (lowMana) {
            makeReady();
            wall->setMp(0);
            app.step();
            ASSERT_TRUE(button->isLowMana());
        } else {
            ASSERT_FALSE(button->isReady());
        }
        app.touchDown(2, buttonCentre());
        app.step();
        EXPECT_EQ(scene->getSkillTouch(), -1);
        EXPECT_EQ(scene->getBowTouch(), 2);
        EXPECT_EQ(panel->getSelected(), -1);
        app.touchUp(2, buttonCentre());
        app.step();
        EXPECT_EQ(scene->getBowTouch(), -1);
        app.step();
    EXPECT_EQ(bladesThrown(), 0u);
    }
}

}  // namespace

namespace {

TEST_F(SkillPanelTest, TheFactoryMakesOnlyActiveSkillsFilledFromTheBattle) {
    for (const int id : {114, 0, 211})
        EXPECT_EQ(SkillFactory::createSkill(id, false), nullptr) << id;
    const int id = skill->getInfo()->id;
    Skill* made = SkillFactory::createSkill(id, false);
    ASSERT_NE(made, nullptr);
    const EquipDoc* doc = UserDataManager::getInstance()->getSkillDoc(id);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(*made->getInfo(), *doc);
    EXPECT_EQ(made->getLevel(), doc->evo_lv);  // the evolution stage, not the upgrade level
    EXPECT_EQ(made->getAttribute(), BattleModel::getInstance()->getSkillAttr(id, false));
    EXPECT_EQ(made->getCastType(), skill->getCastType());  // the same kind at the same stage
}

}  // namespace

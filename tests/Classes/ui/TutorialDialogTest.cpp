/*
 * Runs tutorial groups through TutorialDialog, first over a few rows of its own and then in the
 * shipped first stage, and checks how steps advance, where touches end up and what is saved. The
 * first fixture loads the rows and a new document, puts the dialog on the scene and counts its
 * callback, while a probe beneath counts the touches that get through. A boxed step takes taps
 * only after its text is typed and a short wait has passed, so the tests step frames until input
 * unblocks. The stage tests use a real battle, which the dialog pauses and later resumes.
 */
#include "ui/TutorialDialog.h"

#include <gtest/gtest.h>

#include "Base/LabelEx.h"
#include "Classes/Model/ModelFixture.h"
#include "Model/GameDocument.h"
#include "Model/NewbieSaver.h"
#include "battle/MonsterCtrl.h"
#include "common/SceneManager.h"
#include "config/TutorialConfigItem.h"
#include "engine/base/FileUtils.h"
#include "engine/testkit/TempDir.h"
#include "sprite/monster/Monster.h"
#include "support/BattleTest.h"
#include "support/ScreensTestSupport.h"
#include "support/TutorialRows.h"

namespace {

using screens_test::ScreenTest;

// Group 50: three boxed steps, listed out of id order. Group 51: a pointing
// step on a focus node, then a plain one.
const char* const ROWS = R"([
  {"id":503,"group":50,"frame_type":2,"avatar_position":0,"focus_flag":0,"arrow_flag":0,"des_en":"Third.","des_ch":""},
  {"id":501,"group":50,"frame_type":1,"avatar_position":1,"focus_flag":0,"arrow_flag":0,"des_en":"The first step's text, typed out.","des_ch":""},
  {"id":502,"group":50,"frame_type":1,"avatar_position":2,"focus_flag":0,"arrow_flag":0,"des_en":"Second","des_ch":""},
  {"id":511,"group":51,"frame_type":2,"avatar_position":0,"focus_flag":1,"arrow_flag":1,"des_en":"Tap it","des_ch":""},
  {"id":512,"group":51,"frame_type":0,"avatar_position":0,"focus_flag":0,"arrow_flag":0,"des_en":"Done","des_ch":""}
])";
// Passed explicitly where the typed count is checked, since the number of bytes typed depends on
// the frame's length.
constexpr float FRAME = 1.f / 60.f;
// Lies outside both holes used below: the button covers x 200 to 300 and y 100 to 160, the skill
// node 100 to 180 both ways.
const eng::Vec2 ANYWHERE(900.f, 500.f);

class TutorialDialogTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The rows have to be in place before a dialog is created, since its steps come from them.
        tutorial_rows::use(ROWS);
        GameDocument::getInstance()->resetForTests();
        GameDocument::getInstance()->load();  // a new document in the empty writable directory
    }
    void TearDown() override {
        // Cleared before the base class tears down, so that SceneManager does not keep pointing at
        // this test's dialog.
        sm()->setTutorialDlg(nullptr);
        ScreenTest::TearDown();
        tutorial_rows::clear();
        GameDocument::getInstance()->resetForTests();
    }

    // The dialog on the screen's scene, as SceneManager shows it.
    TutorialDialog* show(int group, const std::vector<eng::Node*>& focus = {}) {
        TutorialDialog* dialog = keep(TutorialDialog::create(group, focus));
        // A failed create is handed back as null, so that the caller's ASSERT_NE reports it.
        if (!dialog) return nullptr;
        scene->addChild(dialog, SceneManager::Z_TUTORIAL);
        // The hole is measured from this point, which is (512, 307) in the pointing test.
        dialog->setPosition(scene->getContentSize().width / 2.f, scene->getContentSize().height / 2.f);
        sm()->setTutorialDlg(dialog);
        dialog->setCallback([this](TutorialDialog* d) {
            ++callbacks;
            EXPECT_EQ(d->getParent(), scene) << "the callback comes before the removal";
        });
        return dialog;
    }
    // Frames until the step's text is typed and taps are taken.
    void typeOut(TutorialDialog* dialog) {
        // The limit of 600 frames keeps a dialog that stays blocked from hanging the run; the
        // checks after it fail instead.
        for (int i = 0; i < 600 && dialog->isInputBlocked(); ++i) app->step();
    }

    // A member, so it exists before SetUp loads the document and each test begins with an empty
    // directory.
    eng::testkit::TempDir writable;
    int callbacks = 0;
};

TEST_F(TutorialDialogTest, StepsTypeOutInIdOrderAndOnlyATapAfterTypingAdvances) {
    TutorialDialog* dialog = show(50);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->getSteps().size(), 3u);
    struct Step {
        int id;
        const char* text;
    };
    const Step steps[] = {{501, "The first step's text, typed out."}, {502, "Second"}, {503, "Third."}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(steps[i].id);
        EXPECT_EQ(dialog->getSteps()[i]->getConfigId(), steps[i].id);
        // The index counts from one, so the first entry of the list reads 1.
        EXPECT_EQ(dialog->getStepIndex(), int(i) + 1);
        const std::string text = steps[i].text;
        EXPECT_EQ(dialog->getText(), text);
        // From the second round on, this runs straight after the tap that ended the previous step:
        // typing must have started over at zero and input must be blocked again.
        EXPECT_EQ(dialog->getTypedCount(), 0u);
        EXPECT_TRUE(dialog->isInputBlocked());
        EXPECT_TRUE(dialog->getTextBox()->isVisible());
        // One byte a frame at 60 frames a second; dt x 100 bytes on longer frames.
        app->step(1, FRAME);
        EXPECT_EQ(dialog->getTypedCount(), 1u);
        app->step(1, 0.03f);
        // 0.03 s x 100 is 3 bytes, on top of the 1 already typed.
        EXPECT_EQ(dialog->getTypedCount(), 4u);
        // The shortest text has 6 bytes, so after 4 the typing is still going on and the next tap
        // falls into it.
        EXPECT_EQ(dialog->getLabel()->getString(), text.substr(0, 4));
        // A tap while typing, and one before the half second after it, do nothing.
        app->tap(ANYWHERE);
        EXPECT_EQ(dialog->getStepIndex(), int(i) + 1);
        for (int f = 0; f < 100 && dialog->getTypedCount() < text.size(); ++f) app->step();
        EXPECT_EQ(dialog->getLabel()->getString(), text);
        // 0.3 s is short of the half second, so the tap that follows is dropped.
        app->step(1, 0.3f);
        app->tap(ANYWHERE);
        EXPECT_EQ(dialog->getStepIndex(), int(i) + 1);
        EXPECT_EQ(callbacks, 0);
        // Together with the wait before the tap this makes 0.6 s. If the dropped tap had restarted
        // the wait, input would still be blocked here.
        app->step(1, 0.3f);
        EXPECT_FALSE(dialog->isInputBlocked());
        app->tap(ANYWHERE);
    }
    // The last tap ended the group, once.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(sm()->getTutorialDlg(), nullptr);
    // This includes the taps that the dialog ignored while typing or waiting: it claims them
    // without acting on them.
    EXPECT_EQ(probe->began, 0) << "the dialog swallows what it claims";
    app->tap(ANYWHERE);
    app->stepSeconds(1.f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(probe->began, 1) << "with the dialog gone taps reach the screen";
}

TEST_F(TutorialDialogTest, TheFirstStepMarksTheGroupSeenAndSavesTheDocument) {
    const std::string path = GameDocument::getInstance()->getDocPath();
    // Removed first, so that finding the file afterwards proves that showing the dialog wrote it.
    eng::FileUtils::getInstance()->removeFile(path);
    ASSERT_FALSE(GameDocument::getInstance()->getNewbieSaver()->getTutorialState(50));
    // No frame is stepped and nothing is tapped: the mark is set when the first step starts, not
    // when the group ends.
    ASSERT_NE(show(50), nullptr);
    EXPECT_TRUE(GameDocument::getInstance()->getNewbieSaver()->getTutorialState(50));
    ASSERT_TRUE(eng::FileUtils::getInstance()->isFileExist(path));
    // What was saved holds the mark.
    GameDocument::getInstance()->resetForTests();
    GameDocument::getInstance()->load();
    EXPECT_TRUE(GameDocument::getInstance()->getNewbieSaver()->getTutorialState(50));
    // Only the group that was shown is marked.
    EXPECT_FALSE(GameDocument::getInstance()->getNewbieSaver()->getTutorialState(51));
}

TEST_F(TutorialDialogTest, AGroupWithoutRowsEndsOnceOnScreenButIsMarkedSeen) {
    // No row carries group 77, so the dialog has no step to show and has to end by itself, without
    // a tap.
    sm()->showTutorial(77, {}, 0.f);
    app->step();
    EXPECT_TRUE(GameDocument::getInstance()->getNewbieSaver()->getTutorialState(77));
    app->step(2);
    EXPECT_EQ(sm()->getTutorialDlg(), nullptr);
    for (eng::Node* child : scene->getChildren()) EXPECT_EQ(dynamic_cast<TutorialDialog*>(child), nullptr);
    app->tap(ANYWHERE);
    // The tap reaches the screen, so nothing invisible is left behind to swallow it.
    EXPECT_EQ(probe->began, 1);
}

TEST_F(TutorialDialogTest, APointingStepPassesATapInsideTheHoleToTheNodeBeneath) {
    eng::Node* button = eng::Node::create();
    button->setContentSize(eng::Size(100.f, 60.f));
    button->setPosition(200.f, 100.f);
    screen->addChild(button);
    TutorialDialog* dialog = show(51, {button});
    ASSERT_NE(dialog, nullptr);
    // The hole is the button's box, measured from the dialog's centre.
    EXPECT_EQ(dialog->getHole(), eng::Rect(200.f - 512.f, 100.f - 307.f, 100.f, 60.f));
    typeOut(dialog);
    app->tap(ANYWHERE);  // outside the hole: nothing
    app->step(2);
    EXPECT_EQ(dialog->getStepIndex(), 1);
    EXPECT_EQ(probe->began, 0);
    app->tap(eng::Vec2(250.f, 130.f));
    EXPECT_EQ(probe->began, 0) << "the real touch stays with the dialog";
    // The dialog passes the touch on a frame later, with its beginning and end together, and moves
    // to the next step.
    app->step();
    EXPECT_EQ(probe->began, 1);
    EXPECT_EQ(probe->ended, 1);
    EXPECT_EQ(dialog->getStepIndex(), 2);
    // The next step has no box: nothing blocks, no hole; a tap anywhere ends it.
    EXPECT_FALSE(dialog->isInputBlocked());
    EXPECT_EQ(dialog->getHole().size, eng::Size::ZERO);
    app->tap(ANYWHERE);
    EXPECT_EQ(callbacks, 1);
    // Still 1: the dialog claims the closing tap even when its step has no box.
    EXPECT_EQ(probe->began, 1);
}

// The shipped first stage: its tutorial pauses the battle, and tapping
// through it resumes the battle once.
class TutorialStageTest : public battle_stage::BattleTest {
protected:
    void TearDown() override {
        SceneManager::getInstance()->setTutorialDlg(nullptr);
        BattleTest::TearDown();
    }
    // Returns copies, so that two moments can be compared. Entries follow the order of the monster
    // list.
    std::vector<eng::Vec2> positions(MainGameScene* scene) {
        std::vector<eng::Vec2> at;
        for (Monster* m : scene->getMonsterCtrl()->getMonsters()) at.push_back(m->getPosition());
        return at;
    }
};

TEST_F(TutorialStageTest, TappingThroughTheFirstStagesTutorialResumesTheBattleOnce) {
    MainGameScene* scene = battle_stage::startStage(app, 1);
    ASSERT_NE(scene, nullptr);
    SceneManager* sm = SceneManager::getInstance();
    TutorialDialog* dialog = nullptr;
    // The dialog is assigned inside the loop condition, since it appears only some frames after
    // the stage starts.
    for (int i = 0; i < 600 && !(dialog = sm->getTutorialDlg()); ++i) app.step();
    ASSERT_NE(dialog, nullptr);
    eng::RefVector<TutorialDialog*> kept;
    // Holds a reference, so that the dialog can still be asked for its parent after it has left
    // the scene.
    kept.pushBack(dialog);
    EXPECT_EQ(dialog->getGroupId(), 2);
    EXPECT_TRUE(scene->isPaused());
    app.stepSeconds(2.f);
    const std::vector<eng::Vec2> frozen = positions(scene);
    const float time = scene->getGameTime();
    app.stepSeconds(2.f);
    EXPECT_EQ(positions(scene), frozen);
    // The game time is compared as well, because two empty monster lists would also be equal.
    EXPECT_EQ(scene->getGameTime(), time);

    // Each round waits until taps are taken and then gives one. The loop ends when the dialog
    // leaves the scene, or after 20 taps at most.
    for (int taps = 0; taps < 20 && dialog->getParent(); ++taps) {
        for (int i = 0; i < 600 && dialog->isInputBlocked(); ++i) app.step();
        app.tap(ANYWHERE);
    }
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(sm->getTutorialDlg(), nullptr);
    EXPECT_FALSE(scene->isPaused());
    // Waits up to 600 frames for a monster and stops the test if none comes, as before[0] further
    // down needs one.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 600; ++i) {
            if (!scene->getMonsterCtrl()->getMonsters().empty()) return true;
            app.step();
        }
        return false;
    }());
    const std::vector<eng::Vec2> before = positions(scene);
    app.stepSeconds(0.5f);
    const std::vector<eng::Vec2> after = positions(scene);
    ASSERT_FALSE(after.empty());
    EXPECT_NE(after[0], before[0]) << "monsters move again";
    // Resumed once: a later pause holds.
    scene->pauseGame(false, false);
    // A second resume still pending would let the game time run on during the next second.
    const float paused = scene->getGameTime();
    app.stepSeconds(1.f);
    EXPECT_EQ(scene->getGameTime(), paused);
    scene->resumeGame();
}

TEST_F(TutorialStageTest, InTheDragGroupOnlyTheHolesTouchesReachTheBattleAndLeavingItAdvances) {
    // Marks the stage's own tutorial as seen, so that group 2 does not open and get in the way of
    // the drag group.
    GameDocument::getInstance()->getNewbieSaver()->seeTutorial(2);
    MainGameScene* scene = battle_stage::startStage(app, 1);
    ASSERT_NE(scene, nullptr);
    eng::Node* skill = eng::Node::create();
    skill->setContentSize(eng::Size(80.f, 80.f));
    skill->setPosition(100.f, 100.f);
    scene->addChild(skill);
    SceneManager* sm = SceneManager::getInstance();
    sm->showTutorial(TutorialDialog::DRAG_GROUP, {skill}, 0.f);
    app.step(2);
    TutorialDialog* dialog = sm->getTutorialDlg();
    ASSERT_NE(dialog, nullptr);
    eng::RefVector<TutorialDialog*> kept;
    kept.pushBack(dialog);
    // The battle is paused during the whole drag, yet touches inside the hole must still reach the
    // bow.
    ASSERT_TRUE(scene->isPaused());
    for (int i = 0; i < 600 && dialog->isInputBlocked(); ++i) app.step();
    // Both points lie within the skill node's box, which spans 100 to 180 in x and y.
    const eng::Vec2 inside(140.f, 140.f), alsoInside(150.f, 170.f);

    // Outside the hole: neither the battle nor the steps.
    app.touchDown(1, ANYWHERE);
    // getBowTouch gives the id of the touch that holds the bow, or -1 for none. Each gesture here
    // uses its own id, so the value tells which one arrived.
    EXPECT_EQ(scene->getBowTouch(), -1);
    app.touchUp(1, ANYWHERE);
    EXPECT_EQ(dialog->getStepIndex(), 1);
    // A drag within the hole is the battle's alone.
    app.touchDown(2, inside);
    EXPECT_EQ(scene->getBowTouch(), 2);
    app.touchMove(2, alsoInside);
    app.touchUp(2, alsoInside);
    EXPECT_EQ(scene->getBowTouch(), -1);
    EXPECT_EQ(dialog->getStepIndex(), 1);
    // One that leaves the hole also moves on (the step has no pointer).
    app.touchDown(3, inside);
    app.touchUp(3, ANYWHERE);
    EXPECT_EQ(scene->getBowTouch(), -1);
    // The release outside does two things: the battle lets go of the bow and the tutorial goes one
    // step on.
    EXPECT_EQ(dialog->getStepIndex(), 2);
}

}  // namespace

// Golden frames of the battle's framed screens, each alone over stage 1 or 2
// of the shipped game at half the design size: the pause panel, the
// resistance hint with all four of its lines, the tutorial's text box with
// its guide, and (at full size, cut to the bar) the skill buttons. They catch
// a nine-slice cut at the wrong size, a text that does not show, an empty
// character panel and two buttons sharing one picture.
// (Mesa's leak suppressions for this binary come with BattleHudGoldenTest.cpp.)
#if VIGILOR_WITH_GLES
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "Classes/Model/ModelFixture.h"
#include "battle/PausePanel.h"
#include "battle/ResistPopup.h"
#include "common/RecycleManager.h"
#include "common/SceneManager.h"
#include "common/StringManager.h"
#include "config/ConfigsManager.h"
#include "controllers/EquipController.h"
#include "controllers/UserDataManager.h"
#include "engine/gles/GlesTestSupport.h"
#include "sprite/skill/Skill.h"
#include "sprite/skill/SkillNode.h"
#include "sprite/skill/SkillPanel.h"
#include "support/BattleStage.h"
#include "support/ShippedGolden.h"
#include "ui/TutorialDialog.h"
#include "utils/FileHelper.h"

namespace {

using eng::gles::test::expectGoldenPart;

class BattleScreensGolden : public shipped_golden::ShippedGoldenTest {
protected:
    ResistPopup* openedHint() {
        for (int i = 0; i < 300; ++i) {
            app->step();
            for (eng::Node* child : eng::Director::getInstance()->getRunningScene()->getChildren())
                if (auto* p = dynamic_cast<ResistPopup*>(child)) return p;
        }
        return nullptr;
    }

};

TEST_F(BattleScreensGolden, PausePanel) {
    open(512, 307);
    MainGameScene* scene = battle_stage::startStage(*app, 2);
    ASSERT_NE(scene, nullptr);
    app->step(30);
    scene->pauseGame(true, false);
    ASSERT_TRUE(scene->getPausePanel()->isVisible());
    app->step(10);
    eng::gles::test::expectGoldenFrame(surface, "battle_pause_panel");
}

// Stage 2's first hinted monster made to resist every element, so that the
// popup shows all four lines and the three separators between them.
TEST_F(BattleScreensGolden, ResistHintWithItsFourLines) {
    open(512, 307);
    nlohmann::json data = nlohmann::json::parse(FileHelper::read(VIGILOR_SOURCE_DIR "/Resources/data/data.json"));
    for (auto& row : data["monster"])
        if (row["monster_id"] == 1031)
            for (const char* key : {"mdef_wind", "mdef_earth", "mdef_water", "mdef_fire"}) row[key] = 600;
    ASSERT_TRUE(ConfigsManager::getInstance()->init()->load(data.dump().c_str()));
    StringManager::getInstance()->init();
    MainGameScene* scene = battle_stage::startStage(*app, 2, 3000, nullptr, 0, true);
    ASSERT_NE(scene, nullptr);
    ResistPopup* popup = openedHint();
    ASSERT_NE(popup, nullptr) << "the hint did not open";
    app->step(20);  // inside the first second: the first monster is shown
    eng::gles::test::expectGoldenFrame(surface, "battle_resist_hint");
}

// Stage 1's first tutorial: the text box beside the guide, typed out.
TEST_F(BattleScreensGolden, TutorialBoxWithItsGuide) {
    open(512, 307);
    MainGameScene* scene = battle_stage::startStage(*app, 1);
    ASSERT_NE(scene, nullptr);
    TutorialDialog* dialog = nullptr;
    ASSERT_TRUE(battle_stage::stepUntil(
        *app, [&] { return (dialog = SceneManager::getInstance()->getTutorialDlg()) != nullptr; }, 10.f));
    ASSERT_TRUE(battle_stage::stepUntil(*app, [&] { return !dialog->isInputBlocked(); }, 10.f));
    app->step(2);
    eng::gles::test::expectGoldenFrame(surface, "battle_tutorial_box");
}

// The skill bar at full size, cut out of the frame: every button its own
// skill's icon.
TEST_F(BattleScreensGolden, SkillBarButtonsShowTheirOwnSkills) {
    open(1024, 614);
    // The first bow's skills, owned, so that the bar has its buttons.
    for (int skill : EquipController::getInstance()->getSkills(11, false, false))
        UserDataManager::getInstance()->skillUnlock(skill);
    MainGameScene* scene = battle_stage::startStage(*app, 2);
    ASSERT_NE(scene, nullptr);
    app->step(30);
    SkillPanel* panel = scene->getSkillPanel();
    ASSERT_NE(panel, nullptr);
    std::set<int> icons;
    for (SkillNode* node : panel->getSkills()) icons.insert(node->getSkill()->getInfo()->evo_id);
    EXPECT_GE(icons.size(), 2u) << "the bar shows fewer than two different skills";
    expectGoldenPart(surface, 744, 484, 280, 130, "battle_skill_bar");
}

}  // namespace
#endif

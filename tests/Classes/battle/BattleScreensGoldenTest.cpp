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
#include "ui/TutorialDialog.h"
#include "utils/FileHelper.h"

namespace {

using eng::gles::test::comparePixels;
using eng::gles::test::goldenPath;
using eng::gles::test::loadRgba;
using eng::gles::test::updatingGoldens;
using eng::gles::writePng;

// The part of the frame from (x, y) (from the top left) of w x h compared
// with its golden, as expectGoldenFrame does for a whole frame.
void expectGoldenPart(eng::gles::OffscreenSurface& surface, int x, int y, int w, int h, const std::string& name) {
    const std::vector<uint8_t> whole = surface.readPixels();
    std::vector<uint8_t> part(size_t(w) * size_t(h) * 4);
    for (int row = 0; row < h; ++row)
        std::copy_n(whole.begin() + long((size_t(y + row) * size_t(surface.width()) + size_t(x)) * 4), size_t(w) * 4,
                    part.begin() + long(size_t(row) * size_t(w) * 4));
    const std::string path = goldenPath(name);
    if (updatingGoldens()) {
        ASSERT_TRUE(writePng(path, part, w, h));
        return;
    }
    int gw = 0, gh = 0;
    const std::vector<uint8_t> golden = loadRgba(path, gw, gh);
    ASSERT_FALSE(golden.empty()) << "no golden " << path << " (run with VIGILOR_UPDATE_GOLDENS=1)";
    const auto diff = comparePixels(part, golden);
    if (diff.sizeMismatch || diff.pixelsOff > 0) {
        const std::string out = std::string(VIGILOR_BINARY_DIR) + "/golden-actual/" + name + ".png";
        eng::FileUtils::getInstance()->createDirectory(std::string(VIGILOR_BINARY_DIR) + "/golden-actual");
        writePng(out, part, w, h);
        ADD_FAILURE() << name << ": " << (diff.sizeMismatch ? "size differs" : "pixels differ") << ", "
                      << diff.pixelsOff << " pixel(s) off, largest channel difference " << diff.maxDelta
                      << "; drawn part in " << out;
    }
}

class BattleScreensGolden : public model_test::ModelTest {
protected:
    void open(int width, int height) {
        eng::gles::EglOffscreenContext::preferSoftwareRendering();
        app = std::make_unique<eng::testkit::HeadlessApp>(eng::Size(float(width), float(height)),
                                                          eng::Size(1024.f, 614.f));
        ASSERT_TRUE(surface.create(width, height)) << "no surfaceless EGL context";
        eng::Director::getInstance()->setRenderer(&surface.renderer());
        ASSERT_TRUE(battle_stage::useShippedContent());
        battle_stage::newPlayer();
        StringManager::getInstance()->init();
        RecycleManager::getInstance()->releaseRecycle();
    }
    void TearDown() override {
        if (app) battle_stage::leaveBattle(*app);
        MonsterCenter::getInstance()->clear();
        eng::Director::getInstance()->setRenderer(nullptr);
        app.reset();
        surface.destroy();
        ModelTest::TearDown();
    }
    ResistPopup* openedHint() {
        for (int i = 0; i < 300; ++i) {
            app->step();
            for (eng::Node* child : eng::Director::getInstance()->getRunningScene()->getChildren())
                if (auto* p = dynamic_cast<ResistPopup*>(child)) return p;
        }
        return nullptr;
    }

    std::unique_ptr<eng::testkit::HeadlessApp> app;
    eng::gles::OffscreenSurface surface;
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

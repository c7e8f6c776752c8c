// Golden frames of the archery dialog at the design size on the shipped
// game, one per tab: the bow, turret and research columns with their info
// panel, and the material panel. They catch a panel out of place, a row or
// button overlapping another, a text that does not show and a nine-slice cut
// at the wrong size.
#if VIGILOR_WITH_GLES
#include "Classes/scenes/HomeFixture.h"
#include "Shader/ShaderProgramManager.h"
#include "engine/gles/GlesTestSupport.h"
#include "ui/ArcheryDialog.h"

namespace {

// The locked cards' grey and the showcase's brightening need the game's
// programs, linked as the launch links them.
class ArcheryGolden : public home_test::HomeGoldenTest {
protected:
    void SetUp() override {
        HomeGoldenTest::SetUp();
        ShaderProgramManager::getInstance()->resetForTests();
        ShaderProgramManager::getInstance()->link();
    }
    void TearDown() override {
        HomeGoldenTest::TearDown();
        ShaderProgramManager::getInstance()->resetForTests();
    }
};

TEST_F(ArcheryGolden, EachTab) {
    doc()->setStageId(10);
    for (const auto& [id, record] : doc()->getEquips()) doc()->getNewbieSaver()->setEquipUnlockStatus(id, 1);
    home_test::markEnteringOffersSeen();
    SceneManager::getInstance()->slideToEquipScene(SceneManager::TRANSITION_NONE);
    app->step(2);
    auto* dialog = dynamic_cast<ArcheryDialog*>(screens_test::shownLayer());
    ASSERT_NE(dialog, nullptr);
    const char* names[ArcheryDialog::TABS] = {"archery_bows", "archery_turrets", "archery_research",
                                              "archery_materials"};
    for (int tab = 0; tab < ArcheryDialog::TABS; ++tab) {
        SCOPED_TRACE(names[tab]);
        app->tap(centreOf(dialog->getTab(tab)));
        app->step(30);
        eng::gles::test::expectGoldenFrame(surface, names[tab]);
    }
}

}  // namespace
#endif

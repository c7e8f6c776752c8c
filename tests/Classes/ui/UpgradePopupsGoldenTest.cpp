// Golden frames of the upgrade popups over the shipped game, drawn by the GL
// renderer: the equipment upgrade popup with materials in its slots, so the
// stock, the preview rows, the level line and the priced button all show.
#if VIGILOR_WITH_GLES
#include <memory>
#include <string>

#include "Classes/Model/ModelFixture.h"
#include "Model/GameDocument.h"
#include "Shader/ShaderProgramManager.h"
#include "common/SceneManager.h"
#include "common/StringManager.h"
#include "controllers/UserDataManager.h"
#include "engine/gles/GlesTestSupport.h"
#include "engine/scene/Layer.h"
#include "support/BattleStage.h"
#include "support/ShippedGolden.h"
#include "ui/ArcheryUpgradePopup.h"
#include "ui/ResearchUpgradePopup.h"

namespace {

constexpr int OPEN_FRAMES = 20;

class UpgradePopupsGolden : public shipped_golden::ShippedGoldenTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        open(1024, 614);
        UserDataManager* user = UserDataManager::getInstance();
        user->updateCoin(5000 - GameDocument::getInstance()->getCoin(), 0);
        for (int id : {3101, 3102, 3103, 3201, 3302, 3403}) user->updateMaterial(id, 4, 0);
        screen = eng::Layer::create();
        SceneManager::getInstance()->runWithScene(screen, SceneManager::TRANSITION_NONE);
        app->step();
        ShaderProgramManager::getInstance()->link();
    }
    void detached() override { ShaderProgramManager::getInstance()->resetForTests(); }

    eng::Layer* screen = nullptr;
};

TEST_F(UpgradePopupsGolden, EquipmentUpgradeWithMaterialsPut) {
    ArcheryUpgradePopup* popup = ArcheryUpgradePopup::create(11);
    ASSERT_NE(popup, nullptr);
    SceneManager::getInstance()->addPopup(popup, false);
    app->step(OPEN_FRAMES);
    popup->onButtonClicked();  // the automatic choice fills the slots
    app->step(OPEN_FRAMES);
    eng::gles::test::expectGoldenFrame(surface, "popup_archery_upgrade");
}

TEST_F(UpgradePopupsGolden, ResearchUpgrade) {
    ResearchUpgradePopup* popup = ResearchUpgradePopup::create(31);
    ASSERT_NE(popup, nullptr);
    SceneManager::getInstance()->addPopup(popup, false);
    app->step(OPEN_FRAMES);
    eng::gles::test::expectGoldenFrame(surface, "popup_research_upgrade");
}

}  // namespace
#endif

// Golden frames of the evolve and skill popups over the shipped game, drawn
// by the GL renderer: each popup in the state a player meets it in, with its
// price and needs showing (a bow ready to evolve with one material short, a
// skill being raised, a skill at its maximum ready to evolve).
#if VIGILOR_WITH_GLES
#include <string>

#include "Classes/Model/ModelFixture.h"
#include "Model/GameDocument.h"
#include "Shader/ShaderProgramManager.h"
#include "common/SceneManager.h"
#include "controllers/EquipController.h"
#include "controllers/SkillController.h"
#include "controllers/UserDataManager.h"
#include "engine/gles/GlesTestSupport.h"
#include "engine/scene/Layer.h"
#include "support/BattleStage.h"
#include "support/ShippedGolden.h"
#include "ui/EvolvePopup.h"
#include "ui/SkillPopups.h"

namespace {

constexpr int OPEN_FRAMES = 20;

class EvolvePopupsGolden : public shipped_golden::ShippedGoldenTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        open(1024, 614);
        SkillController::getInstance()->init();
        UserDataManager* user = UserDataManager::getInstance();
        user->updateCoin(8000 - GameDocument::getInstance()->getCoin(), 0);
        user->updateMaterial(3104, 6 - user->getMaterialCount(3104), 0);
        user->updateMaterial(3101, 4 - user->getMaterialCount(3101), 0);
        user->updateMaterial(3105, 1 - user->getMaterialCount(3105), 0);
        screen = eng::Layer::create();
        SceneManager::getInstance()->runWithScene(screen, SceneManager::TRANSITION_NONE);
        app->step();
        ShaderProgramManager::getInstance()->link();
    }
    void detached() override { ShaderProgramManager::getInstance()->resetForTests(); }
    void show(eng::Node* popup) {
        ASSERT_NE(popup, nullptr);
        SceneManager::getInstance()->addPopup(popup, false);
        app->step(OPEN_FRAMES);
    }

    eng::Layer* screen = nullptr;
};

TEST_F(EvolvePopupsGolden, BowReadyToEvolve) {
    UserDataManager* user = UserDataManager::getInstance();
    EquipDoc* bow = user->getEquipDoc(11);
    bow->level = EquipController::getInstance()->getMaxLevel(bow->evo_id);
    user->equipEvolve(11);
    show(ArcheryEvolvePopup::create(11));
    eng::gles::test::expectGoldenFrame(surface, "popup_archery_evolve");
}

TEST_F(EvolvePopupsGolden, SkillUpgrade) {
    UserDataManager* user = UserDataManager::getInstance();
    user->getSkillDoc(111)->level = 1;
    user->skillUpgrade(111);
    show(SkillUpgradePopup::create(111));
    eng::gles::test::expectGoldenFrame(surface, "popup_skill_upgrade");
}

TEST_F(EvolvePopupsGolden, SkillReadyToEvolve) {
    UserDataManager* user = UserDataManager::getInstance();
    EquipDoc* fire = user->getSkillDoc(111);
    fire->level = SkillController::getInstance()->getMaxLevel(fire->evo_id);
    user->skillUpgrade(111);
    show(SkillEvolvePopup::create(111));
    eng::gles::test::expectGoldenFrame(surface, "popup_skill_evolve");
}

}  // namespace
#endif

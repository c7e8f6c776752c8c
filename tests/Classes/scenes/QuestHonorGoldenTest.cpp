// Golden frames of the daily quest screen (a quest in progress, one ready to
// claim and one claimed with its seal), the honor screen with cards at
// several stages, and the achievement banner over the home screen. They
// catch a nine-slice cut at the wrong size, a text that does not show, a
// part out of place or overlapping another.
#if VIGILOR_WITH_GLES
#include "Classes/scenes/QuestPlay.h"
#include "Model/NewbieSaver.h"
#include "Model/QuestModel.h"
#include "battle/RandomManager.h"
#include "common/SceneManager.h"
#include "controllers/AchvController.h"
#include "engine/ui/MenuItem.h"
#include "scenes/HonorScene.h"
#include "support/ShippedGolden.h"
#include "ui/DailyQuestDialog.h"
#include "ui/QuestPanel.h"

namespace {

class QuestHonorGolden : public shipped_golden::ShippedGoldenTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        open(1024, 614);
        // The same quests are drawn on every run.
        RandomManager::getGameRandom().setSeed(7);
    }
    void run(eng::Layer* layer) {
        SceneManager::getInstance()->runWithScene(layer, SceneManager::TRANSITION_NONE);
        app->step(2);
    }
    static eng::Vec2 centreOf(eng::Node* node) {
        const eng::Size s = node->getContentSize();
        return node->convertToWorldSpace(eng::Vec2(s.width / 2.f, s.height / 2.f));
    }
};

TEST_F(QuestHonorGolden, TheDailyQuestScreen) {
    QuestModel* quests = QuestModel::getInstance();
    quests->checkQuestRefresh();
    // Two quests played to their end, the third not started; the first claimed.
    int n = 0;
    for (auto& [key, quest] : GameDocument::getInstance()->getDailyQuests())
        if (n++ < 2) quest_test::play(key, quest->target);
    auto* dialog = DailyQuestDialog::create();
    run(dialog);
    app->tap(centreOf(dialog->getPanel(0)->getClaimButton()));
    app->stepSeconds(2.f);
    eng::gles::test::expectGoldenFrame(surface, "quest_dialog");
}

TEST_F(QuestHonorGolden, TheHonorScreen) {
    AchvController* achv = AchvController::getInstance();
    achv->addExp(AchvController::MONSTER_KILLED, 3500);
    achv->addExp(AchvController::COIN_SPENT, 7000);
    achv->addExp(AchvController::STAGE_REACHED, 300);
    run(HonorScene::create());
    app->step(10);
    eng::gles::test::expectGoldenFrame(surface, "honor_scene");
}

TEST_F(QuestHonorGolden, TheAchievementBannerOverTheHomeScreen) {
    AchvController::getInstance()->addExp(AchvController::MONSTER_KILLED, 3500);
    // The home screen's first tutorials are seen: only the banner is over it.
    GameDocument::getInstance()->getNewbieSaver()->seeTutorial(1);
    GameDocument::getInstance()->getNewbieSaver()->seeTutorial(9);
    SceneManager::getInstance()->slideToMainScene(SceneManager::TRANSITION_NONE);
    app->step(2);
    SceneManager::getInstance()->showHonor(AchvController::MONSTER_KILLED);
    app->stepSeconds(0.8f);
    eng::gles::test::expectGoldenFrame(surface, "achieve_banner");
}

}  // namespace
#endif

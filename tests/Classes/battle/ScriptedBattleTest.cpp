// Stage 1 of the shipped game, headless, won by the scripted player through
// injected touches on the battle scene: the bow in hand aims, holds and
// shoots, its arrows kill every monster before the wall falls, and the win
// pays out and is saved.
#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/Model/ModelFixture.h"
#include "Model/BattleRecordModel.h"
#include "Model/NewbieDocument.h"
#include "Model/PlayerThewSaver.h"
#include "Model/UserModel.h"
#include "battle/MonsterCtrl.h"
#include "common/RecycleManager.h"
#include "controllers/BattleController.h"
#include "sprite/wall/Vigilor.h"
#include "sprite/weapon/Bow.h"
#include "support/BattleStage.h"
#include "support/ScriptedPlayer.h"

namespace {

class ScriptedBattleTest : public model_test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(battle_stage::useShippedContent());
        battle_stage::newPlayer();
        RecycleManager::getInstance()->releaseRecycle();
    }
    void TearDown() override {
        battle_stage::leaveBattle(app);
        MonsterCenter::getInstance()->clear();
        ModelTest::TearDown();
    }

    eng::testkit::HeadlessApp app;
};

TEST_F(ScriptedBattleTest, TheScriptedPlayerWinsStageOne) {
    PlayerThewSaver* thews = doc()->getPlayerSaver()->getThewSaver();
    thews->setCount(0, 3);
    thews->setMaxCount(0, 5);
    // The tutorial dialog of stage 1 has no steps to play through yet: the
    // player has seen it, so the battle is not paused for it.
    UserModel::getInstance()->getNewbieDoc()->seeTutorial(2);
    const int coins = doc()->getCoin();
    const int crystals = doc()->getCrystal();
    MainGameScene* scene = battle_stage::startStage(app, 1);
    ASSERT_NE(scene, nullptr);
    Bow* bow = dynamic_cast<Bow*>(scene->getBow());
    ASSERT_NE(bow, nullptr) << "the new player's bow is not in hand";
    const int stamina = thews->getCount(0);
    std::filesystem::remove(docPath());

    weapon_test::ScriptedPlayer player(app, bow, [scene] { return scene->getBulletTargets(); });
    const bool over = player.playUntil([&] { return scene->isGameOver(); }, 240.f);
    ASSERT_TRUE(over);
    EXPECT_GT(scene->getVigilor()->getHp(), 0) << "the wall fell";
    EXPECT_TRUE(scene->getMonsterCtrl()->isMissionFinished());
    EXPECT_TRUE(scene->getMonsterCtrl()->hasMonstersAllDead());
    EXPECT_GT(player.presses(), 0);
    EXPECT_FALSE(BattleModel::getInstance()->getBattleRecordModel()->getShootArrowRecord().empty());

    // calcWinResult: the coins picked up plus the bonus, crystals, the next
    // stage, a point of stamina, and the document saved.
    BattleController* result = BattleController::getInstance();
    EXPECT_GT(result->getCoins(), 0);
    EXPECT_EQ(doc()->getCoin(), coins + result->getCoins() + result->getBonus());
    EXPECT_GE(result->getCrystal(), 1);
    EXPECT_EQ(doc()->getCrystal(), crystals + result->getCrystal());
    EXPECT_EQ(doc()->getStageId(), 2);
    EXPECT_EQ(result->getThewCount(), 1);
    EXPECT_EQ(thews->getCount(0), stamina + 1);
    ASSERT_TRUE(std::filesystem::exists(docPath())) << "the win was not saved";
    GameDocument::getInstance()->resetForTests();
    GameDocument::getInstance()->load();
    EXPECT_EQ(GameDocument::getInstance()->getStageId(), 2);
    EXPECT_EQ(GameDocument::getInstance()->getCoin(), coins + result->getCoins() + result->getBonus());
}

}  // namespace

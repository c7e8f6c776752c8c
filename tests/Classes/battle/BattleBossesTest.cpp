// Bosses in the shipped game's battle: the last boss of a normal stage
// explodes (two armatures on the shake container that go when they have
// played), its death leap shakes the battle, and a dragon's grade tells the
// monster controller how many monsters to call in for it.
#include <gtest/gtest.h>

#include "Classes/Model/ModelFixture.h"
#include "battle/MainGameScene.h"
#include "battle/MonsterCtrl.h"
#include "common/RecycleManager.h"
#include "common/ResourceManager.h"
#include "controllers/BattleController.h"
#include "controllers/MonsterController.h"
#include "engine/armature/Armature.h"
#include "sprite/monster/MonsterCenter.h"
#include "sprite/monster/particular/Barbarian.h"
#include "sprite/monster/particular/FieryDragon.h"
#include "support/BattleStage.h"

namespace {

// Shipped kinds: 3051 a barbarian, 4051 a fiery dragon.
constexpr int BARBARIAN_KIND = 3051;
constexpr int DRAGON_KIND = 4051;

class BattleBossesTest : public model_test::ModelTest {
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
    // The monster the controller placed last, once released; its sheet is
    // loaded here, as the stage's loading does for the stage's own kinds.
    Monster* place(MainGameScene* scene, int kind, int grade) {
        MonsterCtrl* ctrl = scene->getMonsterCtrl();
        const int model = BattleController::getInstance()->getMonsterModelId(kind);
        const std::string path = MonsterCenter::getInstance()->getSpriteProperty(model)->getPath();
        ResourceManager::getInstance()->loadPlist(scene, path + ".plist", path + ".png", false);
        ctrl->addMonster(kind, 0, PointF(0.f, 300.f), false, 100, 1, true, grade);
        app.step();
        return ctrl->getMonsters().empty() ? nullptr : ctrl->getMonsters().back();
    }
    static int armatures(eng::Node* node) {
        int n = 0;
        for (eng::Node* child : node->getChildren())
            if (dynamic_cast<eng::Armature*>(child)) ++n;
        return n;
    }

    eng::testkit::HeadlessApp app;
};

TEST_F(BattleBossesTest, TheLastBossExplodesAndItsDeathShakesTheBattle) {
    MainGameScene* scene = battle_stage::startStage(app, 2);
    ASSERT_NE(scene, nullptr);
    auto* boss = dynamic_cast<Barbarian*>(place(scene, BARBARIAN_KIND, 2));
    ASSERT_NE(boss, nullptr);
    ShakeContainer* container = scene->getShakeContainer();
    ASSERT_EQ(boss->getParent(), container);
    const int before = armatures(container);
    boss->die();
    EXPECT_EQ(armatures(container), before + 2);
    // The leap back lands and shakes (through the slow motion).
    for (int i = 0; i < 600 && container->getAmplitude() <= 0.f; ++i) app.step();
    EXPECT_GT(container->getAmplitude(), 0.f);
    // Played once, the explosion leaves nothing behind.
    for (int i = 0; i < 1200 && armatures(container) > before; ++i) app.step();
    EXPECT_EQ(armatures(container), before);
}

TEST_F(BattleBossesTest, ADragonsGradeSetsTheMonstersCalledInForIt) {
    MainGameScene* scene = battle_stage::startStage(app, 2);
    ASSERT_NE(scene, nullptr);
    const int grade = 11;
    ASSERT_GT(MonsterController::getSkillParam(grade), 1);
    auto* dragon = dynamic_cast<FieryDragon*>(place(scene, DRAGON_KIND, grade));
    ASSERT_NE(dragon, nullptr);
    EXPECT_EQ(scene->getMonsterCtrl()->getDragonCallMonNum(), MonsterController::getSkillParam(grade));
}

}  // namespace

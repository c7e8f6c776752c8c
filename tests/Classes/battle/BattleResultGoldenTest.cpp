// Golden frames of the battle result popup over stage 2 of the shipped game,
// once its show is over: a won stage with its rows counted, a fallen wall,
// and a lost duel with its summary and the winner's stamp. They catch a row
// out of place, a number in the wrong glyphs and a missing summary box.
// (Mesa's leak suppressions for this binary come with BattleHudGoldenTest.cpp.)
#if VIGILOR_WITH_GLES
#include "Model/GameDocument.h"
#include "battle/MainGameScene.h"
#include "battle/MonsterCtrl.h"
#include "battle/RandomManager.h"
#include "utils/SystemRandom.h"
#include "controllers/BattleController.h"
#include "engine/gles/GlesTestSupport.h"
#include "sprite/monster/Monster.h"
#include "sprite/wall/Vigilor.h"
#include "support/BattleStage.h"
#include "support/ShippedGolden.h"
#include "support/VersusRecord.h"
#include "ui/BattleWinPopup.h"

namespace {

class BattleResultGolden : public shipped_golden::ShippedGoldenTest {
protected:
    // The same battle and rewards whatever ran before in the process.
    static void seed() {
        RandomManager::getGameRandom().setSeed(38);
        SystemRandom::srand48(38);
        SystemRandom::forScene(true).seed(38);
    }
    static BattleWinPopup* resultPopup(MainGameScene* scene) {
        for (eng::Node* child : scene->getChildren())
            if (auto* popup = dynamic_cast<BattleWinPopup*>(child)) return popup;
        return nullptr;
    }
    // Runs until the popup may be left, then half a second more for the
    // tip's blink to settle on a frame.
    void untilLeaveAllowed(MainGameScene* scene) {
        BattleWinPopup* popup = nullptr;
        ASSERT_TRUE(battle_stage::stepUntil(*app, [&] { return (popup = resultPopup(scene)) && popup->isLeaveAllowed(); }, 12.f));
        app->step(30);
    }
};

TEST_F(BattleResultGolden, WonStage) {
    open(1024, 614);
    seed();
    MainGameScene* scene = battle_stage::startStage(*app, 2);
    ASSERT_NE(scene, nullptr);
    BattleController::getInstance()->setRandomSeed(38);
    ASSERT_TRUE(battle_stage::stepUntil(
        *app,
        [&] {
            for (Monster* m : scene->getMonsterCtrl()->getMonsters())
                if (!m->isDead()) m->die();
            return scene->isGameOver();
        },
        90.f));
    untilLeaveAllowed(scene);
    eng::gles::test::expectGoldenFrame(surface, "battle_result_won");
}

TEST_F(BattleResultGolden, FallenWall) {
    open(1024, 614);
    seed();
    MainGameScene* scene = battle_stage::startStage(*app, 2);
    ASSERT_NE(scene, nullptr);
    BattleController::getInstance()->setRandomSeed(38);
    scene->getVigilor()->setHp(12);
    ASSERT_TRUE(battle_stage::stepUntil(*app, [&] { return scene->isGameOver(); }, 120.f));
    untilLeaveAllowed(scene);
    eng::gles::test::expectGoldenFrame(surface, "battle_result_lost");
}

TEST_F(BattleResultGolden, LostDuel) {
    open(1024, 614);
    seed();
    ASSERT_TRUE(battle_stage::placeOpponentRecord("Rival", {{2000, -150}}, 120));
    GameDocument::getInstance()->setPlayerName("Ada");
    MainGameScene* scene = battle_stage::startStage(*app, battle_stage::VERSUS_STAGE, 3000, nullptr, 1);
    ASSERT_NE(scene, nullptr);
    BattleController::getInstance()->setRandomSeed(38);
    scene->getVigilor()->setHp(12);
    ASSERT_TRUE(battle_stage::stepUntil(*app, [&] { return scene->isGameOver(); }, 120.f));
    BattleWinPopup* popup = resultPopup(scene);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(battle_stage::stepUntil(*app, [&] { return popup->isBattleInfoPending(); }, 3.f));
    app->tap(eng::Vec2(512.f, 307.f));
    untilLeaveAllowed(scene);
    eng::gles::test::expectGoldenFrame(surface, "battle_result_duel");
}

}  // namespace
#endif

// A stage of the shipped game run headless at 1/60 s frames, from the
// loading screen to its end: waves leaving at their times in their layouts,
// pause and resume, the back key, the wall falling and the loss saved, the
// win, the scripted player winning stage 1 with the bow, the slow motion
// after the last boss on the settable clock, a second battle in the same
// process starting clean, and bosses in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "Classes/Model/ModelFixture.h"
#include "Model/BattleRecordModel.h"
#include "Model/NewbieDocument.h"
#include "Model/PlayerThewSaver.h"
#include "Model/UserModel.h"
#include "battle/BattleCacheNode.h"
#include "battle/Formation.h"
#include "battle/BowPanel.h"
#include "battle/MainGameUI.h"
#include "battle/Mission.h"
#include "battle/MonsterCtrl.h"
#include "battle/RandomManager.h"
#include "common/GameResources.h"
#include "common/RecycleManager.h"
#include "common/ResourceManager.h"
#include "controllers/BattleController.h"
#include "controllers/MonsterController.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Scheduler.h"
#include "sprite/monster/Monster.h"
#include "sprite/monster/MonsterCenter.h"
#include "sprite/monster/particular/Barbarian.h"
#include "sprite/monster/particular/FieryDragon.h"
#include "sprite/wall/Vigilor.h"
#include "sprite/weapon/Bow.h"
#include "sprite/weapon/EquippedWeaponsMgr.h"
#include "sprite/wall/WallFactory.h"
#include "sprite/wall/WallSprite.h"
#include "support/BattleTest.h"
#include "support/ScriptedPlayer.h"
#include "ui/BattleWinPopup.h"

namespace {

class BattleSceneTest : public battle_stage::BattleTest {
protected:
    MainGameScene* start(int stage) {
        MainGameScene* scene = battle_stage::startStage(app, stage);
        EXPECT_NE(scene, nullptr);
        return scene;
    }
    template <class F>
    bool stepUntil(F condition, float seconds) {
        return battle_stage::stepUntil(app, condition, seconds);
    }
    // Kills every live monster without the bow.
    static void killAll(MainGameScene* scene) {
        for (Monster* m : scene->getMonsterCtrl()->getMonsters())
            if (!m->isDead()) m->die();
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

    static BattleWinPopup* resultPopup(MainGameScene* scene) {
        for (eng::Node* child : scene->getChildren())
            if (auto* popup = dynamic_cast<BattleWinPopup*>(child)) return popup;
        return nullptr;
    }

};

TEST_F(BattleSceneTest, LoadingStepsOneItemAFrameToAHundredPercentThenSlidesToTheBattle) {
    BattleModel::getInstance()->initBattleInfo(2, 0, 1);
    SceneManager::getInstance()->slideToLoadingScene(SceneManager::TRANSITION_NONE);
    app.step();
    auto* loading = dynamic_cast<LoadingScene*>(eng::Director::getInstance()->getRunningScene()->getChildren().at(0));
    ASSERT_NE(loading, nullptr);
    BattleCacheNode* cache = loading->getCacheNode();
    ASSERT_NE(cache, nullptr);
    // The stage's background, the wall's three pictures, its monster's sheet
    // and the shared sheets, the four musics and the sounds.
    EXPECT_EQ(cache->getTextures().front(), GameResources::getBattleBg(BattleModel::getInstance()->getSceneId(false)));
    EXPECT_EQ(cache->getMusics().size(), 4u);
    const int total = cache->getTotal();
    EXPECT_GT(total, 20);
    int last = cache->getProcessed();
    while (cache->getProcessed() < total) {
        EXPECT_EQ(battle_stage::battle(), nullptr) << "the battle came before loading was done";
        app.step();
        EXPECT_EQ(cache->getProcessed(), last + 1);
        last = cache->getProcessed();
    }
    EXPECT_FLOAT_EQ(cache->getProcessPecent(), 1.f);
    app.step();
    MainGameScene* scene = battle_stage::battle();
    ASSERT_NE(scene, nullptr);
    // The slide of 0.2 s, then the battle alone on screen.
    EXPECT_TRUE(stepUntil([&] { return battle_stage::isShown(scene); }, 0.5f));
    // The cache node holds the battle's textures for the battle.
    EXPECT_GT(ResourceManager::getInstance()->getTextureCount(cache->getTextures().front()), 0);
}

// Stage 2 sends waves of 2, 3 and 4 at 3, 15 and 27 s. Each leaves in the
// first frame whose game time reaches its time, in the shape the mission
// stream draws: rows, a column or a wedge.
TEST_F(BattleSceneTest, WavesLeaveAtTheirTimeInTheirLayout) {
    MainGameScene* scene = start(2);
    ASSERT_NE(scene, nullptr);
    MonsterCtrl* ctrl = scene->getMonsterCtrl();
    const Mission* mission = ctrl->getMission();
    ASSERT_EQ(mission->getWaveTimes(), (std::vector<int>{3, 15, 27}));
    ASSERT_EQ(mission->getWaveCounts(), (std::vector<int>{2, 3, 4}));
    // Design lanes and delays of the three layouts for n monsters.
    auto layout = [&](int shape, int n, int spacing) {
        std::multiset<std::pair<int, int>> lanes;  // (delay, lane)
        static const int column[] = {270, 330, 210, 390, 150, 450};
        for (int i = 0; i < n; ++i) {
            if (shape == Formation::SHAPE_ROWS) lanes.emplace(i * spacing, 300);
            if (shape == Formation::SHAPE_COLUMN) lanes.emplace(0, column[i]);
            if (shape == Formation::SHAPE_WEDGE) {
                if (i == 0) {
                    lanes.emplace(0, 300);
                } else {
                    const int f = i - 1, d = (f / 2) * 50 + 50;
                    lanes.emplace((spacing * (f / 2 + 1)) / 2, f % 2 == 0 ? 300 + d : 300 - d);
                }
            }
        }
        return lanes;
    };
    std::vector<int> shapes;
    for (size_t w = 0; w < 3; ++w) {
        const int due = mission->getWaveTimes()[w] * 1000;
        ASSERT_TRUE(stepUntil([&] { return int((scene->getGameTime() + 1.f / 60.f) * 1000.f) >= due; }, 30.f));
        ASSERT_EQ(mission->getWaveIndex(), w) << "wave " << w << " left early";
        Random stream = RandomManager::_missionFormRandom;
        const int kind = mission->getNormalAttrs().at(size_t(stream.nextInt(int(mission->getNormalAttrs().size())))).monsterId;
        const int shape = 1 + stream.nextInt(3);
        const auto before = ctrl->getMonsters();
        app.step();
        const int now = ctrl->getMissionTime();
        ASSERT_GE(now, due);
        EXPECT_EQ(mission->getWaveIndex(), w + 1);
        std::multiset<std::pair<int, int>> seen;
        const auto monsters = ctrl->getMonsters();
        for (Monster* m : monsters)
            if (!before.contains(m)) seen.emplace(0, int(m->getPositionY()));
        for (const auto& data : ctrl->getPendingMonsters())
            seen.emplace(data.releaseTime - now, int(data.position.y));
        EXPECT_EQ(seen, layout(shape, mission->getWaveCounts()[w], Formation::getSigFormTime(kind))) << "wave " << w << " shape " << shape;
        shapes.push_back(shape);
    }
    SCOPED_TRACE(::testing::PrintToString(shapes));
}

TEST_F(BattleSceneTest, NothingMovesWhilePausedAndTheBackKeyPauses) {
    MainGameScene* scene = start(2);
    ASSERT_NE(scene, nullptr);
    MonsterCtrl* ctrl = scene->getMonsterCtrl();
    ASSERT_TRUE(stepUntil([&] { return ctrl->getMonsters().size() >= 2; }, 10.f));
    app.stepSeconds(1.f);
    scene->pauseGame(true, false);
    EXPECT_TRUE(scene->isPaused());
    EXPECT_TRUE(scene->isPausePanelShown());
    const float time = scene->getGameTime();
    std::vector<eng::Vec2> at;
    for (Monster* m : ctrl->getMonsters()) at.push_back(m->getPosition());
    const int hp = scene->getVigilor()->getHp();
    app.stepSeconds(5.f);
    EXPECT_EQ(scene->getGameTime(), time);
    for (size_t i = 0; i < at.size(); ++i) EXPECT_EQ(ctrl->getMonsters().at(i)->getPosition(), at[i]);
    EXPECT_EQ(scene->getVigilor()->getHp(), hp);
    // A second pause is refused while paused.
    scene->pauseGame(false, true);
    EXPECT_TRUE(scene->isPausePanelShown());

    scene->resumeGame();
    EXPECT_FALSE(scene->isPaused());
    EXPECT_FALSE(scene->isPausePanelShown());
    app.stepSeconds(1.f);
    EXPECT_NEAR(scene->getGameTime(), time + 1.f, 0.02f);
    EXPECT_NE(ctrl->getMonsters().at(0)->getPosition(), at[0]);

    app.keyRelease(eng::KeyCode::KEY_BACK);
    EXPECT_TRUE(scene->isPaused());
    EXPECT_TRUE(scene->isPausePanelShown());
    scene->resumeGame();
}

// A versus battle without an opponent's record: formations every form_cd
// seconds and singles, a mission that never finishes; the back key shows
// the panel but the fight goes on.
TEST_F(BattleSceneTest, AVersusFightGoesOnBehindThePausePanel) {
    MainGameScene* scene = battle_stage::startStage(app, 101, 3000, nullptr, 1);
    ASSERT_NE(scene, nullptr);
    MonsterCtrl* ctrl = scene->getMonsterCtrl();
    EXPECT_TRUE(ctrl->getMission()->getWaveTimes().empty());
    app.stepSeconds(11.f);
    const size_t seen = ctrl->getMonsters().size() + ctrl->getPendingCount();
    EXPECT_GE(seen, 3u) << "a single at once and a formation of 2 at 10 s";
    app.keyRelease(eng::KeyCode::KEY_BACK);
    EXPECT_TRUE(scene->isPausePanelShown());
    EXPECT_FALSE(scene->isPaused());
    const float time = scene->getGameTime();
    app.stepSeconds(1.f);
    EXPECT_NEAR(scene->getGameTime() - time, 1.f, 0.02f);
    scene->resumeGame();
    app.stepSeconds(40.f);
    EXPECT_FALSE(ctrl->isMissionFinished());
    EXPECT_GT(ctrl->getMonsters().size() + ctrl->getPendingCount() + size_t(ctrl->getMonsterKilled()), seen);
}

// A new player holds one bow: a touch in the bow-change area is both the
// bow's touch and the change's, and on release the change is refused.
// Touches are ignored once the wall has fallen.
TEST_F(BattleSceneTest, TouchesAndTheBowChangeAreaWithOneBow) {
    MainGameScene* scene = start(2);
    ASSERT_NE(scene, nullptr);
    EquippedWeaponsMgr* weapons = scene->getWeaponMgr();
    ASSERT_NE(weapons->getBowId(0), 0);
    EXPECT_EQ(weapons->getBowId(1), 0);
    EXPECT_FALSE(weapons->isBowChangeEnable());
    const eng::Rect area = scene->getBowChangeArea();
    EXPECT_EQ(area.size, eng::Size(80.f, 200.f));
    EXPECT_FLOAT_EQ(area.origin.y, 614.f * 0.5f - 100.f);
    const std::vector<int> skills = weapons->getSkillIds();
    app.touchDown(3, eng::Vec2(40.f, 307.f));
    EXPECT_EQ(scene->getBowTouch(), 3);
    EXPECT_EQ(scene->getBowChangeTouch(), 3);
    app.touchDown(4, eng::Vec2(600.f, 300.f));
    EXPECT_EQ(scene->getBowTouch(), 3) << "one finger draws the bow";
    app.touchUp(3, eng::Vec2(40.f, 307.f));
    EXPECT_EQ(scene->getBowTouch(), -1);
    EXPECT_EQ(scene->getBowChangeTouch(), -1);
    EXPECT_EQ(weapons->getCurrentBowIndex(), 0);
    EXPECT_FALSE(weapons->onEquipChanged(1));
    EXPECT_EQ(weapons->getSkillIds(), skills);
    app.touchUp(4, eng::Vec2(600.f, 300.f));

    scene->getVigilor()->setExitFlag(true);
    app.touchDown(5, eng::Vec2(600.f, 300.f));
    EXPECT_EQ(scene->getBowTouch(), -1);
    scene->getVigilor()->setExitFlag(false);
}

// The wall falls: the loss rules run once, the document is saved, the
// record keeps the battle time, and the result popup says defeat.
TEST_F(BattleSceneTest, TheWallFallingLosesTheBattleAndSavesTheDocument) {
    MainGameScene* scene = start(2);
    ASSERT_NE(scene, nullptr);
    Vigilor* wall = scene->getVigilor();
    std::filesystem::remove(docPath());
    wall->setHp(12);
    ASSERT_TRUE(stepUntil([&] { return scene->isGameOver(); }, 120.f));
    EXPECT_EQ(wall->getHp(), 0);
    EXPECT_TRUE(wall->isWallCrash());
    EXPECT_TRUE(scene->isPaused());
    EXPECT_TRUE(std::filesystem::exists(docPath())) << "the loss was not saved";
    BattleWinPopup* popup = resultPopup(scene);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isWin());
    EXPECT_EQ(BattleModel::getInstance()->getBattleRecordModel()->getBattleTime(), int(scene->getGameTime()));
    EXPECT_EQ(scene->getGameUI()->getBowPanel()->getHpStep() < 0, true);
    // Over is final: no second result, no pause, the back key does nothing.
    scene->showGameWin();
    app.keyRelease(eng::KeyCode::KEY_BACK);
    int popups = 0;
    for (eng::Node* child : scene->getChildren()) popups += dynamic_cast<BattleWinPopup*>(child) ? 1 : 0;
    EXPECT_EQ(popups, 1);
    EXPECT_FALSE(scene->isPausePanelShown());
}

TEST_F(BattleSceneTest, TheMissionDoneAndEveryMonsterDeadWinsAfterTwoSeconds) {
    MainGameScene* scene = start(2);
    ASSERT_NE(scene, nullptr);
    MonsterCtrl* ctrl = scene->getMonsterCtrl();
    const int coins = BattleController::getInstance()->getCoins();
    ASSERT_TRUE(stepUntil(
        [&] {
            killAll(scene);
            return scene->isGameOver();
        },
        60.f));
    EXPECT_TRUE(ctrl->isMissionFinished());
    EXPECT_TRUE(ctrl->hasMonstersAllDead());
    EXPECT_GE(scene->getGameTime(), 27.f);
    EXPECT_GT(ctrl->getMonsterKilled(), 9);
    EXPECT_GT(BattleController::getInstance()->getCoins(), coins);
    EXPECT_EQ(resultPopup(scene), nullptr);
    app.stepSeconds(2.1f);
    BattleWinPopup* popup = resultPopup(scene);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isWin());
}

// The last boss of a normal stage dies: the world stands still for 0.1 s of
// the wall clock, runs at 0.15 for 1.5 s, then speeds back up to 1 over
// 0.5 s, whatever the game's own clocks do.
TEST_F(BattleSceneTest, TheLastBossDeathSlowsTheWorldOnTheWallClock) {
    MainGameScene* scene = start(2);
    ASSERT_NE(scene, nullptr);
    MonsterCtrl* ctrl = scene->getMonsterCtrl();
    const int kind = ctrl->getMission()->getNormalAttrs().at(0).monsterId;
    ctrl->addMonster(kind, 0, PointF(0.f, 300.f), false, 100, 1, true, 2);
    ctrl->addMonster(kind, 0, PointF(0.f, 250.f), false, 100, 1, true, 3);
    app.step();
    std::vector<Monster*> bosses;
    for (Monster* m : ctrl->getMonsters())
        if (m->getBossParam() >= 2) bosses.push_back(m);
    ASSERT_EQ(bosses.size(), 2u);
    EXPECT_EQ(bosses[0]->getBossID(), 1);
    EXPECT_EQ(bosses[1]->getBossID(), 2);
    bosses[0]->die();
    app.step();
    EXPECT_FALSE(ctrl->isSlowAction()) << "a boss is still alive";
    bosses[1]->die();
    EXPECT_TRUE(ctrl->isBossClear());
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    const int64_t started = app.elapsedMillis();
    // The frame under way when it died still runs at full speed.
    app.step();
    float time = scene->getGameTime();
    // Phase 1: still.
    app.step(3);
    EXPECT_EQ(scheduler->getTimeScale(), 0.f);
    EXPECT_EQ(ctrl->getSlowPhase(), 1);
    EXPECT_EQ(scene->getGameTime(), time);
    // Phase 2 from the first frame past 100 ms: 0.15 of each frame.
    ASSERT_TRUE(stepUntil([&] { return ctrl->getSlowPhase() == 2; }, 0.3f));
    EXPECT_NEAR(double(app.elapsedMillis() - started), 117.0, 20.0);
    app.step();
    time = scene->getGameTime();
    app.step(60);
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 0.15f);
    EXPECT_NEAR(scene->getGameTime() - time, 0.15f, 0.01f);
    // Phase 3, then back to full speed, about 2.1 s after the death.
    ASSERT_TRUE(stepUntil([&] { return ctrl->getSlowPhase() == 3; }, 2.f));
    app.step();
    EXPECT_GT(scheduler->getTimeScale(), 0.2f);
    EXPECT_LT(scheduler->getTimeScale(), 1.f);
    ASSERT_TRUE(stepUntil([&] { return !ctrl->isSlowAction(); }, 1.f));
    EXPECT_NEAR(double(app.elapsedMillis() - started), 2100.0, 60.0);
    EXPECT_EQ(scheduler->getTimeScale(), 1.f);
    time = scene->getGameTime();
    app.step(60);
    EXPECT_NEAR(scene->getGameTime() - time, 1.f, 0.01f);
}

// Leaving a battle during the slow motion, hurt and with monsters on the
// field: the next battle starts at full speed and full hit points, with
// nothing of the first one left (monsters, pools, textures, registrations).
TEST_F(BattleSceneTest, ASecondBattleInTheSameProcessStartsClean) {
    MainGameScene* first = start(2);
    ASSERT_NE(first, nullptr);
    MonsterCtrl* ctrl = first->getMonsterCtrl();
    ASSERT_TRUE(stepUntil([&] { return ctrl->getMonsters().size() >= 2; }, 10.f));
    const std::string bg = GameResources::getBattleBg(BattleModel::getInstance()->getSceneId(false));
    const std::string wallName = WallFactory::getWallName(BattleModel::getInstance()->getSceneId(false));
    const std::string crack = "images/game/scenes/" + wallName + "/" + wallName + "_wall_broken_1.png";
    EXPECT_GT(ResourceManager::getInstance()->getTextureCount(bg), 0);
    first->getVigilor()->beHit(first->getVigilor()->getFullHp() / 2, 300.f, 166.f);
    EXPECT_EQ(first->getWall()->getDamageStage(), 1);
    ctrl->getMonsters().at(0)->die();
    const int kind = ctrl->getMission()->getNormalAttrs().at(0).monsterId;
    ctrl->addMonster(kind, 0, PointF(0.f, 300.f), false, 100, 1, true, 2);
    app.step();
    for (Monster* m : ctrl->getMonsters())
        if (m->getBossParam() >= 2) m->die();
    app.step();
    ASSERT_TRUE(ctrl->isSlowAction());

    battle_stage::leaveBattle(app);
    EXPECT_EQ(battle_stage::battle(), nullptr);
    EXPECT_EQ(eng::Director::getInstance()->getScheduler()->getTimeScale(), 1.f);
    EXPECT_EQ(ResourceManager::getInstance()->getTextureCount(bg), 0);
    EXPECT_EQ(ResourceManager::getInstance()->getTextureCount(crack), 0);
    EXPECT_EQ(RecycleManager::getInstance()->getMonsterCount(kind), 0u);
    EXPECT_EQ(RecycleManager::getInstance()->getWallEffectCount(), 0u);

    MainGameScene* second = start(2);
    ASSERT_NE(second, nullptr);
    EXPECT_LT(second->getGameTime(), 0.3f);
    EXPECT_EQ(second->getVigilor()->getHp(), second->getVigilor()->getFullHp());
    EXPECT_EQ(second->getWall()->getDamageStage(), 0);
    EXPECT_EQ(second->getMonsterCtrl()->getMonsterKilled(), 0);
    EXPECT_FALSE(second->getMonsterCtrl()->isSlowAction());
    EXPECT_EQ(second->getMonsterCtrl()->getMission()->getWaveIndex(), 0u);
    EXPECT_GT(ResourceManager::getInstance()->getTextureCount(bg), 0);
    app.stepSeconds(4.f);
    EXPECT_EQ(second->getMonsterCtrl()->getMission()->getWaveIndex(), 1u);
}

// Stage 1 won by the scripted player through injected touches on the bow in
// hand: the win pays out and is saved.
TEST_F(BattleSceneTest, TheScriptedPlayerWinsStageOneThroughTouches) {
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

// Shipped kinds: 3051 a barbarian, 4051 a fiery dragon.
constexpr int BARBARIAN_KIND = 3051;
constexpr int DRAGON_KIND = 4051;

// The last boss of a normal stage explodes (two armatures on the shake
// container that go once they have played) and its death leap shakes the
// battle; a dragon's grade tells the controller how many monsters to call
// in for it.
TEST_F(BattleSceneTest, TheLastBossExplodesAndItsDeathShakesTheBattle) {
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

TEST_F(BattleSceneTest, ADragonsGradeSetsTheMonstersCalledInForIt) {
    MainGameScene* scene = battle_stage::startStage(app, 2);
    ASSERT_NE(scene, nullptr);
    const int grade = 11;
    ASSERT_GT(MonsterController::getSkillParam(grade), 1);
    auto* dragon = dynamic_cast<FieryDragon*>(place(scene, DRAGON_KIND, grade));
    ASSERT_NE(dragon, nullptr);
    EXPECT_EQ(scene->getMonsterCtrl()->getDragonCallMonNum(), MonsterController::getSkillParam(grade));
}

}  // namespace

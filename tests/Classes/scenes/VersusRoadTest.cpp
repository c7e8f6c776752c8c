// A versus battle of the shipped game from end to end against the stand-in
// server, driven by touches on the manual clock: the battle-mode screen's
// fight, the archery dialog's fight, the match popup finding an opponent's
// record on the server, the loading screen, the battle played until the
// wall falls after the opponent's, the result popup, the cups changed, the
// player's record uploaded to the server, and the road back to the
// battle-mode screen showing the new cups.
#include <filesystem>

#include "Base/LabelEx.h"
#include "Classes/scenes/VersusFixture.h"
#include "Model/BattleModel.h"
#include "Model/BattleRecordModel.h"
#include "Model/PlayerModel.h"
#include "Model/PlayerThewSaver.h"
#include "common/TextDefine.h"
#include "battle/MainGameScene.h"
#include "common/RecycleManager.h"
#include "controllers/BattleController.h"
#include "controllers/EquipController.h"
#include "controllers/UserDataManager.h"
#include "engine/ui/MenuItem.h"
#include "scenes/BattleScene.h"
#include "services/BattleService.h"
#include "sprite/weapon/Bow.h"
#include "sprite/monster/MonsterCenter.h"
#include "sprite/skill/SkillNode.h"
#include "sprite/skill/SkillPanel.h"
#include "sprite/wall/Vigilor.h"
#include "support/ScriptedPlayer.h"
#include "ui/ArcheryDialog.h"
#include "ui/BattleItem.h"
#include "ui/BattleMatchPopup.h"
#include "ui/BattleWinPopup.h"

namespace {

namespace fs = std::filesystem;
using standin::Fault;
constexpr const char* UPLOAD_PATH = "/commonserver/service/uploadbattle.php";
constexpr const char* MATCH_PATH = "/commonserver/service/matchbattle.php";

class VersusRoadTest : public versus_test::VersusTest {
protected:
    void TearDown() override {
        VersusTest::TearDown();
        MonsterCenter::getInstance()->clear();
        BattleModel::getInstance()->clear();
    }
    // Another player's record of map 1 whose wall falls 2 s in, offered by
    // the server under the given id.
    bool offerOpponent(const std::string& id) {
        BattleModel* battle = BattleModel::getInstance();
        battle->initBattleInfo(101, 1, 1);
        battle->init();
        BattleRecordModel* record = battle->getBattleRecordModel();
        if (!record) return false;
        record->setName("Rival");
        record->recordWallHittedRecord(2000, -10000000);
        record->setBattleTime(2);
        if (!battle->save()) return false;
        std::error_code ec;
        fs::create_directories(state("battle"), ec);
        fs::copy_file(BattleService::getInstance()->getUploadPath(), state("battle/" + id),
                      fs::copy_options::overwrite_existing, ec);
        fs::remove(BattleService::getInstance()->getUploadPath());
        battle->clear();
        return !ec;
    }
    static MainGameScene* battleScene() { return battle_stage::battle(); }
    static BattleWinPopup* resultPopup(MainGameScene* scene) {
        for (eng::Node* child : scene->getChildren())
            if (auto* popup = dynamic_cast<BattleWinPopup*>(child)) return popup;
        return nullptr;
    }
    static SkillNode* readySkill(MainGameScene* scene) {
        if (!scene->getSkillPanel()) return nullptr;
        for (SkillNode* node : scene->getSkillPanel()->getSkills())
            if (node->isReady() && !node->isLowMana()) return node;
        return nullptr;
    }
    // A player past the stages whose tutorials and unlock popups open over
    // the archery dialog, with the skills of its equipment (the wall's mana
    // among them).
    void seasonedPlayer() {
        doc()->setStageId(8);
        for (int group : {5, 6, 7, 8, 10, 12}) doc()->getNewbieSaver()->seeTutorial(group);
        for (const auto& [id, record] : doc()->getEquips()) doc()->getNewbieSaver()->setEquipUnlockStatus(id, 1);
        for (const auto& [id, record] : doc()->getEquips())
            for (int skill : EquipController::getInstance()->getSkills(id, false, false))
                UserDataManager::getInstance()->skillUnlock(skill);
        doc()->getNewbieSaver()->setResistState(101);
        home_test::markEnteringOffersSeen();
    }
    // The battle-mode screen's fight on map 1, then the archery dialog's.
    ArcheryDialog* fightOnMapOne() {
        SceneManager::getInstance()->slideToBattleScene(SceneManager::TRANSITION_NONE);
        app->step(2);
        auto* screen = dynamic_cast<BattleScene*>(screens_test::shownLayer());
        if (!screen) return nullptr;
        tapNode(screen->getItem(1)->getFightButton());
        app->step(40);
        auto* dialog = dynamic_cast<ArcheryDialog*>(screens_test::shownLayer());
        if (!dialog) return nullptr;
        tapNode(dialog->getFightButton());
        return pumpUntil([&] { return !dialog->isFighting(); }) ? dialog : nullptr;
    }
    static BattleMatchPopup* matchPopup() {
        for (eng::Node* child : screens_test::shownScene()->getChildren())
            if (auto* popup = dynamic_cast<BattleMatchPopup*>(child)) return popup;
        return nullptr;
    }
    PlayerThewSaver* thews() { return doc()->getPlayerSaver()->getThewSaver(); }
    static std::string cups(BattleScene* screen) { return screen->getItem(1)->getCupLabel()->getString(); }
};

TEST_F(VersusRoadTest, AVersusBattleFromTheBattleModeScreenToTheResultChangesTheCupsAndUploadsTheRecord) {
    RecycleManager::getInstance()->releaseRecycle();
    ASSERT_TRUE(offerOpponent("rival-1"));
    seasonedPlayer();
    const int capacity = doc()->getBattleCapacity(1);
    const int staminaBefore = thews()->getCount(1);
    const std::string cupsBefore = std::to_string(PlayerModel::getInstance()->getBattleCup(doc()->getBattleLv(1), capacity));
    ArcheryDialog* dialog = fightOnMapOne();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(thews()->getCount(1), staminaBefore - 1);

    // The match popup asks the server, downloads the record and moves on to
    // the loading screen and the battle.
    ASSERT_TRUE(pumpUntil([&] {
        MainGameScene* scene = battleScene();
        return scene && scene->isRunning() && battle_stage::isShown(scene);
    }, 20.0));
    EXPECT_EQ(server->receivedCount(MATCH_PATH), 1u);
    MainGameScene* scene = battleScene();
    ASSERT_NE(battle_stage::opponent(), nullptr);
    EXPECT_EQ(BattleModel::getInstance()->getStageMode(), 1);

    // The player shoots through touches until the record is worth
    // uploading and a skill is ready, casts it by dragging it onto the
    // field, and then the wall falls.
    Bow* bow = dynamic_cast<Bow*>(scene->getBow());
    ASSERT_NE(bow, nullptr);
    BattleRecordModel* record = BattleModel::getInstance()->getBattleRecordModel();
    ASSERT_NE(record, nullptr);
    weapon_test::ScriptedPlayer player(*app, bow, [scene] { return scene->getBulletTargets(); });
    ASSERT_TRUE(player.playUntil([&] { return record->getShootArrowRecord().size() >= 30; }, 120.f));
    // Resting, the wall gathers the mana for the skill.
    ASSERT_TRUE(battle_stage::stepUntil(*app, [&] { return readySkill(scene) || scene->isGameOver(); }, 60.f));
    ASSERT_FALSE(scene->isGameOver());
    SkillNode* skill = readySkill(scene);
    const eng::Vec2 from = centreOf(skill);
    app->touchDown(1, from);
    app->step();
    app->touchMove(1, eng::Vec2(600.f, 330.f));
    app->step();
    app->touchUp(1, eng::Vec2(600.f, 330.f));
    app->step();
    ASSERT_FALSE(record->getSkillCastRecord().empty()) << "the drag cast nothing";
    ASSERT_TRUE(battle_stage::opponent()->isWallCrash());
    scene->getVigilor()->setHp(12);
    ASSERT_TRUE(battle_stage::stepUntil(*app, [&] { return scene->isGameOver(); }, 120.f));

    // The result: won, the cups it counts added to the map's.
    BattleController* result = BattleController::getInstance();
    EXPECT_TRUE(result->getBattleWin());
    EXPECT_GT(result->getCups(), 0);
    EXPECT_EQ(doc()->getBattleCapacity(1), std::max(capacity, PlayerModel::getInstance()->getBattleBaseTime(1)) + result->getCups());
    // The wall fell, so the popup opens on the fallen wall; the duel's
    // summary follows at a touch.
    BattleWinPopup* popup = resultPopup(scene);
    ASSERT_NE(popup, nullptr);

    // The server got the player's record, under the player's id.
    ASSERT_TRUE(pumpUntil([&] { return server->receivedCount(UPLOAD_PATH) == 1; }));
    EXPECT_EQ(server->received().back().path, UPLOAD_PATH);
    EXPECT_EQ(server->received().back().fields.find("userid")->second, doc()->getUuid());
    EXPECT_TRUE(pumpUntil([&] { return fs::exists(state("battle/" + doc()->getUuid() + "-1")); }));

    // Leaving goes back to the archery dialog and from there to the
    // battle-mode screen, which shows the new cups.
    ASSERT_TRUE(battle_stage::stepUntil(
        *app,
        [&] {
            if (!popup->isBattleInfoShown()) app->tap(eng::Vec2(512.f, 307.f));
            return popup->isLeaveAllowed();
        },
        20.f));
    EXPECT_TRUE(popup->isBattleInfoShown());
    app->tap(eng::Vec2(512.f, 307.f));
    settle();
    dialog = dynamic_cast<ArcheryDialog*>(screens_test::shownLayer());
    ASSERT_NE(dialog, nullptr);
    dialog->onBackCallback();
    settle();
    auto* screen = dynamic_cast<BattleScene*>(screens_test::shownLayer());
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(cups(screen), cupsBefore);
    EXPECT_EQ(cups(screen), std::to_string(PlayerModel::getInstance()->getBattleCup(doc()->getBattleLv(1),
                                                                                    doc()->getBattleCapacity(1))));
}

}  // namespace

namespace {

// A match the server fails, and one the player leaves with the back key
// while the server keeps silent: the battle stamina comes back once, the
// popup goes (at a touch after the failure) and no battle starts.
TEST_F(VersusRoadTest, AFailedOrAbandonedMatchGivesTheStaminaBackOnce) {
    seasonedPlayer();
    for (const Fault fault : {Fault::Error500, Fault::Silent}) {
        SCOPED_TRACE(standin::faultName(fault));
        server->setFault(MATCH_PATH, fault);
        thews()->setCount(1, thews()->getMaxCount(1));
        const int full = thews()->getCount(1);
        ArcheryDialog* dialog = fightOnMapOne();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(thews()->getCount(1), full - 1);
        BattleMatchPopup* popup = matchPopup();
        ASSERT_NE(popup, nullptr);
        popup->retain();
        if (fault == Fault::Error500) {
            ASSERT_TRUE(pumpUntil([&] { return popup->isFailed(); }));
            EXPECT_EQ(popup->getText()->getString(),
                      StringManager::getInstance()->getString(TextDefine::CONNECTION_FAILED));
            app->stepSeconds(0.5f);
            tapNode(dialog);
        } else {
            app->stepSeconds(0.5f);
            app->keyRelease(eng::KeyCode::KEY_BACK);
        }
        app->stepSeconds(2.5f);
        EXPECT_EQ(popup->getParent(), nullptr);
        popup->release();
        EXPECT_EQ(thews()->getCount(1), full);
        EXPECT_EQ(screens_test::shownLayer(), dialog);
        EXPECT_EQ(battleScene(), nullptr);
        server->setFault(MATCH_PATH, Fault::None);
    }
}

}  // namespace

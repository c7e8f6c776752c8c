// Golden frames of the battle-mode screen (two maps open at different
// levels, two locked) and of the rank list over it (medals, the player's
// row with its change arrow, an unranked row), the lists coming from the
// stand-in server on 127.0.0.1. They catch a nine-slice cut at the wrong
// size, a text that does not show, a part out of place or overlapping
// another.
#if VIGILOR_WITH_GLES
#include <memory>

#include "Model/GameDocument.h"
#include "Shader/ShaderProgramManager.h"
#include "common/SceneManager.h"
#include "engine/testkit/TempDir.h"
#include "scenes/BattleScene.h"
#include "services/RankService.h"
#include "support/ShippedGolden.h"
#include "support/SocialFixture.h"
#include "tools/standin-server/StandinServer.h"
#include "ui/RankPopup.h"

namespace {

class BattleModeGolden : public shipped_golden::ShippedGoldenTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        open(1024, 614);
        // The game's programs, so that the locked rows' buttons show grey.
        ShaderProgramManager::getInstance()->link();
        social_test::resetSocial();
        standin::Options options;
        options.stateDir = stateDir.file("state");
        server = std::make_unique<standin::StandinServer>(options);
        ASSERT_TRUE(server->start());
        RequestHandler::getInstance()->init(server->baseUrl() + "/commonserver/service/", social_test::APP_KEY,
                                            stateDir.file("pics/"));
        RankService::getInstance()->resetForTests();
        RankService::getInstance()->init();
        GameDocument* doc = GameDocument::getInstance();
        doc->setPlayerName("Ada");
        doc->setStageId(15);
        doc->setBattleLv(1, 4);
        doc->setBattleCapacity(1, 95);
        doc->setBattleLv(2, 2);
        doc->setBattleCapacity(2, 40);
    }
    void detached() override {
        ShaderProgramManager::getInstance()->reset();
        social_test::resetSocial();
        RankService::getInstance()->resetForTests();
        if (server) server->stop();
    }
    void run(eng::Layer* layer) {
        SceneManager::getInstance()->runWithScene(layer, SceneManager::TRANSITION_NONE);
        app->step(2);
    }

    eng::testkit::TempDir stateDir{false};
    std::unique_ptr<standin::StandinServer> server;
};

TEST_F(BattleModeGolden, TheBattleModeScreen) {
    run(BattleScene::create());
    app->step(10);
    eng::gles::test::expectGoldenFrame(surface, "battle_mode_scene");
}

TEST_F(BattleModeGolden, TheRankList) {
    const std::string me = GameDocument::getInstance()->getUuid();
    GameDocument::getInstance()->setGlobalRank(12);
    social_test::writeFile(
        server->stateDir() + "/ranks.json",
        R"({"rank":[{"userid":"a","name":"Brightfletch","rank":1,"score1":620,"score2":410,"score3":200,"score4":90,"allscore":1320},)"
        R"({"userid":"b","name":"Wren","rank":2,"score1":500,"score2":380,"allscore":880},)"
        R"({"userid":"c","name":"Tamsin","rank":3,"score1":430,"score2":300,"allscore":730},)"
        R"({"userid":")" + me +
            R"(","name":"Ada","rank":9,"score1":155,"score2":60,"allscore":215},)"
            R"({"userid":"d","name":"Oskar","rank":10,"score1":150,"score2":50,"allscore":200},)"
            R"({"userid":"e","name":"Newcomer"}]})");
    run(BattleScene::create());
    RankPopup* popup = RankPopup::create();
    ASSERT_NE(popup, nullptr);
    popup->retain();
    SceneManager::getInstance()->addPopup(popup, false);
    for (int i = 0; i < 3000 && !(popup->isDataLoaded() && !popup->isLoading()); ++i) {
        app->step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const bool loaded = popup->isDataLoaded();
    app->stepSeconds(0.5f);
    popup->release();
    ASSERT_TRUE(loaded);
    eng::gles::test::expectGoldenFrame(surface, "rank_list");
}

}  // namespace
#endif

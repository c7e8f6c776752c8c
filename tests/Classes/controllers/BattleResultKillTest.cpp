// A battle's result reaches the save file as a whole or not at all: a child
// process runs stage 1's result (won or lost) from a known document and is
// killed (SIGKILL) at a random moment inside it; the document loaded
// afterwards, as at the next start, is exactly the one from before the
// result or the one from after it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Model/PlayerThewSaver.h"
#include "Model/QuestModel.h"
#include "support/BattleFixture.h"
#include "support/KillAtRandom.h"

namespace {

using battle_test::FakeScene;

class BattleResultKillTest : public battle_test::BattleTest, public ::testing::WithParamInterface<bool> {
protected:
    static constexpr int KILLS_INSIDE = 200;
    static constexpr int MAX_RUNS = 2000;
    static constexpr int COINS = 40;
    static constexpr int MONSTERS = 4;

    void SetUp() override {
        BattleTest::SetUp();
        // The document before the result: a result that levels the player
        // up (a reward, a stamina refill), finishes a quest, returns stamina
        // and draws materials, so that it changes many parts of the file.
        loadDocument();
        doc()->setStageId(1);
        doc()->setCoin(1000);
        doc()->setCrystal(10);
        doc()->setLevel(1);
        doc()->setExp(100 - MONSTERS / 2);
        PlayerThewSaver* thews = doc()->getPlayerSaver()->getThewSaver();
        thews->setCount(0, 3);
        thews->setMaxCount(0, 5);
        thews->setUpdateTime(0, model_test::START_MILLIS / 1000);
        auto& quests = doc()->getDailyQuests();
        quests[QuestModel::TYPE_WIN_NORMAL_STAGE] = new QuestDoc{501, 0, 1, 1, false, false};
        quests[QuestModel::TYPE_KILL_MONSTER] = new QuestDoc{101, 0, 50, 1, false, false};
        doc()->save(false);
        ASSERT_TRUE(doc()->isLastSaveOk());
        beforeFile = model_test::slurp(docPath());
    }

    // The moment just before the result: the document as a fresh start
    // loads it, the battle fought (coins picked up, monsters killed).
    void prepare() {
        std::filesystem::remove(tmpPath());
        model_test::spit(docPath(), beforeFile);
        doc()->resetForTests();
        loadDocument();
        battle()->initBattleInfo(1, 0, 1);
        battle()->init();
        controller()->setRandomSeed(2024);
        controller()->setSceneState(false, &scene);
        QuestModel::getInstance()->startQuest();
        for (int i = 0; i < MONSTERS; ++i) {
            controller()->addMonsterKill();
            QuestModel::getInstance()->addKillMonster(1);
        }
        controller()->addCoin(COINS);
    }
    // The document as the next start finds it, in its written form.
    std::string restarted() {
        doc()->resetForTests();
        loadDocument();
        return doc()->save(true);
    }
    // The fields the result touches, for a failure message.
    std::string summary() {
        const PlayerThewSaver* thews = doc()->getPlayerSaver()->getThewSaver();
        auto& quests = doc()->getDailyQuests();
        const auto progressOf = [&](int type) { return quests.count(type) ? quests[type]->progress : -1; };
        char text[256];
        std::snprintf(text, sizeof text,
                      "coins %d crystals %d stage %d level %d exp %d stamina %d quests %d/%d finish %d "
                      "material 1001 %d",
                      doc()->getCoin(), doc()->getCrystal(), doc()->getStageId(), doc()->getLevel(), doc()->getExp(),
                      thews->getCount(0), progressOf(QuestModel::TYPE_WIN_NORMAL_STAGE),
                      progressOf(QuestModel::TYPE_KILL_MONSTER), doc()->getQuestFinish() ? 1 : 0,
                      data()->getMaterialCount(1001));
        return text;
    }

    std::string beforeFile;
    FakeScene scene;
};

TEST_P(BattleResultKillTest, AKilledResultLeavesTheDocumentFromBeforeOrAfterIt) {
    const bool win = GetParam();
    const std::string before = restarted();
    const std::string beforeSummary = summary();
    prepare();
    win ? controller()->calcWinResult() : controller()->calcLoseResult();
    const std::string after = restarted();
    const std::string afterSummary = summary();
    ASSERT_NE(before, after);
    ASSERT_NE(beforeSummary, afterSummary);

    kill_test::Work work;
    work.prepare = [&] { prepare(); };
    work.run = [win] {
        win ? BattleController::getInstance()->calcWinResult() : BattleController::getInstance()->calcLoseResult();
    };
    work.restarted = [&] { return restarted(); };
    work.summary = [&] { return summary(); };
    work.afterEachKill = [&] {
        EXPECT_TRUE(model_test::filesStartingWith(m_dir.path(), std::string(GameDocument::DOC_FILE) +
                                                                    GameDocument::REFUSED_SUFFIX)
                        .empty())
            << "a written document was refused at the restart";
    };
    kill_test::Tally t;
    ASSERT_NO_FATAL_FAILURE(kill_test::killAtRandom(work, before, after, KILLS_INSIDE, MAX_RUNS, t));
    std::printf("kill test, %s (seed %u): %d runs, %d kills inside the result (%d while its document was written), "
                "%d after it; %d left a document between; window %lld us\n",
                win ? "win" : "loss", t.seed, t.runs, t.inside, t.whileWriting, t.ended, t.between, t.windowUs);
    EXPECT_GE(t.inside, KILLS_INSIDE);
    EXPECT_GT(t.whileWriting, 0) << "no kill met the document's write";
    EXPECT_EQ(t.between, 0) << "first one: " << t.firstBetween << "\nbefore: " << beforeSummary
                            << "\nafter:  " << afterSummary;
}
INSTANTIATE_TEST_SUITE_P(Results, BattleResultKillTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Win" : "Loss"; });

}  // namespace

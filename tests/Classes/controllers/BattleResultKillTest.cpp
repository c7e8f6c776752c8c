// A battle's result reaches the save file as a whole or not at all: a child
// process runs stage 1's result (won or lost) from a known document and is
// killed (SIGKILL) at a random moment inside it; the document loaded
// afterwards, as at the next start, is exactly the one from before the
// result or the one from after it.
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <limits.h>
#include <sys/uio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Model/PlayerThewSaver.h"
#include "engine/base/FileUtils.h"
#include "Model/QuestModel.h"
#include "support/BattleFixture.h"

namespace {

using battle_test::FakeScene;
using Clock = std::chrono::steady_clock;

// Where the child is, in memory shared with the parent.
struct Progress {
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
    // Set once the document's write has begun (its first byte to the
    // temporary file).
    std::atomic<int> writing{0};
    std::atomic<long long> tookNs{0};
};

Progress* shared = nullptr;

bool isDocumentFile(int fd) {
    char buf[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), buf, sizeof buf);
    const std::string tmp = std::string(GameDocument::DOC_FILE) + GameDocument::TMP_SUFFIX;
    return n > 0 && std::string(buf, size_t(n)).ends_with(tmp);
}

// The child's writes, marking where the document's write begins.
ssize_t watchedWritev(int fd, const struct iovec* vectors, int count) {
    if (isDocumentFile(fd)) shared->writing = 1;
    return ::writev(fd, vectors, count);
}

// Runs the result in a forked child and waits to be killed there.
[[noreturn]] void runResultInChild(bool win) {
    eng::FileUtils::setSystemCalls({&::read, &::fsync, &watchedWritev});
    const Clock::time_point start = Clock::now();
    shared->started = 1;
    win ? BattleController::getInstance()->calcWinResult() : BattleController::getInstance()->calcLoseResult();
    shared->tookNs = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
    shared->finished = 1;
    for (;;) pause();
}

class BattleResultKillTest : public battle_test::BattleTest, public ::testing::WithParamInterface<bool> {
protected:
    static constexpr int KILLS_INSIDE = 200;
    static constexpr int MAX_RUNS = 2000;
    static constexpr int COINS = 40;
    static constexpr int MONSTERS = 4;

    void SetUp() override {
        BattleTest::SetUp();
        void* memory = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(memory, MAP_FAILED);
        progress = shared = new (memory) Progress();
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
    void TearDown() override {
        munmap(progress, sizeof(Progress));
        shared = nullptr;
        BattleTest::TearDown();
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

    Progress* progress = nullptr;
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

    // One child killed `wait` after it began the result (none: once it is
    // over); answers false when the child could not be run.
    const auto killedRun = [&](std::optional<std::chrono::nanoseconds> wait) {
        prepare();
        progress->started = 0;
        progress->finished = 0;
        progress->writing = 0;
        const pid_t child = fork();
        if (child < 0) return false;
        if (child == 0) runResultInChild(win);
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
        while (!progress->started && Clock::now() < deadline) std::this_thread::yield();
        if (wait) {
            // Spun, not slept: a sleep would not end within microseconds.
            const Clock::time_point killAt = Clock::now() + *wait;
            while (Clock::now() < killAt) {
            }
        } else {
            while (!progress->finished && Clock::now() < deadline) std::this_thread::yield();
        }
        kill(child, SIGKILL);
        int status = 0;
        return waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    };

    // The result's length in a child, as the kills meet it: the median of
    // the runs left alone so far (a few first, then one every so often, as
    // the disk's flushes vary with the machine's load). The kills spread
    // over it and a little past its end, so that its write is covered to
    // the last step.
    std::vector<long long> lengths;
    std::chrono::nanoseconds window{0};
    const auto measure = [&] {
        ASSERT_TRUE(killedRun(std::nullopt));
        ASSERT_TRUE(progress->finished);
        ASSERT_EQ(restarted(), after) << "a result left alone in the child";
        lengths.push_back(progress->tookNs.load());
        std::vector<long long> sorted = lengths;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        window = std::chrono::nanoseconds(sorted[sorted.size() / 2] * 5 / 4);
    };
    for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(measure());

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    int inside = 0, whileWriting = 0, runs = 0, between = 0, ended = 0;
    std::string firstBetween;
    while (inside < KILLS_INSIDE && runs < MAX_RUNS) {
        ++runs;
        if (runs % 20 == 0) {
            ASSERT_NO_FATAL_FAILURE(measure());
        }
        std::uniform_int_distribution<long long> delay(0, window.count());
        ASSERT_TRUE(killedRun(std::chrono::nanoseconds(delay(random)))) << "the child did not run or ended itself";
        if (!progress->started) continue;
        if (progress->finished) {
            ++ended;
        } else {
            ++inside;
            if (progress->writing) ++whileWriting;
        }

        ASSERT_TRUE(model_test::filesStartingWith(m_dir.path(), std::string(GameDocument::DOC_FILE) +
                                                                    GameDocument::REFUSED_SUFFIX)
                        .empty())
            << "a written document was refused at the restart";
        const std::string found = restarted();
        if (found != before && found != after) {
            ++between;
            if (firstBetween.empty()) firstBetween = summary();
        }
    }
    std::printf("kill test, %s (seed %u): %d runs, %d kills inside the result (%d while its document was written), "
                "%d after it; %d left a document between; window %lld us\n",
                win ? "win" : "loss", seed, runs, inside, whileWriting, ended, between, static_cast<long long>(window.count() / 1000));
    EXPECT_GE(inside, KILLS_INSIDE);
    EXPECT_GT(whileWriting, 0) << "no kill met the document's write";
    EXPECT_EQ(between, 0) << "first one: " << firstBetween << "\nbefore: " << beforeSummary
                          << "\nafter:  " << afterSummary;
}

INSTANTIATE_TEST_SUITE_P(Results, BattleResultKillTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Win" : "Loss"; });

}  // namespace

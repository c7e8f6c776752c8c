// A purchase's delivery reaches the save file as a whole or not at all: a
// child process delivers a crystal pack (coins, crystals, the pack's
// bookkeeping and the order's record) from a known document and is killed
// (SIGKILL) at a random moment inside it; the document loaded afterwards,
// as at the next start, is exactly the one from before the delivery or the
// one from after it, and the store's report delivered again on that start
// leads to the one from after it.
#include <signal.h>
#include <sys/mman.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <limits.h>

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

#include "Classes/Model/ModelFixture.h"
#include "controllers/GiftpackController.h"
#include "controllers/IAPHelper.h"
#include "engine/base/FileUtils.h"
#include "engine/jni/DesktopJniBackend.h"

namespace {

using model_test::json;
using Clock = std::chrono::steady_clock;

struct Progress {
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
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

ssize_t watchedWritev(int fd, const struct iovec* vectors, int count) {
    if (isDocumentFile(fd)) shared->writing = 1;
    return ::writev(fd, vectors, count);
}

constexpr const char* PRODUCT = "giftpack_crystal01";

[[noreturn]] void deliverInChild(const std::string& payload) {
    eng::FileUtils::setSystemCalls({&::read, &::fsync, &watchedWritev});
    const Clock::time_point start = Clock::now();
    shared->started = 1;
    IAPHelper::deliver(PRODUCT, payload);
    shared->tookNs = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
    shared->finished = 1;
    for (;;) pause();
}

class PurchaseDeliveryKillTest : public model_test::ModelTest {
protected:
    static constexpr int KILLS_INSIDE = 200;
    static constexpr int MAX_RUNS = 2000;

    void SetUp() override {
        ModelTest::SetUp();
        const json all = json::parse(model_test::slurp(std::string(VIGILOR_SOURCE_DIR) + "/Resources/data/data.json"));
        json t = model_test::configTables();
        t["gift_pack_new"] = all.at("gift_pack_new");
        config_test::loadFresh(t);
        void* memory = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(memory, MAP_FAILED);
        progress = shared = new (memory) Progress();
        doc()->init();
        doc()->setStageId(50);
        doc()->setCoin(1000);
        doc()->setCrystal(10);
        ASSERT_TRUE(GiftpackController::getInstance()->isPackAvailable(GiftpackController::PACK_CRYSTAL));
        // The purchase started: its order is in the document and the payload.
        eng::DesktopJniBackend::getDefault()->setPurchaseAnswer(eng::DesktopJniBackend::PurchaseAnswer::None);
        eng::DesktopJniBackend::getDefault()->clearCalls();
        IAPHelper::resetForTests();
        ASSERT_TRUE(GiftpackController::getInstance()->purchase(GiftpackController::PURCHASE_CRYSTAL));
        auto calls =
            eng::DesktopJniBackend::getDefault()->getCalls(eng::DesktopJniBackend::PURCHASE_HELPER, "purchaseItem");
        ASSERT_EQ(calls.size(), 1u);
        ASSERT_EQ(std::get<std::string>(calls[0].args.at(0)), PRODUCT);
        payload = std::get<std::string>(calls[0].args.at(1));
        IAPHelper::resetForTests();
        ASSERT_TRUE(doc()->isLastSaveOk());
        beforeFile = model_test::slurp(docPath());
    }
    void TearDown() override {
        munmap(progress, sizeof(Progress));
        shared = nullptr;
        ModelTest::TearDown();
    }
    void prepare() {
        std::filesystem::remove(tmpPath());
        model_test::spit(docPath(), beforeFile);
        doc()->resetForTests();
        doc()->load();
    }
    std::string restarted() {
        doc()->resetForTests();
        doc()->load();
        return doc()->save(true);
    }
    std::string summary() {
        char text[160];
        std::snprintf(text, sizeof text, "coins %d crystals %d level %d cooldown %d visible %d orders %zu",
                      doc()->getCoin(), doc()->getCrystal(), doc()->getGiftpackLevel(), doc()->getGiftpackCooldown(),
                      doc()->isGiftpackVisible() ? 1 : 0, doc()->getDeliveredOrders().size());
        return text;
    }

    Progress* progress = nullptr;
    std::string beforeFile;
    std::string payload;
};

TEST_F(PurchaseDeliveryKillTest, AKilledDeliveryLeavesTheDocumentFromBeforeOrAfterIt) {
    prepare();
    const std::string before = restarted();
    const std::string beforeSummary = summary();
    ASSERT_TRUE(IAPHelper::deliver(PRODUCT, payload));
    const std::string after = restarted();
    const std::string afterSummary = summary();
    ASSERT_NE(before, after);
    ASSERT_FALSE(IAPHelper::deliver(PRODUCT, payload)) << "delivered once";

    const auto killedRun = [&](std::optional<std::chrono::nanoseconds> wait) {
        prepare();
        progress->started = 0;
        progress->finished = 0;
        progress->writing = 0;
        const pid_t child = fork();
        if (child < 0) return false;
        if (child == 0) deliverInChild(payload);
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
        while (!progress->started && Clock::now() < deadline) std::this_thread::yield();
        if (wait) {
            const Clock::time_point killAt = Clock::now() + *wait;
            while (Clock::now() < killAt) {}
        } else {
            while (!progress->finished && Clock::now() < deadline) std::this_thread::yield();
        }
        kill(child, SIGKILL);
        int status = 0;
        return waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    };

    std::vector<long long> lengths;
    std::chrono::nanoseconds window{0};
    const auto measure = [&] {
        ASSERT_TRUE(killedRun(std::nullopt));
        ASSERT_TRUE(progress->finished);
        ASSERT_EQ(restarted(), after) << "a delivery left alone in the child";
        lengths.push_back(progress->tookNs.load());
        std::vector<long long> sorted = lengths;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        window = std::chrono::nanoseconds(sorted[sorted.size() / 2] * 5 / 4);
    };
    for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(measure());

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    int inside = 0, whileWriting = 0, runs = 0, between = 0, ended = 0, notConverged = 0;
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
        const std::string found = restarted();
        if (found != before && found != after) {
            ++between;
            if (firstBetween.empty()) firstBetween = summary();
        }
        // The store reports the purchase again at this start: credited
        // when it was not, ignored when it was.
        IAPHelper::deliver(PRODUCT, payload);
        if (restarted() != after) ++notConverged;
    }
    std::printf(
        "purchase kill test (seed %u): %d runs, %d kills inside the delivery (%d while its document was "
        "written), %d after it; %d left a document between; %d wrong after the report again; window %lld us\n",
        seed, runs, inside, whileWriting, ended, between, notConverged, static_cast<long long>(window.count() / 1000));
    EXPECT_GE(inside, KILLS_INSIDE);
    EXPECT_GT(whileWriting, 0) << "no kill met the document's write";
    EXPECT_EQ(between, 0) << "first one: " << firstBetween << "\nbefore: " << beforeSummary
                          << "\nafter:  " << afterSummary;
    EXPECT_EQ(notConverged, 0);
}

}  // namespace

#pragma once
// Kill tests of a unit of work that must reach the save file as a whole or
// not at all: a forked child runs the work from a known document and is
// killed (SIGKILL) at a random moment inside it, many times over; after each
// kill the document a fresh start loads must be the one from before the work
// or the one from after it. The child's writes are watched so that the test
// knows whether a kill met the document's write.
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
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Model/GameDocument.h"
#include "engine/base/FileUtils.h"

namespace kill_test {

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

inline Progress*& shared() {
    static Progress* progress = nullptr;
    return progress;
}

inline bool isDocumentFile(int fd) {
    char buf[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), buf, sizeof buf);
    const std::string tmp = std::string(GameDocument::DOC_FILE) + GameDocument::TMP_SUFFIX;
    return n > 0 && std::string(buf, size_t(n)).ends_with(tmp);
}

// The child's writes, marking where the document's write begins.
inline ssize_t watchedWritev(int fd, const struct iovec* vectors, int count) {
    if (isDocumentFile(fd)) shared()->writing = 1;
    return ::writev(fd, vectors, count);
}

// What the kills found.
struct Tally {
    unsigned seed = 0;
    int runs = 0, inside = 0, whileWriting = 0, ended = 0, between = 0;
    long long windowUs = 0;
    std::string firstBetween;  // the summary of the first document between
};

struct Work {
    std::function<void()> prepare;            // the document and the state just before the work
    std::function<void()> run;                // the work itself, run in the child
    std::function<std::string()> restarted;   // the document a fresh start loads, in its written form
    std::function<std::string()> summary;     // the fields the work touches, for a failure message
    std::function<void()> afterEachKill = {}; // checks or steps of the next start, after the comparison
};

// Kills children until `killsInside` kills landed inside the work (at most
// `maxRuns` runs); `before` and `after` are the documents the work goes from
// and to.
inline void killAtRandom(const Work& work, const std::string& before, const std::string& after, int killsInside,
                         int maxRuns, Tally& tally) {
    void* memory = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    Progress* progress = shared() = new (memory) Progress();
    struct Unmap {
        Progress* p;
        ~Unmap() {
            munmap(p, sizeof(Progress));
            shared() = nullptr;
        }
    } unmap{progress};

    // One child killed `wait` after it began the work (none: once it is
    // over); answers false when the child could not be run.
    const auto killedRun = [&](std::optional<std::chrono::nanoseconds> wait) {
        work.prepare();
        progress->started = 0;
        progress->finished = 0;
        progress->writing = 0;
        const pid_t child = fork();
        if (child < 0) return false;
        if (child == 0) {
            eng::FileUtils::setSystemCalls({&::read, &::fsync, &watchedWritev});
            const Clock::time_point start = Clock::now();
            progress->started = 1;
            work.run();
            progress->tookNs = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
            progress->finished = 1;
            for (;;) pause();
        }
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

    // The work's length in a child, as the kills meet it: the median of the
    // runs left alone so far (a few first, then one every so often, as the
    // disk's flushes vary with the machine's load). The kills spread over it
    // and a little past its end, so that its write is covered to the last step.
    std::vector<long long> lengths;
    std::chrono::nanoseconds window{0};
    const auto measure = [&] {
        ASSERT_TRUE(killedRun(std::nullopt));
        ASSERT_TRUE(progress->finished);
        ASSERT_EQ(work.restarted(), after) << "the work left alone in the child";
        lengths.push_back(progress->tookNs.load());
        std::vector<long long> sorted = lengths;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        window = std::chrono::nanoseconds(sorted[sorted.size() / 2] * 5 / 4);
    };
    for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(measure());

    tally.seed = std::random_device{}();
    std::mt19937 random(tally.seed);
    while (tally.inside < killsInside && tally.runs < maxRuns) {
        ++tally.runs;
        if (tally.runs % 20 == 0) {
            ASSERT_NO_FATAL_FAILURE(measure());
        }
        std::uniform_int_distribution<long long> delay(0, window.count());
        ASSERT_TRUE(killedRun(std::chrono::nanoseconds(delay(random)))) << "the child did not run or ended itself";
        if (!progress->started) continue;
        if (progress->finished) {
            ++tally.ended;
        } else {
            ++tally.inside;
            if (progress->writing) ++tally.whileWriting;
        }
        const std::string found = work.restarted();
        if (found != before && found != after) {
            ++tally.between;
            if (tally.firstBetween.empty()) tally.firstBetween = work.summary();
        }
        if (work.afterEachKill) work.afterEachKill();
    }
    tally.windowUs = static_cast<long long>(window.count() / 1000);
}

}  // namespace kill_test

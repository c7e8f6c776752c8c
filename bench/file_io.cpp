// Whole-file reads and safe replacement through eng::FileUtils, each against
// the bare system calls in the same run: the figure is the counter
// "vs_bare", the time of the engine's way over the time of the bare one.
// The atomic write adds the flush of the folder after the rename; the read
// adds the checks that tell a failed or cut-short read from a whole one.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/FileUtils.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string& scratch() {
    static const std::string dir = [] {
        std::string path = (std::filesystem::temp_directory_path() / "vigilor-bench-XXXXXX").string();
        if (!::mkdtemp(path.data())) std::abort();
        static const std::string removeAtExit = path;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(removeAtExit, ec);
        });
        return path + "/";
    }();
    return dir;
}

// A save document's size.
const std::string& payload() {
    static const std::string text(64 * 1024, 'v');
    return text;
}

bool bareWrite(const std::string& path, const std::string& data) {
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, data.data(), data.size()) == ssize_t(data.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    return ::rename(tmp.c_str(), path.c_str()) == 0 && ok;
}

size_t bareRead(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    out.resize(payload().size() + 1);
    size_t done = 0;
    for (ssize_t n; (n = ::read(fd, out.data() + done, out.size() - done)) > 0;) done += size_t(n);
    ::close(fd);
    out.resize(done);
    return done;
}

template <class Engine, class Bare>
void measure(benchmark::State& state, Engine engineWay, Bare bareWay) {
    double engineSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!bareWay()) state.SkipWithError("bare call failed");
        const auto t1 = Clock::now();
        if (!engineWay()) state.SkipWithError("engine call failed");
        const auto t2 = Clock::now();
        const double e = std::chrono::duration<double>(t2 - t1).count();
        bareSeconds += std::chrono::duration<double>(t1 - t0).count();
        engineSeconds += e;
        state.SetIterationTime(e);
    }
    if (bareSeconds > 0) state.counters["vs_bare"] = engineSeconds / bareSeconds;
}

void BM_WriteFileAtomically(benchmark::State& state) {
    const std::string path = scratch() + "save.json";
    const std::string bare = scratch() + "bare.json";
    auto* files = eng::FileUtils::getInstance();
    measure(
        state, [&] { return files->writeFileAtomically(path, payload()); },
        [&] { return bareWrite(bare, payload()); });
}
BENCHMARK(BM_WriteFileAtomically)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ReadFile(benchmark::State& state) {
    const std::string path = scratch() + "read.json";
    auto* files = eng::FileUtils::getInstance();
    if (!files->writeFileAtomically(path, payload())) std::abort();
    std::string a, b;
    measure(
        state, [&] { return files->readFile(path, a) && a.size() == payload().size(); },
        [&] { return bareRead(path, b) == payload().size(); });
}
BENCHMARK(BM_ReadFile)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

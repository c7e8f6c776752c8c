/*
 * Crashes child processes on purpose and reads the reports they leave on disk. The reporter is
 * installed successfully only inside those children, so the test process keeps its own signal
 * handling, and the last test can still expect that nothing is installed. Parent and child share
 * nothing but the directory.
 */
#include "engine/crash/CrashReporter.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/testkit/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Returns the text of each report, in no particular order. A directory that was never made gives
// an empty list, so the caller's count check fails instead of the iterator throwing.
std::vector<std::string> reports(const std::string& dir) {
    std::vector<std::string> texts;
    if (!fs::is_directory(dir)) return texts;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        if (name.rfind(eng::CrashReporter::FILE_PREFIX, 0) != 0) continue;
        std::ifstream in(entry.path());
        texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return texts;
}

// Each crash runs in a forked child; the parent reads what it left.
TEST(CrashReporterDeathTest, FatalSignalsLeaveAReportAndStillKillTheProcess) {
    struct Case {
        int sig;
        const char* line;
    };
    // The numbers in the text are those of Linux; SIGBUS, for one, differs on other systems.
    const Case cases[] = {{SIGSEGV, "signal: 11 (SIGSEGV)"}, {SIGABRT, "signal: 6 (SIGABRT)"},
                          {SIGFPE, "signal: 8 (SIGFPE)"}, {SIGBUS, "signal: 7 (SIGBUS)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        eng::testkit::TempDir tmp(false);
        const std::string dir = tmp.file("crashes");  // not there yet
        // A failed install leaves with code 3, which KilledBySignal rejects, so it cannot pass for
        // the expected crash.
        EXPECT_EXIT(
            {
                if (!eng::CrashReporter::install(dir)) std::_Exit(3);
                if (c.sig == SIGABRT) std::abort();
                std::raise(c.sig);
                std::_Exit(4);  // not reached
            },
            ::testing::KilledBySignal(c.sig), "");
        auto texts = reports(dir + "/");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(c.line), std::string::npos) << texts[0];
        EXPECT_NE(texts[0].find("\npid: "), std::string::npos);
        EXPECT_NE(texts[0].find("\ntime: "), std::string::npos);
        EXPECT_NE(texts[0].find("\nbacktrace:\n"), std::string::npos);
    }
}

// With the normal stack used up, a handler running on it would fault again and leave no report.
TEST(CrashReporterDeathTest, StackOverflowIsReportedFromTheSpareStack) {
    eng::testkit::TempDir tmp(false);
    const std::string dir = tmp.file("crashes/");
    EXPECT_EXIT(
        {
            if (!eng::CrashReporter::install(dir)) std::_Exit(3);
            struct Recurse {
                // Each frame holds at least 256 ints, and the addition after the call together
                // with the volatile array keeps the compiler from turning the recursion into a
                // loop.
                static int down(volatile int* p, int n) {
                    volatile int pad[256];
                    pad[0] = n;
                    if (n < 0) return 0;  // never: the stack runs out first
                    return down(pad, n + 1) + p[0];
                }
            };
            volatile int seed = 0;
            std::_Exit(Recurse::down(&seed, 0));
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    auto texts = reports(dir);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("SIGSEGV"), std::string::npos);
}

TEST(CrashReporterTest, RefusesADirectoryThatCannotBeMade) {
    eng::testkit::TempDir tmp(false);
    // A plain file where the parent folder should be makes creation fail whatever the user's
    // permissions.
    std::ofstream(tmp.file("plain")) << "a file, not a folder";
    eng::LogCapture logs;
    EXPECT_FALSE(eng::CrashReporter::install(tmp.file("plain/crashes")));
    EXPECT_FALSE(eng::CrashReporter::install(""));
    // A path component of over 2000 characters is longer than common file systems accept.
    EXPECT_FALSE(eng::CrashReporter::install(tmp.path() + std::string(2000, 'x')));
    EXPECT_TRUE(logs.contains("crash reporter"));
    EXPECT_FALSE(eng::CrashReporter::isInstalled());
    EXPECT_EQ(eng::CrashReporter::getDirectory(), "");
}

}  // namespace

#include <gtest/gtest.h>

#include <fstream>
#include <thread>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/testkit/TempDir.h"

using namespace eng;

namespace {
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string keyFor(int n) {
    std::string key = "k";
    key += std::to_string(n);
    return key;
}
}  // namespace

TEST(FileUtils, SearchPathsAreTriedInOrderThenTheRoot) {
    testkit::TempDir dir;
    auto* fu = FileUtils::getInstance();
    const auto oldRoot = fu->getAssetRoot();
    const auto oldPaths = fu->getSearchPaths();
    fu->createDirectory(dir.file("hd"));
    writeFile(dir.file("a.txt"), "root");
    writeFile(dir.file("hd/a.txt"), "hd");
    writeFile(dir.file("b.txt"), "only-root");
    fu->setAssetRoot(dir.path());
    fu->setSearchPaths({"hd"});
    EXPECT_EQ(fu->getStringFromFile("a.txt"), "hd");
    EXPECT_EQ(fu->getStringFromFile("b.txt"), "only-root");
    EXPECT_EQ(fu->fullPathForFilename("missing.txt"), "");
    EXPECT_EQ(fu->fullPathForFilename(dir.file("b.txt")), dir.file("b.txt"));
    std::string out = "x";
    EXPECT_FALSE(fu->readFile("missing.txt", out));
    EXPECT_TRUE(out.empty());
    fu->setAssetRoot(oldRoot);
    fu->setSearchPaths(oldPaths);
}

TEST(FileUtils, AtomicWriteReplacesOrLeavesOldFileUntouched) {
    testkit::TempDir dir;
    auto* fu = FileUtils::getInstance();
    const std::string path = dir.file("save.json");
    ASSERT_TRUE(fu->writeFileAtomically(path, "first"));
    ASSERT_TRUE(fu->writeFileAtomically(path, "second"));
    EXPECT_EQ(fu->getStringFromFile(path), "second");
    EXPECT_FALSE(fu->isFileExist(path + ".tmp"));

    // A directory in the way of the temporary file makes the write fail even
    // for root, who ignores permission bits.
    ASSERT_TRUE(fu->createDirectory(path + ".tmp"));
    LogCapture logs;
    EXPECT_FALSE(fu->writeFileAtomically(path, "third"));
    EXPECT_EQ(fu->getStringFromFile(path), "second");
    EXPECT_TRUE(logs.contains("write failed"));
}

TEST(FileUtils, AtomicWriteIntoMissingDirectoryFailsCleanly) {
    testkit::TempDir dir;
    LogCapture logs;
    EXPECT_FALSE(FileUtils::getInstance()->writeFileAtomically(dir.file("no/such/file"), "x"));
    EXPECT_TRUE(logs.contains("write failed"));
}

TEST(UserDefault, ValuesPersistAcrossReloadAndTypes) {
    testkit::TempDir dir;
    auto* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("stage", 7), 7);
    EXPECT_TRUE(ud->setIntegerForKey("stage", 12));
    EXPECT_TRUE(ud->setBoolForKey("game_music", false));
    EXPECT_TRUE(ud->setFloatForKey("volume", 0.25f));
    EXPECT_TRUE(ud->setStringForKey("deviceId", "abc/\xC3\xA9"));
    ud->reset();  // forget memory: values must come from the file
    EXPECT_EQ(ud->getIntegerForKey("stage"), 12);
    EXPECT_FALSE(ud->getBoolForKey("game_music", true));
    EXPECT_FLOAT_EQ(ud->getFloatForKey("volume"), 0.25f);
    EXPECT_EQ(ud->getStringForKey("deviceId"), "abc/\xC3\xA9");
    EXPECT_EQ(ud->getStringForKey("stage", "dflt"), "dflt");  // wrong type answers the default
    EXPECT_TRUE(ud->deleteValueForKey("stage"));
    ud->reset();
    EXPECT_FALSE(ud->hasKey("stage"));
}

TEST(UserDefault, TextThatIsNotUtf8IsRefusedAndLaterWritesStillWork) {
    testkit::TempDir dir;
    auto* ud = UserDefault::getInstance();
    LogCapture logs;
    EXPECT_FALSE(ud->setStringForKey("name", std::string("bad\xFF\xFE")));
    EXPECT_TRUE(logs.contains("not UTF-8"));
    EXPECT_TRUE(ud->setIntegerForKey("stage", 4));
    ud->reset();
    EXPECT_EQ(ud->getIntegerForKey("stage"), 4);
    EXPECT_FALSE(ud->hasKey("name"));
}

TEST(UserDefault, CorruptFileIsKeptAsideAndDefaultsAnswer) {
    testkit::TempDir dir;
    writeFile(dir.file(UserDefault::FILE_NAME), "{not json");
    LogCapture logs;
    auto* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("stage", 3), 3);
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(dir.file(std::string(UserDefault::FILE_NAME) + ".corrupt")));
    EXPECT_TRUE(logs.contains("unreadable"));
}

TEST(UserDefault, DeeplyNestedFileIsKeptAsideInsteadOfOverflowingTheStackOnWrite) {
    testkit::TempDir dir;
    const size_t depth = 200000;
    writeFile(dir.file(UserDefault::FILE_NAME),
              "{\"stage\": 5, \"x\": " + std::string(depth, '[') + std::string(depth, ']') + "}");
    LogCapture logs;
    auto* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("stage", 3), 3);
    EXPECT_TRUE(logs.contains("unreadable"));
    EXPECT_TRUE(ud->setIntegerForKey("stage", 6));
    ud->reset();
    EXPECT_EQ(ud->getIntegerForKey("stage"), 6);
}

TEST(UserDefault, IntegersAnIntCannotHoldAnswerTheDefault) {
    testkit::TempDir dir;
    writeFile(dir.file(UserDefault::FILE_NAME),
              R"({"wide": 4294967297, "huge": 18446744073709551615, "far": 1e20, "low": -2147483649,)"
              R"( "max": 2147483647, "min": -2147483648, "real": -2.75})");
    LogCapture logs;
    auto* ud = UserDefault::getInstance();
    for (const char* key : {"wide", "huge", "far", "low"}) EXPECT_EQ(ud->getIntegerForKey(key, 9), 9) << key;
    EXPECT_TRUE(logs.contains("does not fit"));
    EXPECT_EQ(ud->getIntegerForKey("max"), 2147483647);
    EXPECT_EQ(ud->getIntegerForKey("min"), -2147483647 - 1);
    EXPECT_EQ(ud->getIntegerForKey("real"), -2);
}

TEST(UserDefault, ConcurrentWritersLoseNoKey) {
    testkit::TempDir dir;
    auto* ud = UserDefault::getInstance();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([ud, t] {
            for (int i = 0; i < 25; ++i) ud->setIntegerForKey(keyFor(t * 100 + i), i);
        });
    }
    for (auto& th : threads) th.join();
    ud->reset();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 25; ++i) EXPECT_EQ(ud->getIntegerForKey(keyFor(t * 100 + i), -1), i);
}

TEST(Clock, ManualClockMovesOnlyWhenTold) {
    {
        ManualClockScope scope(1'000'000);
        EXPECT_EQ(Clock::nowMillis(), 1'000'000);
        Clock::advanceMillis(1500);
        EXPECT_EQ(Clock::nowMillis(), 1'001'500);
        EXPECT_DOUBLE_EQ(Clock::nowSeconds(), 1001.5);
    }
    EXPECT_FALSE(Clock::isManual());
    EXPECT_GT(Clock::nowMillis(), 1'600'000'000'000LL);  // real time since the epoch
}

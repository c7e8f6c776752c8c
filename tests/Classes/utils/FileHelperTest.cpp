/*
 * Checks that writing a file either replaces it completely or leaves the old content, and that
 * reading answers an empty string on failure. The write tests use a temporary directory and block
 * one stage at a time: creating the temporary file, then renaming it over the target. The read
 * test points the engine's shared asset root at its own directory and puts it back at the end.
 */
#include "utils/FileHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/testkit/TempDir.h"
#include "support/FileFaults.h"

namespace {

// Reads the bytes without FileHelper, so a write is not judged by the code under test. A file that
// cannot be opened gives an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FileHelperTest, WriteReplacesTheFileThroughTheTemporaryOne) {
    eng::testkit::TempDir dir;
    const std::string path = dir.file("gamedoc.json");
    EXPECT_TRUE(FileHelper::write(path, "first"));
    // The length is given because the text holds a nul: 6 + 1 + 8 = 15 bytes. Built from the
    // literal alone, the string would end after "second".
    EXPECT_TRUE(FileHelper::write(path, std::string("second\0with nul", 15)));
    EXPECT_EQ(slurp(path), std::string("second\0with nul", 15));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_EQ(FileHelper::read(path), std::string("second\0with nul", 15));

    // The engine's one sequence: the folder is flushed last, so the rename
    // itself is on disk.
    eng::testkit::FileFaults faults;
    EXPECT_TRUE(FileHelper::write(path, "third"));
    ASSERT_FALSE(faults.synced.empty());
    // canonical resolves symbolic links, so the comparison also holds where the temporary
    // directory is reached through one.
    EXPECT_EQ(faults.synced.back(), std::filesystem::canonical(dir.path()).string());
}

TEST(FileHelperTest, FailedWriteLeavesTheOldFileAndIsReported) {
    eng::testkit::TempDir dir;
    const std::string path = dir.file("gamedoc.json");
    ASSERT_TRUE(FileHelper::write(path, "the good document"));

    // The temporary file cannot be created: a directory is in its place.
    std::filesystem::create_directory(path + ".tmp");
    eng::LogCapture logs;
    EXPECT_FALSE(FileHelper::write(path, "truncated"));
    EXPECT_EQ(slurp(path), "the good document");
    EXPECT_TRUE(logs.contains("gamedoc.json was not replaced"));
}

TEST(FileHelperTest, FailedRenameLeavesNoTemporaryFile) {
    eng::testkit::TempDir dir;
    // The target is a non-empty directory: writing works, the rename fails.
    const std::string path = dir.file("target");
    // The inner directory makes the target non-empty, and its survival is checked below.
    std::filesystem::create_directories(path + "/inner");
    eng::LogCapture logs;
    EXPECT_FALSE(FileHelper::write(path, "data"));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_TRUE(std::filesystem::is_directory(path + "/inner"));
    EXPECT_TRUE(logs.contains("rename"));
}

TEST(FileHelperTest, ReadAnswersEmptyForMissingFilesAndReadsAssets) {
    eng::testkit::TempDir assets(false);
    {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before it is read.
        std::ofstream(assets.file("data.txt")) << "asset text";
    }
    auto* files = eng::FileUtils::getInstance();
    // The asset root belongs to a singleton shared with other tests, so the old value is kept for
    // restoring.
    const std::string oldRoot = files->getAssetRoot();
    files->setAssetRoot(assets.path());
    EXPECT_EQ(FileHelper::read("data.txt"), "asset text");
    EXPECT_EQ(FileHelper::read("missing.txt"), "");
    EXPECT_EQ(FileHelper::read(assets.file("data.txt")), "asset text");
    EXPECT_EQ(FileHelper::read(""), "");
    {
        eng::testkit::FileFaults faults;  // the read stops after 3 bytes: no text, not "ass"
        // The file holds 10 bytes, so the budget runs out in the middle of it.
        faults.readBudget = 3;
        eng::LogCapture logs;
        EXPECT_EQ(FileHelper::read("data.txt"), "");
    }
    // Reached even after a failed check, since this test uses EXPECT and not ASSERT, which would
    // return early.
    files->setAssetRoot(oldRoot);
}

}  // namespace

/*
 * Loads documents from a temporary folder through loadConfigFile and uses the row count of the
 * text table to tell which one the store holds. The store is shared by the whole process and keeps
 * its rows until another load succeeds. The refusal tests build on this: they load a good document
 * first, so that a bad one taken by mistake would show as a changed count.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "config/ConfigsManager.h"
#include "config/TextConfig.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/testkit/TempDir.h"
#include "services/GameCfgService.h"

namespace {

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// load opens it. Binary mode keeps the length exact, which the size cap test needs.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

bool load(const std::string& path) { return GameCfgService::getInstance()->loadConfigFile(path); }

int textRows() { return TextConfig::getConfig()->getCount(); }

}  // namespace

TEST(GameCfgService, LoadsAValidDocumentIntoTheStore) {
    eng::testkit::TempDir dir;
    // The leading comment line is part of the test: strict JSON has no comments, but the loader
    // accepts them.
    writeFile(dir.file("doc.json"), "// shipped document\n{ \"text\": [ {\"text_id\": 1}, {\"text_id\": 2} ] }\n");
    ASSERT_TRUE(load(dir.file("doc.json")));
    EXPECT_TRUE(ConfigsManager::getInstance()->isInitialised());
    EXPECT_EQ(textRows(), 2);
}

TEST(GameCfgService, AssetNamesAreFoundUnderTheAssetRoot) {
    eng::testkit::TempDir dir;
    auto* fu = eng::FileUtils::getInstance();
    const std::string oldRoot = fu->getAssetRoot();
    fu->createDirectory(dir.file("data"));
    writeFile(dir.file("data/data.json"), R"({"text":[{"text_id":7}]})");
    fu->setAssetRoot(dir.path());
    const bool loaded = load("data/data.json");
    // Restored before the assertion, so a failed load cannot leave later tests with an asset root
    // in a deleted folder.
    fu->setAssetRoot(oldRoot);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(textRows(), 1);
}

TEST(GameCfgService, RefusesWhatIsNotAValidDocumentAndLoadsNothing) {
    eng::testkit::TempDir dir;
    writeFile(dir.file("good.json"), R"({"text":[{"text_id":1},{"text_id":2},{"text_id":3}]})");
    ASSERT_TRUE(load(dir.file("good.json")));
    const struct {
        const char* file;
        const char* text;
    } bad[] = {
        {"truncated.json", R"({"text":[{"text_id":1})"},
        {"scalar.json", "42"},
        {"empty.json", ""},
        {"two-roots.json", R"({"text":[]} {"text":[]})"},
    };
    for (const auto& b : bad) {
        writeFile(dir.file(b.file), b.text);
        // A new capture for each file, so that the message of an earlier one cannot satisfy the
        // check.
        eng::LogCapture log;
        EXPECT_FALSE(load(dir.file(b.file))) << b.file;
        EXPECT_TRUE(log.contains("not a valid JSON document")) << b.file;
    }
    eng::LogCapture log;
    EXPECT_FALSE(load(dir.file("missing.json")));
    EXPECT_TRUE(log.contains("no configuration file"));
    EXPECT_EQ(textRows(), 3);
}

// The size cap is 33,554,432 bytes: exactly that many load, one more is
// refused before the file is read.
TEST(GameCfgService, TheSizeCapIsThirtyTwoMebibytes) {
    eng::testkit::TempDir dir;
    writeFile(dir.file("good.json"), R"({"text":[{"text_id":1}]})");
    ASSERT_TRUE(load(dir.file("good.json")));

    const std::string head = R"({"text":[{"text_id":1},{"text_id":2}]})";
    std::string atCap = head;
    // Trailing spaces are valid JSON whitespace, so the document still means two rows and nothing
    // but its size is tested.
    atCap.resize(GameCfgService::MAX_CONFIG_SIZE, ' ');
    writeFile(dir.file("at-cap.json"), atCap);
    ASSERT_TRUE(load(dir.file("at-cap.json")));
    EXPECT_EQ(textRows(), 2);

    atCap.push_back(' ');
    writeFile(dir.file("over-cap.json"), atCap);
    eng::LogCapture log;
    EXPECT_FALSE(load(dir.file("over-cap.json")));
    EXPECT_TRUE(log.contains("more than 33554432"));
    EXPECT_EQ(textRows(), 2);
}

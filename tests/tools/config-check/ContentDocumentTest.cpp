#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConfigChecker.h"
#include "engine/base/FileUtils.h"

// The shipped configuration document must be one the game's rules can run on.
TEST(ContentDocument, PassesTheContentChecker) {
    const std::string path = VIGILOR_SOURCE_DIR "/Resources/data/data.json";
    if (!eng::FileUtils::getInstance()->isFileExist(path)) GTEST_SKIP() << "no " << path;
    std::vector<std::string> problems;
    ASSERT_TRUE(ConfigChecker::checkFile(path, problems)) << problems.front();
    std::string all;
    for (const auto& line : problems) all += line + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

// The shipped model file names a model for every monster kind, and the
// generated pack's sheets hold every frame it names.
TEST(ContentDocument, ModelFilePassesTheModelRulesAgainstThePack) {
    const std::string data = VIGILOR_SOURCE_DIR "/Resources/data/data.json";
    const std::string models = VIGILOR_SOURCE_DIR "/Resources/data/model.cfg";
    const std::string pack = VIGILOR_BINARY_DIR "/Resources";
    if (!eng::FileUtils::getInstance()->isFileExist(pack + "/images/game/monsters/die_effect.plist"))
        GTEST_SKIP() << "no asset pack in " << pack;
    std::vector<std::string> problems;
    ASSERT_TRUE(ConfigChecker::checkFile(data, problems));
    ASSERT_TRUE(ConfigChecker::checkModelFile(models, pack, problems)) << problems.front();
    std::string all;
    for (const auto& line : problems) all += line + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

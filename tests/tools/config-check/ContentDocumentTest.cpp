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

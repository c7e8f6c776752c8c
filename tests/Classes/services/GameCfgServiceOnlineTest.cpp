// The configuration service against the stand-in server: seeding, check,
// download and every fallback.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "config/ConfigsManager.h"
#include "config/ProjectShowConfig.h"
#include "config/TextConfig.h"
#include "config/TextConfigItem.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/testkit/TempDir.h"
#include "services/GameCfgService.h"
#include "support/FileBytes.h"
#include "support/OnlineServer.h"
#include "utils/MD5.h"
#include "utils/Preferences.h"

namespace {

using eng::testkit::readFileBytes;
using eng::testkit::writeFileBytes;
using json = nlohmann::ordered_json;
using standin::Fault;

const char* const CHECK = "/commonserver/service/config.php";
const char* const V36 = "/vigilor3/cfg/v36.json";
constexpr int SERVER_TEXT_ID = 99999;

class GameCfgServiceOnline : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(online.started);
        oldRoot = eng::FileUtils::getInstance()->getAssetRoot();
        eng::FileUtils::getInstance()->setAssetRoot(std::string(VIGILOR_SOURCE_DIR) + "/Resources");
        assets = readFileBytes(std::string(VIGILOR_SOURCE_DIR) + "/Resources/data/data.json");
        ASSERT_FALSE(assets.empty());
    }
    void TearDown() override { eng::FileUtils::getInstance()->setAssetRoot(oldRoot); }

    // The shipped document with one text row more, offered as version 36.
    std::string offerNewer() {
        json doc = json::parse(assets);
        doc["text"].push_back({{"text_id", SERVER_TEXT_ID}, {"text_en", "from the server"}, {"text_ch", ""}});
        const std::string text = doc.dump();
        writeFileBytes(online.state("cfg/v36.json"), text);
        return text;
    }
    // Starts the service and waits for its one completion (and a little
    // more, to see that no second one follows).
    void startAndWait() {
        GameCfgService::getInstance()->init([this] { ++loads; });
        ASSERT_TRUE(online.pumpUntil([this] { return loads > 0; }));
        online.pumpFor(0.2);
        EXPECT_EQ(loads, 1);
    }
    static bool hasServerRow() { return TextConfig::getConfig()->getItemByConfigId(SERVER_TEXT_ID) != nullptr; }
    static int setting(const char* key) { return Preferences::sharedPreferences()->getIntForKey(key, 1); }
    static std::string md5Setting() { return Preferences::sharedPreferences()->getStringForKey("datamd5", ""); }
    std::string local() const { return dir.file("gamedata"); }

    eng::testkit::TempDir dir;
    online_test::OnlineServer online{dir.file("state")};
    std::string oldRoot;
    std::string assets;
    int loads = 0;
};

TEST_F(GameCfgServiceOnline, FirstStartSeedsFromTheAssetsThenTakesTheNewerDocument) {
    const std::string newer = offerNewer();
    startAndWait();
    // The check carried the version of a device that never ran the game.
    const auto got = online.server().received();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0].path, CHECK);
    EXPECT_EQ(got[0].fields.find("dataversion")->second, "1");
    EXPECT_EQ(got[1].path, V36);
    EXPECT_TRUE(hasServerRow());
    EXPECT_EQ(readFileBytes(local()), newer);
    EXPECT_FALSE(std::filesystem::exists(dir.file("gamedata.tmp")));
    EXPECT_EQ(setting("dataversion"), 36);
    EXPECT_EQ(md5Setting(), md5(newer));

    // The next start finds nothing newer and loads the writable copy.
    loads = 0;
    startAndWait();
    EXPECT_EQ(online.server().receivedCount(V36), 1u);
    EXPECT_TRUE(hasServerRow());
}

TEST_F(GameCfgServiceOnline, WithoutTheServerTheSeededCopyLoads) {
    online.server().setFault(CHECK, Fault::Error500);
    startAndWait();
    EXPECT_EQ(readFileBytes(local()), assets);
    EXPECT_EQ(setting("dataversion"), GameCfgService::SEEDED_VERSION);
    EXPECT_EQ(md5Setting(), md5(assets));
    EXPECT_FALSE(hasServerRow());
}

// A download that is not what the check announced, or not a configuration
// the game can run on by itself (every table there, passing the content
// checker), is deleted and changes no setting; the writable copy loads
// instead. The tables loaded before it do not make a partial document fit.
TEST_F(GameCfgServiceOnline, ARefusedDownloadFallsBackAndChangesNothing) {
    json unfit = json::parse(assets);
    unfit["project_show"] = json::array();
    json partial = json::parse(assets);
    partial.erase("skill");
    const struct {
        const char* label;
        Fault fault;
        std::string content;  // empty: the newer document
        const char* logged;
    } cases[] = {
        {"wrong MD5", Fault::WrongBytes, "", ""},
        {"error page", Fault::Error500, "", ""},
        {"not JSON", Fault::None, "{\"text\": [", "not a valid JSON document"},
        {"refused by the content checker", Fault::None, unfit.dump(), "refused by the content checker"},
        {"an empty document", Fault::None, "{}", "holds no table \"achv\""},
        {"a table missing", Fault::None, partial.dump(), "holds no table \"skill\""},
        {"a table not a list", Fault::None, R"({"achv": {}})", "holds no table \"achv\""},
        {"an array", Fault::None, "[]", "not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        online.resetSettings();
        std::filesystem::remove(local());
        if (c.content.empty()) {
            offerNewer();
        } else {
            writeFileBytes(online.state("cfg/v36.json"), c.content);
        }
        online.server().setFault(V36, c.fault, 1);
        eng::LogCapture log;
        loads = 0;
        startAndWait();
        if (*c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
        EXPECT_EQ(setting("dataversion"), GameCfgService::SEEDED_VERSION);
        EXPECT_EQ(md5Setting(), md5(assets));
        EXPECT_EQ(readFileBytes(local()), assets);
        EXPECT_FALSE(std::filesystem::exists(dir.file("gamedata.tmp")));
        EXPECT_FALSE(hasServerRow());
        EXPECT_GT(ProjectShowConfig::getConfig()->getCount(), 0);
    }
}

// A newer version whose document is empty, though its MD5 matches, leaves
// the good copy and its recorded version as they were; the next start loads
// that copy and asks for the newer version again.
TEST_F(GameCfgServiceOnline, AnEmptyNewerDocumentKeepsTheGoodCopy) {
    const std::string good = offerNewer();
    startAndWait();
    ASSERT_EQ(setting("dataversion"), 36);
    writeFileBytes(online.state("cfg/v37.json"), "{}");
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        eng::LogCapture log;
        loads = 0;
        startAndWait();
        EXPECT_TRUE(log.contains("holds no table")) << log.text();
        EXPECT_EQ(readFileBytes(local()), good);
        EXPECT_EQ(setting("dataversion"), 36);
        EXPECT_EQ(md5Setting(), md5(good));
        EXPECT_FALSE(std::filesystem::exists(dir.file("gamedata.tmp")));
        EXPECT_TRUE(hasServerRow()) << "the good copy loaded";
    }
    EXPECT_EQ(online.server().receivedCount("/vigilor3/cfg/v37.json"), 2u);
}

// A writable copy that does not load gives way to the assets and stays on
// disk as it was.
TEST_F(GameCfgServiceOnline, ACorruptWritableCopyFallsBackToTheAssets) {
    const struct {
        const char* label;
        std::string content;
    } cases[] = {
        {"truncated", assets.substr(0, assets.size() / 2)},
        {"unfit tables", R"({"project_show": [], "text": [{"text_id": 99999}]})"},
        {"no tables", "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        online.resetSettings();
        Preferences::sharedPreferences()->setIntForKey("dataversion", 40);  // seeded long ago
        writeFileBytes(local(), c.content);
        loads = 0;
        startAndWait();
        EXPECT_EQ(readFileBytes(local()), c.content);
        EXPECT_FALSE(hasServerRow());
        EXPECT_GT(ProjectShowConfig::getConfig()->getCount(), 0);
        EXPECT_EQ(online.server().received().back().fields.find("dataversion")->second, "40");
    }
}

// The version and MD5 are recorded only once the download replaced the
// writable copy: when it cannot, the next start downloads again.
TEST_F(GameCfgServiceOnline, TheVersionIsRecordedOnlyAfterTheMove) {
    offerNewer();
    // A folder where the writable copy belongs: neither the seed nor the
    // move can put a file there.
    std::filesystem::create_directories(local() + "/blocked");
    startAndWait();
    EXPECT_TRUE(hasServerRow()) << "the download itself loaded";
    EXPECT_EQ(setting("dataversion"), 1);
    EXPECT_EQ(md5Setting(), "");

    std::filesystem::remove_all(local());
    loads = 0;
    startAndWait();
    EXPECT_EQ(online.server().receivedCount(V36), 2u);
    EXPECT_EQ(setting("dataversion"), 36);
}

}  // namespace

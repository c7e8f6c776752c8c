/*
 * Exercises the store of configuration tables: filling them from a JSON document, merging a
 * partial document into them, writing them out, and handling a versioned reply, which merges its
 * rows and then saves a local copy. The store and its tables are singletons, so rows and version
 * outlive a test, and loadFresh puts them into a known state before rows are compared. Small
 * helpers build rows and replies, and read a table back as a plain vector, so that one comparison
 * covers both content and order.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/config/ConfigFixture.h"
#include "config/ConfigTables.h"
#include "config/ConfigsManager.h"
#include "config/MonsterConfig.h"
#include "config/StageInfoConfig.h"
#include "config/TextConfig.h"
#include "config/TutorialConfig.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/testkit/TempDir.h"

using config_test::json;
using config_test::loadFresh;

namespace {

// Calls init() again at each use. That works because a repeated init() returns the same store and
// leaves loaded rows in place, which the first test asserts.
ConfigsManager* store() { return ConfigsManager::getInstance()->init(); }

std::vector<int> ids(const std::vector<TextConfigItem*>& rows) {
    std::vector<int> out;
    for (const auto* r : rows) out.push_back(r->getConfigId());
    return out;
}

// Gives the English texts in table order, so a replaced row that moves to the end shows up in a
// comparison, as does a lost or doubled row.
std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto* r : TextConfig::getConfig()->getItems()) out.push_back(r->getTextEn());
    return out;
}

// Converts by way of text: the json is serialised and parsed again as the engine's own node type.
// A parse error marks the test as failed but does not stop it.
JSONNode node(const json& j) {
    JSONNode n;
    EXPECT_TRUE(JSONNode::parse(j.dump(), n));
    return n;
}

// Builds an array of objects instead of one object keyed by id, so repeated ids survive as
// separate rows in the given order.
json textRows(std::initializer_list<std::pair<int, const char*>> rows) {
    json a = json::array();
    for (const auto& [id, text] : rows) a.push_back({{"text_id", id}, {"text_en", text}});
    return a;
}

// Hands the store a refresh reply directly, with no network involved. The version travels as
// "dataversion" beside the rows, which sit under "data" keyed by table name.
void reply(int version, const json& data) {
    store()->requestResponsed(ConfigsManager::REFRESH_COMMAND, node(json{{"dataversion", version}, {"data", data}}));
}

}  // namespace

TEST(ConfigsManager, InitRegistersTheThirtySevenTablesOnceAndKeepsTheirRows) {
    const auto keys = config_test::tableKeys();
    ASSERT_EQ(keys.size(), 37u);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(keys.front(), "achv");
    EXPECT_EQ(keys.back(), "tutorial_resist");
    // The one list of tables is in the order the store writes them.
    const std::vector<std::string> listed = {
#define VG_CONFIG_TABLE(key, Table) key,
#include "config/ConfigTables.def"
#undef VG_CONFIG_TABLE
    };
    // The macro keeps just the key of each entry, so the included list turns into string
    // initialisers. A table that is listed but not registered, or sits at another position, makes
    // the two vectors differ.
    EXPECT_EQ(listed, keys);
    EXPECT_TRUE(store()->isInitialised());

    loadFresh({{"text", textRows({{1, "one"}})}});
    // The row loaded just before has to survive this second init(); registering the tables anew
    // would leave the count at 0.
    EXPECT_EQ(store()->init(), store());
    EXPECT_EQ(TextConfig::getConfig()->getCount(), 1);
}

TEST(ConfigsManager, LoadFillsTheNamedTablesAndLeavesTheOthers) {
    loadFresh({{"tutorial", json::array({{{"id", 1}, {"group", 2}}})}, {"text", textRows({{1, "a"}})}});
    ASSERT_EQ(TutorialConfig::getConfig()->getCount(), 1);
    // No "tutorial" member: the table keeps its rows. An unknown member is
    // ignored; the named table is refilled.
    ASSERT_TRUE(store()->load(R"({"no_such_table":[{"id":9}],"text":[{"text_id":2,"text_en":"b"}]})"));
    EXPECT_EQ(TutorialConfig::getConfig()->getCount(), 1);
    EXPECT_EQ(TutorialConfig::getConfig()->getItem(0)->getGroup(), 2);
    EXPECT_EQ(texts(), std::vector<std::string>{"b"});
    // Whitespace and comments are fine.
    ASSERT_TRUE(store()->load("{ // refill\n \"text\" : [ ] }"));
    EXPECT_EQ(TextConfig::getConfig()->getCount(), 0);
    EXPECT_EQ(TextConfig::getConfig()->getItemByConfigId(2), nullptr);
}

TEST(ConfigsManager, AMalformedDocumentChangesNothing) {
    eng::testkit::TempDir dir;
    // Row "a" is loaded and then replaced through a reply with version 4, so both the rows and the
    // version differ from what a fresh load would leave. The accepted reply also writes a local
    // copy, which lands in the temporary folder.
    loadFresh({{"text", textRows({{1, "a"}})}});
    reply(4, {{"text", textRows({{1, "b"}})}});
    ASSERT_EQ(store()->getVersion(), 4);
    eng::LogCapture log;
    // The closing brace is missing, yet the row before it is complete. A loader that filled tables
    // while still reading would already have put row 2 in place.
    EXPECT_FALSE(store()->load(R"({"text":[{"text_id":2}])"));
    EXPECT_FALSE(store()->load(nullptr));
    EXPECT_TRUE(log.contains("no table changed"));
    EXPECT_EQ(texts(), std::vector<std::string>{"b"});
    // A successful load sets the version to 0, so a version still at 4 shows that the refused
    // documents did not get as far as the reset.
    EXPECT_EQ(store()->getVersion(), 4);
}

TEST(ConfigsManager, AMemberThatIsNoArrayIsTakenAsOne) {
    // The members "x" and "y" are taken as rows in their order, which gives ids 5 and 6; their
    // names play no part. The bare number 12 has no members, so "monster" ends up empty instead of
    // failing the load.
    loadFresh({{"text", {{"x", {{"text_id", 5}}}, {"y", {{"text_id", 6}}}}}, {"monster", 12}});
    EXPECT_EQ(ids(TextConfig::getConfig()->getItems()), (std::vector<int>{5, 6}));
    EXPECT_EQ(MonsterConfig::getConfig()->getCount(), 0);
}

TEST(ConfigsManager, LookupsFindTheFirstRowOfAnIdAndEveryRowOfIt) {
    // Id 1 sits at positions 0 and 2. The single lookup stops at the first, "a", while the plural
    // one returns both in table order.
    loadFresh({{"text", textRows({{1, "a"}, {2, "b"}, {1, "c"}})}});
    auto* table = TextConfig::getConfig();
    EXPECT_EQ(table->getItemByConfigId(1)->getTextEn(), "a");
    const std::vector<TextConfigItem*> both = table->getItemsByConfigId(1);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0]->getTextEn(), "a");
    EXPECT_EQ(both[1]->getTextEn(), "c");
    EXPECT_TRUE(table->getItemsByConfigId(3).empty());
    EXPECT_EQ(table->getItemByConfigId(3), nullptr);
    // Positions run from 0 to 2 here, so -1 and 3 are the nearest ones outside on either side;
    // both give null and not a neighbouring row.
    EXPECT_EQ(table->getItem(-1), nullptr);
    EXPECT_EQ(table->getItem(3), nullptr);
    EXPECT_EQ(table->getItem(2)->getTextEn(), "c");
}

TEST(ConfigsManager, MergeReplacesDeletesAndAppendsByKey) {
    struct Case {
        const char* name;
        json rows;
        std::vector<std::string> expected;
    };
    // Each case is merged into a, b, c with ids 1 to 3. Replacing means removing the old row and
    // appending the new one: "A" for id 1 leaves b, c, A. Rows see the effect of earlier ones: id
    // 4 is appended as "d", replaced by "D", then id 1 is deleted, leaving b, c, D.
    const std::vector<Case> cases = {
        {"validate 0 for a key no row has changes nothing",
         json::array({{{"text_id", 9}, {"validate", 0}}}),
         {"a", "b", "c"}},
        {"validate 0 deletes the row of that key",
         json::array({{{"text_id", 2}, {"validate", 0}}}),
         {"a", "c"}},
        {"validate 1 replaces the row, which becomes the last",
         json::array({{{"text_id", 1}, {"text_en", "A"}, {"validate", 1}}}),
         {"b", "c", "A"}},
        {"no validate replaces the same way",
         json::array({{{"text_id", 2}, {"text_en", "B"}}}),
         {"a", "c", "B"}},
        {"validate as text is read as a number",
         json::array({{{"text_id", 3}, {"validate", "0"}}}),
         {"a", "b"}},
        {"a new key is appended; rows apply in order",
         json::array({{{"text_id", 4}, {"text_en", "d"}}, {{"text_id", 4}, {"text_en", "D"}},
                      {{"text_id", 1}, {"validate", 0}}}),
         {"b", "c", "D"}},
        {"only the first row of a repeated id is replaced",
         json::array({{{"text_id", 5}, {"text_en", "e2"}}}),
         {"a", "b", "c", "e1", "e2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json start = textRows({{1, "a"}, {2, "b"}, {3, "c"}});
        // The word "repeated" in a case's name selects two extra start rows of id 5, so renaming
        // that case changes its input. The merge removes one "e1" and appends "e2", which gives a,
        // b, c, e1, e2.
        if (std::string(c.name).find("repeated") != std::string::npos) {
            start.push_back({{"text_id", 5}, {"text_en", "e1"}});
            start.push_back({{"text_id", 5}, {"text_en", "e1"}});
        }
        loadFresh({{"text", start}});
        // The "unknown" member goes along in all cases, to show that a name without a table does
        // not disturb the merge of the others.
        store()->update(node(json{{"text", c.rows}, {"unknown", json::array({{{"id", 1}}})}}));
        EXPECT_EQ(texts(), c.expected);
    }
}

TEST(ConfigsManager, DumpWritesVersionThenEveryTableInKeyOrder) {
    loadFresh({{"text", textRows({{1, "x"}})}, {"boss_param", json::array({{{"skill_param", 3}, {"param_id", 2}}})}});
    // Starts as a named number, so the dump has to turn the node into an object and drop the value
    // while keeping the name.
    JSONNode out("kept", 1);
    store()->dump(out);
    EXPECT_EQ(out.type(), JSON_NODE);
    EXPECT_EQ(out.name(), "kept");
    std::vector<std::string> names;
    for (const JSONNode& m : out) names.push_back(m.name());
    std::vector<std::string> expected = {"version"};
    for (const auto& k : config_test::tableKeys()) expected.push_back(k);
    EXPECT_EQ(names, expected);
    const std::string text = out.write();
    // Searching backwards from position 0 can match at the very start alone, so this is a "begins
    // with" check.
    EXPECT_EQ(text.rfind(R"({"version":0,"achv":[],"achv_name":[],)", 0), 0u);
    EXPECT_NE(text.find(R"("boss_param":[{"param_id":2,"skill_param":3}])"), std::string::npos);
    // The loaded row had no "text_ch", yet the column is written, as an empty string.
    EXPECT_NE(text.find(R"("text":[{"text_id":1,"text_en":"x","text_ch":""}])"), std::string::npos);
    // The text form loads back into the same store.
    ASSERT_TRUE(store()->load(text.c_str()));
    JSONNode again;
    store()->dump(again);
    EXPECT_EQ(again.write(), text);
}

TEST(ConfigsManager, RefreshMergesANewerVersionAndWritesTheLocalCopy) {
    eng::testkit::TempDir dir;
    auto* fu = eng::FileUtils::getInstance();
    loadFresh({{"text", textRows({{1, "a"}, {2, "b"}})}});

    // Another command, an older or equal version, or empty data change nothing.
    store()->requestResponsed("Other::command", node(json{{"dataversion", 5}, {"data", {{"text", json::array()}}}}));
    // Version 0 equals the store's present one, so the reply does not count as newer.
    reply(0, {{"text", textRows({{1, "new"}})}});
    // Empty data must leave the version at 0 as well. If it were raised to 5 here, the real reply
    // of version 5 below would be ignored as equal.
    reply(5, json::object());
    reply(5, json::array());
    EXPECT_EQ(store()->getVersion(), 0);
    EXPECT_EQ(texts(), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(fu->isFileExist(dir.file(ConfigsManager::LOCAL_FILE)));

    reply(5, {{"text", textRows({{1, "A"}})}});
    EXPECT_EQ(store()->getVersion(), 5);
    EXPECT_EQ(texts(), (std::vector<std::string>{"b", "A"}));
    // The same version a second time: row 2 keeps "b", since equal versions are not merged again.
    reply(5, {{"text", textRows({{2, "B"}})}});
    EXPECT_EQ(texts(), (std::vector<std::string>{"b", "A"}));

    std::string file;
    ASSERT_TRUE(fu->readFile(dir.file(ConfigsManager::LOCAL_FILE), file));
    EXPECT_FALSE(fu->isFileExist(dir.file(std::string(ConfigsManager::LOCAL_FILE) + ".tmp")));
    JSONNode dumped;
    store()->dump(dumped);
    const std::string text = dumped.write();
    // The file is a four-byte length, the text and one zero byte. The length counts the zero byte
    // but not itself, so a text of 100 bytes gives a length of 101 and a file of 105.
    ASSERT_EQ(file.size(), 4 + text.size() + 1);
    // Lowest byte first. The casts through uint8_t keep a byte of 128 or more from being
    // sign-extended where char is signed, which would spoil the upper bits.
    const uint32_t length = uint32_t(uint8_t(file[0])) | uint32_t(uint8_t(file[1])) << 8 |
                            uint32_t(uint8_t(file[2])) << 16 | uint32_t(uint8_t(file[3])) << 24;
    EXPECT_EQ(length, text.size() + 1);
    EXPECT_EQ(file.substr(4, text.size()), text);
    EXPECT_EQ(file.back(), '\0');
    EXPECT_EQ(text.rfind(R"({"version":5,)", 0), 0u);

    // A later load puts the version back to 0 whatever the document says.
    ASSERT_TRUE(store()->load(R"({"version":9})"));
    EXPECT_EQ(store()->getVersion(), 0);
}

TEST(ConfigsManager, AFailedWriteOfTheLocalCopyIsReportedAndTheOldOneStays) {
    eng::testkit::TempDir dir;
    auto* fu = eng::FileUtils::getInstance();
    loadFresh({{"text", textRows({{1, "a"}})}});
    // The content is a mere marker, compared at the end; it does not have the layout of a real
    // local copy.
    ASSERT_TRUE(fu->writeFileAtomically(dir.file(ConfigsManager::LOCAL_FILE), "old"));
    // A directory where the write's temporary file would go: it cannot be
    // opened as a file, so the write fails before touching the old copy.
    ASSERT_TRUE(fu->createDirectory(dir.file(std::string(ConfigsManager::LOCAL_FILE) + ".tmp")));
    eng::LogCapture log;
    reply(2, {{"text", textRows({{1, "b"}})}});
    EXPECT_EQ(texts(), std::vector<std::string>{"b"});  // the merge itself happened
    // The version moves on although nothing reached the disk, so the same reply sent again would
    // be ignored as equal.
    EXPECT_EQ(store()->getVersion(), 2);
    EXPECT_TRUE(log.contains("cannot write the local copy"));
    EXPECT_EQ(fu->getStringFromFile(dir.file(ConfigsManager::LOCAL_FILE)), "old");
}

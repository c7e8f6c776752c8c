// The model file rules of the content checker: each refusal with its
// message, and a fit model file against its sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Classes/config/ConfigFixture.h"
#include "config/ConfigChecker.h"
#include "engine/testkit/TempDir.h"
#include "sprite/monster/MonsterCenter.h"

using config_test::json;

namespace {

// A model that passes all checks, for the tests to break in one place at a time. An animation
// names its frames by prefix and number: "m_move" with index 1 and count 2 stands for
// m_move_001.png and m_move_002.png. Raise and close share the prefix "m_attack" and take frames 1
// to 2 and 3.
json fitModel() {
    auto anim = [](const char* name, int index, int count) {
        return json{{"name", name}, {"index", index}, {"count", count}, {"delay", 0.1}};
    };
    return {{"bodysize", {{"w", 0.6}, {"h", 0.8}}},
            {"path", "sheets/m"},
            {"init_img", "m_move_001.png"},
            {"animations",
             {{"move", anim("m_move", 1, 2)},
              {"attack_raise", anim("m_attack", 1, 2)},
              {"attack_close", anim("m_attack", 3, 1)}}}};
}

// Writes a minimal sheet in which the frame names are what matters; all frames share one dummy
// rectangle.
void writeSheet(const std::string& file, const std::vector<std::string>& frames) {
    std::ofstream out(file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (const auto& f : frames)
        out << "<key>" << f << "</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>\n";
    out << "</dict>\n</dict>\n</plist>\n";
}

// Gives each test its own folder with a sheet that fits fitModel(), and a monster table whose one
// row, 1001, refers to model 101. A test that renames or drops that model therefore also breaks
// the table's reference.
class ModelCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.file("/sheets"));
        // Exactly the frames fitModel() uses. One more frame in an animation, or another first
        // picture, is enough to miss the sheet.
        writeSheet(dir.file("/sheets/m.plist"),
                   {"m_move_001.png", "m_move_002.png", "m_attack_001.png", "m_attack_002.png", "m_attack_003.png"});
        config_test::loadFresh(
            {{"monster", json::array({{{"monster_id", 1001}, {"model_id", 101}, {"attack_spd", 500}}})}});
    }
    // MonsterCenter is shared by the whole process, so its state is cleared before the next test
    // starts.
    void TearDown() override { MonsterCenter::getInstance()->clear(); }

    // Writes the models to disk, runs the checker and returns what it complains about. The
    // checker's result says that the file loaded, not that it is fit: it is expected to be true
    // for broken models too. An empty folder switches the sheet checks off.
    std::vector<std::string> check(const json& models, bool withSheets = true) {
        const std::string file = dir.file("/model.cfg");
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before the checker reads it.
        std::ofstream(file) << models.dump();
        std::vector<std::string> problems;
        EXPECT_TRUE(ConfigChecker::checkModelFile(file, withSheets ? dir.path() : "", problems));
        return problems;
    }

    eng::testkit::TempDir dir;
};

TEST_F(ModelCheckTest, AFitModelFilePasses) {
    EXPECT_EQ(check({{"101", fitModel()}}), std::vector<std::string>{});
}

TEST_F(ModelCheckTest, RefusesEachBrokenModelWithItsMessage) {
    const struct {
        const char* name;
        std::function<void(json&)> breakIt;
        std::string message;
    } cases[] = {
        {"kind without model",
         [](json& m) {
             // The model moves to another number but stays fit, so the one complaint is about
             // monster row 1001, which still asks for 101.
             m["102"] = m["101"];
             m.erase("101");
         },
         "\"monster\" row 1001: \"model_id\" 101 is not a model of \"model.cfg\""},
        {"zero width", [](json& m) { m["101"]["bodysize"]["w"] = 0; },
         "\"model.cfg\" model 101: \"bodysize\" 0 x 0.8, both must be above 0"},
        {"no body size", [](json& m) { m["101"].erase("bodysize"); },
         "\"model.cfg\" model 101: \"bodysize\" 0 x 0, both must be above 0"},
        {"no raise", [](json& m) { m["101"]["animations"].erase("attack_raise"); },
         "\"model.cfg\" model 101: no \"attack_raise\" frames"},
        {"empty close", [](json& m) { m["101"]["animations"]["attack_close"]["count"] = 0; },
         "\"model.cfg\" model 101: no \"attack_close\" frames"},
        {"frame not in sheet", [](json& m) { m["101"]["animations"]["move"]["count"] = 3; },
         "\"model.cfg\" model 101: frame \"m_move_003.png\" is not in its sheet sheets/m.plist"},
        {"first picture not in sheet", [](json& m) { m["101"]["init_img"] = "m_idle.png"; },
         "\"model.cfg\" model 101: frame \"m_idle.png\" is not in its sheet sheets/m.plist"},
        {"own death not in sheet",
         [](json& m) {
             // fitModel() has no "die" animation and passes, so it may be absent; once given, its
             // frames must be in the sheet.
             m["101"]["animations"]["die"] = {{"name", "m_die"}, {"index", 1}, {"count", 1}};
         },
         "\"model.cfg\" model 101: frame \"m_die_001.png\" is not in its sheet sheets/m.plist"},
        {"no sheet", [](json& m) { m["101"]["path"] = "sheets/none"; },
         "\"model.cfg\" model 101: the sheet sheets/none.plist does not read"},
    };
    // Each case breaks one thing and expects exactly one message, so a fault must not set off
    // further complaints. Missing sizes read as 0, hence "0 x 0" without a body size. A move count
    // of 3 asks for frames 001 to 003, and the third is the first one missing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json models = {{"101", fitModel()}};
        c.breakIt(models);
        const auto problems = check(models);
        // The size is asserted before problems[0] is read below, and the failure text guards
        // against an empty list in the same way.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
        EXPECT_EQ(problems[0], c.message);
    }
}

TEST_F(ModelCheckTest, WithoutASheetFolderTheFramesAreNotLookedFor) {
    json models = {{"101", fitModel()}};
    // The same missing sheet that is refused above when a folder is given.
    models["101"]["path"] = "sheets/none";
    EXPECT_EQ(check(models, false), std::vector<std::string>{});
}

TEST_F(ModelCheckTest, AModelFileThatDoesNotLoadIsSaidSo) {
    std::vector<std::string> problems;
    // A file that cannot be loaded is the case in which the checker returns false, and it still
    // leaves one message for the caller to show.
    EXPECT_FALSE(ConfigChecker::checkModelFile(dir.file("/missing.cfg"), "", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("the model file does not load"), std::string::npos);
}

}  // namespace

// Every armature the game's code creates is in the generated pack with every
// movement the code plays on it. The uses are read from the sources, so a new
// effect cannot be forgotten in a hand-kept list: a name given to
// `Armature::create` or to one of the helpers that create one
// (`createEffect`, `loopingEffect`), as a literal, as a named constant, as a
// variable its file sets from literals (`name = "..."`) or as the variable of
// a loop over a braced list. The movements of a use are the ones its file
// (and its header or source twin, and the helper's own file) passes to
// `play`. A name the scan cannot resolve fails, so that the scan is extended
// rather than silently skipping the use.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/FileUtils.h"
#include "engine/testkit/HeadlessApp.h"

namespace fs = std::filesystem;

namespace {

const std::string kPack = VIGILOR_BINARY_DIR "/Resources";
const std::string kSource = VIGILOR_SOURCE_DIR;

const std::regex kCreator(R"re(\b(?:Armature::create|createEffect|loopingEffect)\s*\(\s*(?:"([^"]*)"|([A-Za-z_][\w:]*)\s*(\)|,)))re");
const std::regex kHelperDefinition(R"re(\w+::(createEffect|loopingEffect)\s*\()re");
const std::regex kConstant(R"re(\b([A-Z][A-Z0-9_]*)\s*=\s*"([a-z][a-z0-9_]*)")re");
const std::regex kPlay(R"re(\bplay\s*\(\s*"([^"]+)")re");

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each line without its line comment.
std::string withoutComments(const std::string& text) {
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t comment = line.find("//");
        out += (comment == std::string::npos ? line : line.substr(0, comment)) + "\n";
    }
    return out;
}

std::set<std::string> matches(const std::string& text, const std::regex& pattern, int group = 1) {
    std::set<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) out.insert((*it)[group]);
    return out;
}

std::string twinOf(const std::string& path) {
    const fs::path p(path);
    if (p.extension() == ".cpp") return fs::path(p).replace_extension(".h").string();
    if (p.extension() == ".h") return fs::path(p).replace_extension(".cpp").string();
    return path;
}

struct Use {
    std::string armature;
    std::string where;  // file:line
    std::set<std::string> movements;
};

struct Scan {
    std::vector<Use> uses;
    std::vector<std::string> unresolved;
};

Scan scanSources() {
    std::map<std::string, std::string> files;  // path relative to Classes -> text without comments
    for (const auto& entry : fs::recursive_directory_iterator(kSource + "/Classes")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        files[fs::relative(entry.path(), kSource).string()] = withoutComments(readText(entry.path()));
    }
    // Named constants by file, and by name over all files.
    std::map<std::string, std::map<std::string, std::string>> constantsIn;
    std::map<std::string, std::string> constants;
    std::map<std::string, std::set<std::string>> plays, helperFiles;
    for (const auto& [path, text] : files) {
        for (std::sregex_iterator it(text.begin(), text.end(), kConstant), end; it != end; ++it) {
            constantsIn[path][(*it)[1]] = (*it)[2];
            constants[(*it)[1]] = (*it)[2];
        }
        plays[path] = matches(text, kPlay);
        for (const std::string& helper : matches(text, kHelperDefinition)) helperFiles[helper].insert(path);
    }

    Scan scan;
    for (const auto& [file, text] : files) {
        const std::string path = file;  // a name the lambda below can take
        for (std::sregex_iterator it(text.begin(), text.end(), kCreator), end; it != end; ++it) {
            const std::smatch& m = *it;
            const std::string call = m.str(0);
            const size_t line = size_t(std::count(text.begin(), text.begin() + m.position(0), '\n')) + 1;
            const std::string where = path + ":" + std::to_string(line);
            std::set<std::string> movements = plays[path];
            const std::string twin = twinOf(path);
            // A constant of this file or its twin before one of the same name elsewhere.
            auto constant = [&](const std::string& name) -> const std::string* {
                for (const std::string& file : {path, twin})
                    if (auto c = constantsIn[file].find(name); c != constantsIn[file].end()) return &c->second;
                auto c = constants.find(name);
                return c != constants.end() ? &c->second : nullptr;
            };
            if (plays.count(twin)) movements.insert(plays[twin].begin(), plays[twin].end());
            for (const char* helper : {"createEffect", "loopingEffect"})
                if (call.find(helper) != std::string::npos)
                    for (const std::string& file : helperFiles[helper])
                        movements.insert(plays[file].begin(), plays[file].end());

            if (m[1].matched) {
                scan.uses.push_back({m[1], where, movements});
                continue;
            }
            std::string ident = m[2];
            if (const size_t colon = ident.rfind("::"); colon != std::string::npos) ident = ident.substr(colon + 2);
            if (const std::string* value = constant(ident)) {
                scan.uses.push_back({*value, where, movements});
                continue;
            }
            // A variable: the literals and constants its file gives it.
            std::set<std::string> names;
            const std::regex assigned("\\b" + ident + R"re(\s*=\s*"([a-z][a-z0-9_]*)")re");
            for (const std::string& name : matches(text, assigned)) names.insert(name);
            const std::regex loop(R"re(for\s*\([^:;)]*\b)re" + ident + R"re(\s*:\s*\{([^}]*)\})re");
            for (const std::string& list : matches(text, loop)) {
                std::stringstream items(list);
                for (std::string item; std::getline(items, item, ',');) {
                    item = std::regex_replace(item, std::regex(R"(^\s+|\s+$|")"), "");
                    if (const size_t colon = item.rfind("::"); colon != std::string::npos) item = item.substr(colon + 2);
                    if (const std::string* value = constant(item)) item = *value;
                    if (!item.empty()) names.insert(item);
                }
            }
            for (const std::string& name : names) scan.uses.push_back({name, where, movements});
            // The helpers themselves pass their parameter on.
            const bool helper = helperFiles["createEffect"].count(path) || helperFiles["loopingEffect"].count(path);
            if (names.empty() && !helper) scan.unresolved.push_back(where + ": " + call);
        }
    }
    return scan;
}

class ArmatureUses : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::is_directory(kPack + "/flash")) << "no pack in " << kPack << " (build the game_assets target)";
        eng::FileUtils::getInstance()->addSearchPath(kPack);
        for (const auto& entry : fs::recursive_directory_iterator(kPack + "/flash"))
            if (entry.is_regular_file() && entry.path().extension() == ".xml") {
                ASSERT_TRUE(_store->addArmatureFileInfo(entry.path().string())) << entry.path();
                _loaded.push_back(entry.path().string());
            }
    }
    void TearDown() override {
        for (const std::string& file : _loaded) _store->removeArmatureFileInfo(file);
        eng::FileUtils::getInstance()->setSearchPaths({});
    }

    eng::testkit::HeadlessApp _app;
    eng::ArmatureDataManager* _store = eng::ArmatureDataManager::getInstance();
    std::vector<std::string> _loaded;
};

TEST_F(ArmatureUses, EveryArmatureTheCodeCreatesHasTheMovementsItPlays) {
    const Scan scan = scanSources();
    for (const std::string& use : scan.unresolved) ADD_FAILURE() << "cannot tell which armature this creates: " << use;

    // The scan reaches every way the code names an armature: literals,
    // constants, switch tables, loops over constants, the helpers.
    std::set<std::string> found;
    for (const Use& use : scan.uses) found.insert(use.armature);
    for (const char* known : {"ice_cube", "stonepicks", "fiery_dragon_spitfire", "lizard_master_cast",
                              "magic_eye_bullet", "boss_dead_baodian_play", "stun"})
        EXPECT_TRUE(found.count(known)) << "the scan missed " << known;

    for (const Use& use : scan.uses) {
        SCOPED_TRACE(use.where);
        const auto armature = _store->getArmatureData(use.armature);
        if (!armature) {
            ADD_FAILURE() << "no armature \"" << use.armature << "\" in the pack";
            continue;
        }
        const std::vector<std::string> movements = armature->getMovementNames();
        for (const std::string& movement : use.movements)
            EXPECT_NE(std::find(movements.begin(), movements.end(), movement), movements.end())
                << "armature \"" << use.armature << "\" has no movement \"" << movement << "\"";
    }
}

}  // namespace

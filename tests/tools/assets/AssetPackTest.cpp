// The asset checker: every path a constant, a table row or a model entry
// names resolves in the generated pack and loads with the engine's own
// loaders; every frame the model file names is in its sheet; every
// armature the game creates has the movements it plays; the generator is
// deterministic.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Base/LabelEx.h"
#include "common/FlashsConst.h"
#include "common/GameResources.h"
#include "common/SoundsConst.h"
#include "common/TexturesConst.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/FileUtils.h"
#include "engine/label/BMFontConfiguration.h"
#include "engine/label/FontFreeType.h"
#include "engine/label/SystemFonts.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/testkit/HeadlessApp.h"
#include "engine/testkit/TempDir.h"
#include "sprite/weapon/BowSprite.h"

namespace {

// VIGILOR_BINARY_DIR has to be defined by the build as a quoted string, since it is joined to
// "/Resources" by literal concatenation. This is the generated pack under test. kSource is the
// source tree, from which the tests read the JSON tables, the picture manifest and the C++ text
// they scan.
const std::string kPack = VIGILOR_BINARY_DIR "/Resources";
const std::string kSource = VIGILOR_SOURCE_DIR;

// The third argument turns parse exceptions off, so malformed text, or the empty stream of a file
// that did not open, comes back as a discarded value instead of a throw. Callers must test
// is_discarded() before reading, as SetUp does.
nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// The distinct values of one integer column, in ascending order. The set drops repeats, so an id
// used by several rows is checked once. Rows without the key are skipped, but the table itself
// must exist, because operator[] on a const json does not create or check for it, and a value that
// is not a number makes get<int>() throw.
std::set<int> column(const nlohmann::json& data, const char* table, const char* key) {
    std::set<int> out;
    for (const auto& row : data[table])
        if (row.contains(key)) out.insert(row[key].get<int>());
    return out;
}

// Frame numbers are padded to three digits: frameName("die_effect", 1) gives "die_effect_001.png".
// The prefix may carry a folder, in which case the result is a whole path. snprintf keeps the
// result within the buffer, so a name of more than 255 characters would be cut.
std::string frameName(const std::string& prefix, int n) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s_%03d.png", prefix.c_str(), n);
    return buf;
}


// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string rather than an error, and nineSliceUses relies on this when a source has no header of the
// same name.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Every source and header of the game.
std::vector<std::filesystem::path> gameSources() {
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource + "/Classes")) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) out.push_back(entry.path());
    }
    // Directory iteration has no specified order. Sorting keeps the order of uses, and so of
    // reported failures, the same from run to run and machine to machine.
    std::sort(out.begin(), out.end());
    return out;
}

// The arguments of the call whose "(" is at `open`, split at the commas
// outside brackets and quotes; empty when the call does not close.
std::vector<std::string> callArguments(const std::string& text, size_t open) {
    // Arguments come back untrimmed and with their quotes. For `(a, f(b, c), "x,y")` the result
    // has three entries: `a`, ` f(b, c)` and ` "x,y"`. An empty pair of brackets gives one empty
    // argument, not none. The three kinds of bracket share one depth counter, so their kinds are
    // not matched against each other.
    std::vector<std::string> args;
    std::string current;
    int depth = 0;
    bool quoted = false;
    for (size_t i = open + 1; i < text.size(); ++i) {
        const char ch = text[i];
        if (quoted) {
            current += ch;
            // An escaped character is copied together with its backslash, so `\"` inside a literal
            // does not end it. Otherwise the rest of the string would be read as code and its
            // commas would split arguments.
            if (ch == '\\' && i + 1 < text.size()) current += text[++i];
            else if (ch == '"') quoted = false;
            continue;
        }
        // The opening quote only sets the flag here and is then appended further down like any
        // other character. Keeping it lets the caller tell a literal from an identifier.
        if (ch == '"') quoted = true;
        if (ch == '(' || ch == '{' || ch == '[') ++depth;
        if (ch == ')' || ch == '}' || ch == ']') {
            // A closing bracket at depth 0 belongs to the call itself, so it ends the last
            // argument, which no comma follows. Deeper ones close a nested call or list and stay
            // part of the current argument.
            if (depth == 0) {
                args.push_back(current);
                return args;
            }
            --depth;
        }
        if (ch == ',' && depth == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += ch;
        }
    }
    // The text ended before the call closed. The arguments gathered so far are dropped, so the
    // caller sees too few and reports the use as unresolved.
    return {};
}

std::string trimmed(const std::string& s) {
    // For "  64 " b is 2 and e is 3, which gives "64". Text of blanks only has no first character
    // to find, and that case must be caught before substr, which throws when the start is past the
    // end.
    const size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// A nine-slice the code makes: the picture and the source size it passes.
struct NineSliceUse {
    // The place as "file:line", used in failure messages, and the picture's path. An empty path or
    // a size left at -1 marks a value the scan could not read, and
    // EveryNineSliceIsTheSizeTheCodeCutsItAt fails on it.
    std::string where, path;
    int width = -1, height = -1;
};

// Every call of VigilorUtil::createScale9Sprite and createScale9Button in the
// game's sources, with its picture and source size read from literals, the
// file's named constants or TexturesConst. A call whose values cannot be
// read that way is returned with an empty path or a size of -1.
std::vector<NineSliceUse> nineSliceUses() {
    // Constant name to path, taken from the text of TexturesConst.cpp. The scan meets
    // `TexturesConst::NAME` as characters in a source file, so it needs a lookup by name, which
    // the compiled constants do not offer.
    std::map<std::string, std::string> textures;
    const std::string constants = readText(kSource + "/Classes/common/TexturesConst.cpp");
    const std::regex texture(R"pat(TexturesConst::(\w+)\s*=\s*"([^"]+)")pat");
    for (std::sregex_iterator it(constants.begin(), constants.end(), texture), end; it != end; ++it)
        textures[(*it)[1]] = (*it)[2];

    std::vector<NineSliceUse> uses;
    for (const auto& file : gameSources()) {
        // VigilorUtil's own files are left out, because text there that matches a call would be
        // counted as a use, and parameter names in it have no literal or constant to resolve to.
        if (file.filename() == "VigilorUtil.cpp" || file.filename() == "VigilorUtil.h") continue;
        const std::string text = readText(file);
        // A copy, because replace_extension changes the path in place and `file` is still needed
        // for the location. The file's text comes before its header's in `scope`, so a definition
        // in the file wins over one in the header. For a header the same text appears twice, which
        // changes nothing as the first match is taken.
        std::filesystem::path header = file;
        const std::string scope = text + readText(header.replace_extension(".h"));
        // Finds `name = value` in the file or its header and returns the part of the value that
        // the pattern captures, or an empty string. The name goes into the regex unescaped, which
        // works because both callers pass only names made of word characters.
        auto named = [&](const std::string& name, const std::string& valuePattern) -> std::string {
            std::smatch m;
            const std::regex def("\\b" + name + R"(\s*=\s*)" + valuePattern);
            return std::regex_search(scope, m, def) ? m[1].str() : std::string();
        };
        // Resolves a picture argument in one of three forms: a literal, a TexturesConst member, or
        // a plain identifier defined in this file or its header. Anything else, such as a
        // conditional or a function call, gives an empty path.
        auto picture = [&](std::string arg) -> std::string {
            arg = trimmed(arg);
            if (arg.size() > 1 && arg.front() == '"' && arg.back() == '"') return arg.substr(1, arg.size() - 2);
            if (arg.rfind("TexturesConst::", 0) == 0) {
                // 15 is the length of "TexturesConst::", so what is left is the bare constant name
                // that keys the map. An unknown name gives an empty path and thereby a test
                // failure.
                auto it = textures.find(arg.substr(15));
                return it == textures.end() ? "" : it->second;
            }
            if (std::regex_match(arg, std::regex(R"(\w+)"))) return named(arg, R"pat("([^"]+)")pat");
            return "";
        };
        // Reads a source size from whole digits or from a named constant that starts with digits:
        // with `W = 64.0f` in scope, `W` gives 64, since the pattern stops at the decimal point. A
        // literal 64.0f written straight into the call, or an expression such as `w / 2`, gives
        // -1.
        auto number = [&](std::string arg) -> int {
            arg = trimmed(arg);
            if (std::regex_match(arg, std::regex(R"(\d+)"))) return std::stoi(arg);
            if (std::regex_match(arg, std::regex(R"(\w+)"))) {
                const std::string value = named(arg, R"((\d+)\b)");
                if (!value.empty()) return std::stoi(value);
            }
            return -1;
        };
        // Each pair holds the text to search for and the index of the source width among the
        // arguments, with the height right after it. For createScale9Sprite these are arguments 1
        // and 2, for createScale9Button 3 and 4. In both the picture is argument 0.
        for (const auto& [call, widthArg] : {std::pair<std::string, size_t>{"createScale9Sprite(", 1},
                                             std::pair<std::string, size_t>{"createScale9Button(", 3}}) {
            // A plain text search, so a call written inside a comment counts too. Starting again
            // one character further on finds several calls in the same file.
            for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
                NineSliceUse use;
                // The line number is the count of newlines before the match plus one, so a match
                // on the first line reports 1.
                use.where = file.lexically_relative(kSource).string() + ":" +
                            std::to_string(1 + std::count(text.begin(), text.begin() + long(at), '\n'));
                // The search text ends with its bracket, so its last character is the "(" that
                // callArguments expects to be given.
                const std::vector<std::string> args = callArguments(text, at + call.size() - 1);
                // The height at widthArg + 1 must exist before it is read: a button call needs at
                // least five arguments, a sprite call three. A shorter call is still added below
                // with its unresolved defaults, so that it fails the test instead of dropping out
                // of sight.
                if (args.size() > widthArg + 1) {
                    use.path = picture(args[0]);
                    use.width = number(args[widthArg]);
                    use.height = number(args[widthArg + 1]);
                }
                uses.push_back(use);
            }
        }
    }
    return uses;
}

// Prepares the engine for each test: a headless app, the pack on the search path and the two JSON
// files parsed. The expect helpers use fatal assertions, which leave only the helper, so a loop in
// a test goes on to its next picture or sheet after a failure.
class AssetPack : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests may rely on the
        // pack folder and both JSON files being there. TearDown still runs, and so has to work
        // after a SetUp that stopped early.
        ASSERT_TRUE(std::filesystem::is_directory(kPack)) << "no pack in " << kPack << " (build the game_assets target)";
        eng::FileUtils* files = eng::FileUtils::getInstance();
        files->setAssetRoot(kSource + "/Resources");
        files->addSearchPath(kPack);
        _data = readJson(kSource + "/Resources/data/data.json");
        _models = readJson(kSource + "/Resources/data/model.cfg");
        ASSERT_FALSE(_data.is_discarded());
        ASSERT_FALSE(_models.is_discarded());
    }
    void TearDown() override {
        // The caches are singletons and outlive a test. Without this, frames or textures loaded by
        // one test could answer a lookup in the next and hide a missing file.
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::FileUtils::getInstance()->setSearchPaths({});
    }

    // A picture loads as a texture of non-zero size (two-image containers included).
    void expectPicture(const std::string& path) {
        SCOPED_TRACE(path);
        // An id or constant that maps to no path is reported as an empty path, apart from a path
        // whose file is missing.
        ASSERT_FALSE(path.empty());
        ASSERT_TRUE(eng::FileUtils::getInstance()->isFileExist(path)) << "missing " << path;
        eng::Texture2D* t = eng::TextureCache::getInstance()->addImage(path);
        ASSERT_NE(t, nullptr) << "does not load: " << path;
        EXPECT_GT(t->getPixelsWide(), 0);
        EXPECT_GT(t->getPixelsHigh(), 0);
    }

    // A sheet loads and holds every named frame, each of non-zero size.
    void expectSheet(const std::string& plist, const std::vector<std::string>& frames) {
        SCOPED_TRACE(plist);
        ASSERT_TRUE(eng::FileUtils::getInstance()->isFileExist(plist)) << "missing " << plist;
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist)) << plist;
        // Frames are looked up by bare name after the sheet has been added. A missing one ends the
        // check of this sheet, as the size checks below would otherwise dereference a null frame.
        for (const std::string& f : frames) {
            eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(f);
            ASSERT_NE(frame, nullptr) << "no frame " << f << " in " << plist;
            EXPECT_GT(frame->getOriginalSize().width, 0) << f;
            EXPECT_GT(frame->getOriginalSize().height, 0) << f;
        }
    }

    // A member, so it is built before SetUp and destroyed after TearDown. The engine's caches are
    // thus filled and emptied while the app exists.
    eng::testkit::HeadlessApp _app;
    nlohmann::json _data, _models;
};

TEST_F(AssetPack, EveryPictureConstantAndTableIdResolves) {
    // The constants are listed by hand, so a new one in TexturesConst is checked here only once it
    // is added to a list. The pictures chosen by id below come from the data tables instead, and
    // new rows there are covered without a change to the test.
    for (const char* p : {TexturesConst::TURRET_BEGIN, TexturesConst::ARROW_01, TexturesConst::ELEMENT_ICON_WIND,
                          TexturesConst::ELEMENT_ICON_SOIL, TexturesConst::ELEMENT_ICON_WATER, TexturesConst::ELEMENT_ICON_FIRE,
                          TexturesConst::ELEMENT_ICON_LIGHT, TexturesConst::ELEMENT_ICON_DARK, TexturesConst::COMMON_BG,
                          TexturesConst::COMMON_BAR_TOP, TexturesConst::COMMON_BAR_BOTTOM, TexturesConst::POPUP_DIALOG_BG,
                          TexturesConst::POPUP_DIALOG_BTN_CLOSE, TexturesConst::POPUP_BG, TexturesConst::POPUP_BTN_CLOSE,
                          TexturesConst::COMMON_POPUP_BG, TexturesConst::COMMON_BUTTON_BLUE,
                          TexturesConst::TUTORIAL_ACTOR, TexturesConst::TUTORIAL_HAND, TexturesConst::TUTORIAL_ARROW,
                          TexturesConst::ARCHERY_ITEM_SELECTED, TexturesConst::BIG_FRAME,
                          TexturesConst::COMMON_PANEL_BG_LIGHT, TexturesConst::CHOMPER_SEED,
                          TexturesConst::FIERY_DRAGON_STORAGE_001, TexturesConst::FIERY_DRAGON_STORAGE_002,
                          TexturesConst::FIERY_DRAGON_STORAGE_003, TexturesConst::NIGHT_GHOST_CHARGE_BALL_001,
                          TexturesConst::NIGHT_GHOST_CHARGE_BALL_002, TexturesConst::NIGHT_GHOST_CHARGE_BALL_003,
                          TexturesConst::NIGHT_GHOST_CHARGE_BALL_004, TexturesConst::NIGHT_GHOST_CHARGE_BALL_005,
                          TexturesConst::NIGHT_GHOST_CHARGE_BALL_006,
                          // The cover screen and its popups.
                          TexturesConst::COVER_BACKGROUND, TexturesConst::COVER_FG1, TexturesConst::COVER_FG2,
                          TexturesConst::COVER_FG3, TexturesConst::COVER_FG4, TexturesConst::COVER_FG5,
                          TexturesConst::COVER_FG6, TexturesConst::COVER_FG7, TexturesConst::COVER_TITLE_VIGILOR,
                          TexturesConst::COVER_TITLE_III, TexturesConst::COVER_PLAY_UP, TexturesConst::COVER_PLAY_DOWN,
                          TexturesConst::COVER_RATE_UP, TexturesConst::COVER_RATE_DOWN, TexturesConst::COVER_SETTING_UP,
                          TexturesConst::COVER_SETTING_DOWN, TexturesConst::COVER_PROGRESS_FRAME,
                          TexturesConst::COVER_PROGRESS_BG, TexturesConst::COVER_PROGRESS,
                          TexturesConst::COVER_PROGRESS_SHINE, TexturesConst::POPUP_SAMAN,
                          TexturesConst::COMMON_PANEL_BG_DEEP, TexturesConst::UPGRADE_BG})
        expectPicture(p);
    // The home screen, its bars and the stamina popup.
    for (const char* p : {TexturesConst::MAIN_BG_2, TexturesConst::MAIN_GROUND, TexturesConst::MAIN_STONE_LEFT_1,
                          TexturesConst::MAIN_STONE_LEFT_2, TexturesConst::MAIN_STONE_LEFT_3,
                          TexturesConst::MAIN_STONE_RIGHT_1, TexturesConst::MAIN_STONE_RIGHT_2,
                          TexturesConst::MAIN_STONE_RIGHT_3, TexturesConst::MAIN_ISLAND_LEFT,
                          TexturesConst::MAIN_FOREGROUND_STONE, TexturesConst::MAIN_FOREGROUND_WEED,
                          TexturesConst::MAIN_PVE, TexturesConst::MAIN_PVP, TexturesConst::MAIN_BILLBOARD_SELECTED,
                          TexturesConst::MAIN_HONOR_SELECTED, TexturesConst::MAIN_SHOP_SELECTED,
                          TexturesConst::MAIN_PVP_SELECTED, TexturesConst::MAIN_PVE_SELECTED,
                          TexturesConst::MAIN_BG_BUILDING_NAME, TexturesConst::MAIN_SETTING_UP,
                          TexturesConst::MAIN_SETTING_DOWN, TexturesConst::MAIN_BG_COIN,
                          TexturesConst::MAIN_ICON_THEW1, TexturesConst::MAIN_ICON_THEW2, TexturesConst::MAIN_BG_INFO,
                          TexturesConst::MAIN_BG_NAME, TexturesConst::MAIN_EXP, TexturesConst::MAIN_ICON_FB,
                          TexturesConst::COMMON_RED_DOT, TexturesConst::ASSET_ADD_ICON,
                          TexturesConst::COMMON_PANEL_BG_DEEP, TexturesConst::POPUP_DRAGE,
                          TexturesConst::THEW_ICON_NORMAL, TexturesConst::THEW_ICON_BATTLE})
        expectPicture(p);
    // Particle files are not pictures, so expectPicture does not fit them. Here they only have to
    // exist, while EveryParticleFileLoads builds particle systems from files.
    for (const char* particles : {TexturesConst::PLIST_COVER_FIREFLOWER_LIGHT, TexturesConst::PLIST_COVER_FIREFLOWER_DARK,
                                  TexturesConst::PLIST_COVER_STAR, TexturesConst::PLIST_COVER_SMOKE1})
        EXPECT_TRUE(eng::FileUtils::getInstance()->isFileExist(particles)) << particles;

    for (int scene = 0; scene <= 4; ++scene) expectPicture(GameResources::getBattleBg(scene));
    for (int e = 0; e <= 6; ++e) expectPicture(GameResources::getElementIcon(e));

    // Weapons by model id: a bow's picture and shine, a turret's own picture
    // (not the fallback), its stone and icon, a research icon; arrows by id.
    for (const auto& row : _data["project"]) {
        // The thousands of a model id give the weapon kind: 2003 / 1000 is 2, so that row is
        // checked as a turret, with its icon, picture and stone. A kind other than 1 to 3 matches
        // no branch. Both ids must be present in each project row.
        const int model = row["model_id"].get<int>(), arrow = row["arrow_id"].get<int>();
        for (int kind = 1; kind <= 3; ++kind)
            if (model / 1000 == kind) expectPicture(GameResources::getWeaponIcon(kind, model));
        if (model / 1000 == 1) {
            expectPicture(GameResources::getBowShineImg(model));
            // Loading alone would not reveal a missing arrow, since ARROW_01 is itself a picture
            // that loads. The comparison therefore comes as well, and it also means that no bow
            // row may use an arrow id that maps to ARROW_01.
            EXPECT_NE(GameResources::getArrowImg(arrow), TexturesConst::ARROW_01) << "no own arrow " << arrow;
            expectPicture(GameResources::getArrowImg(arrow));
        } else if (model / 1000 == 2) {
            EXPECT_NE(GameResources::getTurretImg(model), TexturesConst::TURRET_BEGIN) << "no own turret " << model;
            expectPicture(GameResources::getTurretImg(model));
            expectPicture(GameResources::getMagicStone(model));
        }
    }
    for (int id : column(_data, "skill", "skill_id")) expectPicture(GameResources::getSkillIcon(id));
    for (int id : column(_data, "skill_show", "skill_id")) expectPicture(GameResources::getSkillIcon(id));
    for (int id : column(_data, "achv", "achv_id")) expectPicture(GameResources::getAchvIcon(id));
    for (int id : column(_data, "quest", "type")) expectPicture(GameResources::getQuestImg(id));
    for (int id : column(_data, "shop_item", "id")) expectPicture(GameResources::getGoodsIcon(id));
    for (int id : column(_data, "item", "item_id")) expectPicture(GameResources::getMaterialIcon(id));
    // These material ids are checked whether or not the item table has rows for them.
    for (int id : {10, 11, 12, 20, 21, 22}) expectPicture(GameResources::getMaterialIcon(id));
    for (int q = 1; q <= 6; ++q) expectPicture(GameResources::getItemBg(q));
    for (int map = 1; map <= 4; ++map)
        for (int level = 1; level <= 10; ++level) expectPicture(GameResources::getRankIcon(map, level));
}

// Pictures the screens name by path (the generator's manifest, gathered from
// them), at the sizes the manifest gives.
TEST_F(AssetPack, EveryManifestPictureLoadsAtItsSize) {
    std::ifstream in(kSource + "/tools/assetgen/pictures.txt");
    ASSERT_TRUE(in);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string path;
        int w = 0, h = 0;
        // A line holds a path, a width and a height separated by blanks, for example `images/a.png
        // 64 32`. A line that does not parse ends the test, because its sizes could not be
        // compared.
        ASSERT_TRUE(fields >> path >> w >> h) << line;
        expectPicture(path);
        eng::Texture2D* t = eng::TextureCache::getInstance()->getTextureForKey(path);
        // expectPicture has normally just loaded the texture, and addImage covers the case where
        // the cache does not find it under this key. The null check after it is needed because a
        // failure inside expectPicture does not stop this test.
        if (!t) t = eng::TextureCache::getInstance()->addImage(path);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getPixelsWide(), w) << path;
        EXPECT_EQ(t->getPixelsHigh(), h) << path;
        ++count;
    }
    // A floor on the number of entries, so that a manifest that is empty or cut short cannot pass
    // by checking next to nothing.
    EXPECT_GT(count, 200);
}

// A nine-slice is cut from the rectangle the code gives: a picture of
// another size loses its right and bottom rims or shows a piece of its
// middle as a rim. Each picture the code cuts is exactly that size.
TEST_F(AssetPack, EveryNineSliceIsTheSizeTheCodeCutsItAt) {
    const std::vector<NineSliceUse> uses = nineSliceUses();
    // If the helpers were renamed, the text search would find no calls and the loop below would
    // pass without checking anything. The lower bound turns that into a failure.
    EXPECT_GE(uses.size(), 12u);
    for (const NineSliceUse& use : uses) {
        SCOPED_TRACE(use.where);
        // The first use with an unread value ends the test, because there is nothing to compare
        // the picture with. The remedy is a literal or named constant at the call, or a wider scan
        // in nineSliceUses.
        ASSERT_FALSE(use.path.empty()) << "the picture of this nine-slice is not a literal or a named constant";
        ASSERT_GT(use.width, 0) << "the source width of this nine-slice is not a literal or a named constant";
        ASSERT_GT(use.height, 0) << "the source height of this nine-slice is not a literal or a named constant";
        expectPicture(use.path);
        eng::Texture2D* t = eng::TextureCache::getInstance()->addImage(use.path);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getPixelsWide(), use.width) << use.path;
        EXPECT_EQ(t->getPixelsHigh(), use.height) << use.path;
    }
}

// Every font the game names is in the pack and loads: the label styles'
// files, the device font of style 6 as its own file (not the default that
// stands in for unknown names), and every "font/..." path the sources hold.
TEST_F(AssetPack, EveryFontTheGameNamesIsInThePack) {
    std::set<std::string> fonts;
    // Styles 0 to 5 give file names that can be looked up directly. Style 6 gives a device font
    // name, which goes through SystemFonts and is checked separately at the end.
    for (int style = 0; style <= 5; ++style) fonts.insert(LabelEx::getFontName(style));
    const std::regex literal(R"pat("(font/[^"]+)")pat");
    for (const auto& file : gameSources()) {
        const std::string text = readText(file);
        // The group leaves out the quotes, and the set merges a path named by several sources or
        // by a label style as well. Comments are not stripped, so a quoted font path in one has to
        // exist too.
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) fonts.insert((*it)[1]);
    }
    for (const std::string& font : fonts) {
        SCOPED_TRACE(font);
        ASSERT_TRUE(eng::FileUtils::getInstance()->isFileExist(font)) << "the pack has no " << font;
        // Meant for extensions of four characters, dot included. The length test keeps size() - 4
        // from wrapping around on a short name.
        const auto endsWith = [&](const char* ext) {
            return font.size() > 4 && font.compare(font.size() - 4, 4, ext) == 0;
        };
        if (endsWith(".png")) {
            expectPicture(font);  // a bitmap font's page, named by itself
        } else if (endsWith(".fnt")) {
            eng::BMFontConfiguration* config = eng::BMFontConfiguration::create(font);
            ASSERT_NE(config, nullptr);
            // A .fnt file only describes glyphs, and their pixels are in the page pictures it
            // names. A font whose description parses but whose page is missing fails here.
            for (const std::string& page : config->getPages()) expectPicture(page);
        } else {
            EXPECT_NE(eng::FontFreeType::create(font, 20), nullptr);
        }
    }
    const std::string device = eng::SystemFonts::getInstance()->resolve(LabelEx::getFontName(6));
    EXPECT_NE(device, eng::SystemFonts::getInstance()->getDefaultFontFile()) << "no own file for the device font";
    EXPECT_NE(eng::FontFreeType::create(device, 20), nullptr);
    // The default font is what unknown names resolve to, so it has to be in place even though the
    // device font above must not use it.
    EXPECT_TRUE(eng::FileUtils::getInstance()->isFileExist(eng::SystemFonts::getInstance()->getDefaultFontFile()));
}

// The bow's shine sweep is drawn over the bow unclipped, the same frames for
// every model: each frame lights only pixels that the model's halo covers
// (nothing beside the bow), and each one shows.
TEST_F(AssetPack, TheBowShineSweepStaysWithinEveryBowsHalo) {
    // Several project rows can share a model, so the set keeps each bow once. The lower bound
    // after it stops the halo loop from passing with no bows to compare.
    std::set<int> bows;
    for (int model : column(_data, "project", "model_id"))
        if (model / 1000 == 1) bows.insert(model);
    ASSERT_GE(bows.size(), 5u);
    constexpr uint8_t FAINT = 8;  // alpha below this does not show
    for (const std::string& frame : BowSprite::getShineImgs()) {
        eng::Image sweep;
        ASSERT_TRUE(sweep.initWithImageFile(frame));
        // The loops read the fourth byte of each pixel as its alpha: for pixel 2 that is byte 2 *
        // 4 + 3 = 11. With another channel count this index would point at the wrong byte or past
        // the end of the data.
        ASSERT_EQ(sweep.getChannels(), 4) << frame;
        const int w = sweep.getWidth(), h = sweep.getHeight();
        uint8_t brightest = 0;
        // A fully transparent frame would pass the halo check below, as it lights nothing. Its
        // strongest alpha therefore has to exceed 100 out of 255.
        for (int i = 0; i < w * h; ++i) brightest = std::max(brightest, sweep.getData()[i * 4 + 3]);
        EXPECT_GT(brightest, 100) << frame << " hardly shows";
        for (int model : bows) {
            const std::string halo = GameResources::getBowShineImg(model);
            eng::Image outline;
            ASSERT_TRUE(outline.initWithImageFile(halo));
            ASSERT_EQ(outline.getChannels(), 4) << halo;
            // Both images must have the same size, because one index `i` stands for the same pixel
            // in both buffers.
            ASSERT_EQ(outline.getWidth(), w) << halo;
            ASSERT_EQ(outline.getHeight(), h) << halo;
            int outside = 0;
            // A pixel is outside when the sweep shows there and the halo's alpha is exactly 0, so
            // even a halo alpha of 1 counts as covered. Counting first gives one message for each
            // frame and bow instead of one for each pixel.
            for (int i = 0; i < w * h; ++i)
                if (sweep.getData()[i * 4 + 3] >= FAINT && outline.getData()[i * 4 + 3] == 0) ++outside;
            EXPECT_EQ(outside, 0) << frame << " lights " << outside << " pixels beside bow " << model;
        }
    }
}

// Each skill's button shows its own picture: no two skill ids share one.
TEST_F(AssetPack, EverySkillHasAnIconOfItsOwn) {
    // The ids of both tables go into one set, so a skill listed in both is looked at once and does
    // not clash with itself.
    std::set<int> ids = column(_data, "skill", "skill_id");
    for (int id : column(_data, "skill_show", "skill_id")) ids.insert(id);
    std::map<std::string, int> seen;
    for (int id : ids) {
        const std::string path = GameResources::getSkillIcon(id);
        const std::vector<uint8_t> bytes = eng::FileUtils::getInstance()->getDataFromFile(path);
        // Missing files must stop the test here: two of them would both give empty data and be
        // reported as sharing an icon.
        ASSERT_FALSE(bytes.empty()) << path;
        // The file's bytes are the key, so identical pictures under two different names are caught
        // as well. On a repeat, emplace keeps the first entry and `at` points to it: if skills 3
        // and 7 hold the same bytes, the message names 3 and then 7.
        const auto [at, fresh] = seen.emplace(std::string(bytes.begin(), bytes.end()), id);
        EXPECT_TRUE(fresh) << "skills " << at->second << " and " << id << " show the same icon";
    }
    EXPECT_GT(seen.size(), 50u);
}

TEST_F(AssetPack, EveryModelSheetHoldsItsFramesAndBody) {
    // The animation keys looked up in each model. A model may lack some of them, and those are
    // skipped, but a key that is not in this list is not checked.
    static const char* const kAnimations[] = {"move", "attack_raise", "attack_close", "wait", "die", "attack2_raise",
                                              "attack2_close"};
    for (const auto& [id, model] : _models.items()) {
        SCOPED_TRACE("model " + id);
        const std::string path = model.value("path", "");
        ASSERT_FALSE(path.empty());
        ASSERT_TRUE(model.contains("bodysize"));
        EXPECT_GT(model["bodysize"].value("w", 0.0), 0.0);
        EXPECT_GT(model["bodysize"].value("h", 0.0), 0.0);
        // The list starts with the picture shown before any animation. A model without init_img
        // puts an empty name here, which expectSheet then looks up like the others.
        std::vector<std::string> frames = {model.value("init_img", "")};
        for (const char* anim : kAnimations) {
            if (!model["animations"].contains(anim)) continue;
            const auto& a = model["animations"][anim];
            // Numbering starts at the animation's own index: name "orc_move", index 4 and count 3
            // ask for orc_move_004.png to orc_move_006.png. Without a count the default of -1 adds
            // no frames.
            for (int i = 0; i < a.value("count", -1); ++i)
                frames.push_back(frameName(a.value("name", ""), a.value("index", -1) + i));
        }
        // The model's path has no extension. The same stem gives the frame list with .plist and
        // the picture with .png.
        expectSheet(path + ".plist", frames);
        // The picture behind the sheet is the two-image container.
        expectPicture(path + ".png");
    }
    // Frames the monsters' own code shows by name.
    expectSheet("images/game/monsters/forest/chomper.plist",
                {"chomper_born_001.png", "chomper_born_002.png", "chomper_born_003.png"});
    std::vector<std::string> roar;
    for (int i = 1; i <= 6; ++i) roar.push_back(frameName("beamon_roar", i));
    expectSheet("images/game/monsters/desert/beamon/beamon.plist", roar);
    expectSheet("images/game/monsters/volcano/fiery_dragon/fiery_dragon.plist",
                {"fiery_dragon_cast_001.png", "fiery_dragon_cast_003.png", "fiery_dragon_hitted_001.png",
                 "fiery_dragon_attack_001.png"});
    expectSheet("images/game/monsters/snow/barbarian/barbarian.plist", {"barbarian_move_003.png"});
    expectSheet("images/game/monsters/forest/night_ghost/night_ghost.plist", {"night_ghost_dead_001.png"});

    std::vector<std::string> death, hits;
    for (int i = 1; i <= 8; ++i) death.push_back(frameName("die_effect", i));
    for (int i = 1; i <= 5; ++i) hits.push_back(frameName("wall_behit", i));
    expectSheet("images/game/monsters/die_effect.plist", death);
    expectSheet("images/game/effects/wall_effect/wall_behit.plist", hits);
    expectSheet("images/game/monsters/blood.plist",
                {"monster_blood_bg.png", "monster_blood_bar.png", "monster_res_shield.png", "element_icon_1.png",
                 "element_icon_2.png", "element_icon_3.png", "element_icon_4.png"});
    // The splash frames have two digits, so they are written out. frameName would pad them to
    // three and ask for names such as rain_splash_001.png.
    expectSheet("images/game/skills/rain.plist",
                {"raindrop.png", "rain_splash_01.png", "rain_splash_02.png", "rain_splash_03.png"});
    for (const char* p : {"images/game/monsters/forest/chomper_seed.png",
                          "images/game/monsters/volcano/fiery_dragon/fiery_dragon_storage_001.png",
                          "images/game/monsters/volcano/fiery_dragon/fiery_dragon_storage_003.png"})
        expectPicture(p);
    // Here the prefix includes the folder, so frameName returns the path of a separate picture
    // file and not the name of a frame in a sheet.
    for (int i = 1; i <= 6; ++i)
        expectPicture(frameName("images/game/monsters/forest/night_ghost/night_ghost_magicball_move", i));
    for (int i = 1; i <= 8; ++i) expectPicture(frameName("images/game/monsters/forest/night_ghost/night_ghost_boom", i));
    for (int scene = 0; scene <= 4; ++scene) {
        // Indexed by scene number, so the order matters and there must be one name for each of the
        // scenes 0 to 4. Scene 2 gives "images/game/scenes/snow/snow" as the base, to which the
        // wall suffixes are added.
        static const char* const walls[] = {"forest", "desert", "snow", "volcano", "devil"};
        const std::string base = std::string("images/game/scenes/") + walls[scene] + "/" + walls[scene];
        for (const char* s : {"_wall.jpg", "_wall_broken_1.png", "_wall_broken_2.png"}) expectPicture(base + s);
    }
}

// Every animation set loads; the armatures the game creates by name exist
// with a "play" movement, and every picture their bones show is in the set's sheet.
TEST_F(AssetPack, EveryArmatureHasTheMovementsTheGamePlays) {
    struct Set {
        // Points at a FlashsConst entry and does not own it. The test reads three paths from it:
        // the picture, the sheet that cuts it into frames, and the xml that holds the armatures.
        const FlashData* data;
        std::vector<std::string> armatures;
    };
    const std::vector<Set> sets = {
        {&FlashsConst::UI_EFFECT_SKILL_UPGRADE, {"skill_upgrade"}},
        {&FlashsConst::UI_EFFECT_FIGHT, {"fight"}},
        {&FlashsConst::UI_EFFECT_EVOLVE, {"effect_evolve_bow"}},
        {&FlashsConst::UI_EFFECT_BOW_UPGRADE, {"bow_upgrade"}},
        {&FlashsConst::GIFTPACK_EFFECT, {"giftpack_effect", "chest_bow_play", "chest_crystal_play", "chest_material_play"}},
        {&FlashsConst::BUILDING_EFFECT,
         {"quest_play", "honor_play", "shop_play", "battle_stage_play", "normal_stage_play", "normal_stage_door_light",
          "battle_stage_door_light", "lightening_play_1", "lightening_play_2", "lightening_play_3"}},
        {&FlashsConst::TORNADO, {"tornado"}},
        {&FlashsConst::STONEWALL, {"stonewall"}},
        {&FlashsConst::STONEPICKS, {"stonepicks"}},
        {&FlashsConst::STONEFALL, {"stonefall_stone", "stonefall_boom"}},
        {&FlashsConst::LIGHTENING, {"lightening", "lightening_palsy"}},
        {&FlashsConst::ICEBOOM, {"iceboom"}},
        {&FlashsConst::ICE_CUBE, {"ice_cube", "ice_cube_boom"}},
        {&FlashsConst::HUGE_ARROW, {"huge_arrow"}},
        {&FlashsConst::FIREWALL, {"firewall"}},
        {&FlashsConst::BURN, {"burn"}},
        {&FlashsConst::ARROW_RAIN, {"arrow_falling", "arrow_burn"}},
        {&FlashsConst::MAGIC_EYE_BULLET, {"magic_eye_bullet"}},
        {&FlashsConst::LIZARD_MASTER_BULLET, {"lizard_master_bullet"}},
        {&FlashsConst::FIERY_DRAGON_SPITFIRE, {"fiery_dragon_spitfire"}},
        {&FlashsConst::DEVIL_BULLET, {"devil_bullet"}},
        {&FlashsConst::BULLET_BOOM, {"bullet_boom"}},
        {&FlashsConst::BOSS_DEAD, {"boss_dead", "boss_dead_xian_play", "boss_dead_baodian_play"}},
        {&FlashsConst::STUN, {"stun"}},
        {&FlashsConst::COVER_METEOR, {"cover_meteor"}},
        {&FlashsConst::COVER_DRAGON_EFFECT, {"longshenshenshang_play"}},
        {&FlashsConst::COVER, {"fengmian_play"}},
        {&FlashsConst::BOW_SOUL, {"bow_soul_1", "bow_soul_2", "bow_soul_3", "bow_soul_4", "arrow_soul"}},
    };
    eng::ArmatureDataManager* store = eng::ArmatureDataManager::getInstance();
    for (const Set& set : sets) {
        SCOPED_TRACE(set.data->xml);
        expectPicture(set.data->png);
        // The frames have to be in the cache before the bones are checked, because each display
        // name is looked up there. Reading the xml alone would not show that a bone names a
        // picture the sheet lacks.
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(set.data->plist, set.data->png));
        ASSERT_TRUE(store->addArmatureFileInfo(set.data->xml));
        for (const std::string& name : set.armatures) {
            const auto armature = store->getArmatureData(name);
            ASSERT_NE(armature, nullptr) << "no armature " << name;
            const std::vector<std::string> movements = armature->getMovementNames();
            EXPECT_NE(std::find(movements.begin(), movements.end(), "play"), movements.end()) << name;
            for (const auto& bone : armature->bones)
                for (const std::string& display : bone.displays)
                    EXPECT_NE(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(display), nullptr)
                        << name << " shows " << display;
        }
        // Each set is unloaded before the next, so that an armature has to come from the set it is
        // listed under and not from one loaded earlier.
        store->removeArmatureFileInfo(set.data->xml);
    }
}

TEST_F(AssetPack, EveryParticleFileLoads) {
    std::vector<std::string> files = {"effects/bow/bow_shine_wind.plist",         "effects/cover/cover_fireflower_dark.plist",
                                      "effects/cover/cover_fireflower_light.plist", "effects/cover/cover_smoke1.plist",
                                      "effects/cover/cover_star.plist",             "effects/poison/poison.plist",
                                      "effects/trail/trail_huge_arrow.plist",       "effects/turret/tower_bullet_fire_blast.plist",
                                      "effects/ui/main/main_cloud.plist",           "effects/ui/ui_achv_star.plist",
                                      "effects/ui/ui_p_envole_fly.plist",           "effects/ui/ui_p_magic.plist",
                                      "effects/ui/ui_p_magic_upgrade.plist"};
    // The turret bullets of elements 1 to 4 get their paths from the getter the game uses, so a
    // change there is followed here without editing the list.
    for (int e = 1; e <= 4; ++e) files.push_back(GameResources::getElementTurretBullet(e));
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        eng::ParticleSystem* system = eng::ParticleSystem::create(f);
        ASSERT_NE(system, nullptr) << f;
        // A system can be created from its settings and still have no picture to draw, so the
        // texture is checked on its own.
        EXPECT_NE(system->getTexture(), nullptr) << f;
    }
}

TEST_F(AssetPack, EverySoundDecodesAsMp3) {
    const char* const sounds[] = {
        SoundsConst::BUTTON_PRESS, SoundsConst::BUTTON_NEXT, SoundsConst::BUTTON_FIGHT, SoundsConst::BUTTON_EQUIP,
        SoundsConst::BUTTON_BUY, SoundsConst::BUTTON_BACK, SoundsConst::TURRET_SHOOT_1, SoundsConst::TURRET_SHOOT_2,
        SoundsConst::TURRET_SHOOT_3, SoundsConst::TURRET_SHOOT_4, SoundsConst::TURRET_HIT_2, SoundsConst::TURRET_HIT_4,
        SoundsConst::TURNTABLE_1, SoundsConst::TURNTABLE_2, SoundsConst::TURNTABLE_3, SoundsConst::TURNTABLE_4,
        SoundsConst::TURNTABLE_START, SoundsConst::TURNTABLE_STOP, SoundsConst::TORNADO, SoundsConst::STONEFALL,
        SoundsConst::STONE_WALL, SoundsConst::STONE_PICK, SoundsConst::ICECUBE_LAUNCH, SoundsConst::ICECUBE_BOOM,
        SoundsConst::ICEARROW_BOOM, SoundsConst::ICE_PICK, SoundsConst::FIREWALL, SoundsConst::FIREPIKE,
        SoundsConst::FIREARROW_RAIN, SoundsConst::ACIDRAIN, SoundsConst::NIGHTGHOST_DEAD, SoundsConst::FIERYDRAGON_DEAD,
        SoundsConst::CHOMPER_SHOOT, SoundsConst::BEAMON_DEAD, SoundsConst::BARBARIAN_DEAD, SoundsConst::WARNING,
        SoundsConst::WALL_BROKEN, SoundsConst::WALL_BEHIT, SoundsConst::STAGECOMPLETE_BGM, SoundsConst::SKILL_SHOOT,
        SoundsConst::SKILL_LAUNCH, SoundsConst::SILENCE, SoundsConst::SEAL, SoundsConst::MONSTER_DEAD,
        SoundsConst::MANA_RECOVER, SoundsConst::MAGIC_READY, SoundsConst::LIGHTNING_1, SoundsConst::LEVEL_UP,
        SoundsConst::GAMEOVER_BGM, SoundsConst::GAME_BGM, SoundsConst::EXP_COUNT, SoundsConst::QF_LOGO,
        SoundsConst::COVER_BGM, SoundsConst::BUTTON_UPGRADE, SoundsConst::BUTTON_CLICK, SoundsConst::BOSS,
        SoundsConst::BEHIT, SoundsConst::ARROW_SHOT_LONG};
    // The final 0 means that a driver already chosen in the environment is kept. The variable has
    // to be set before SDL_Init, which picks the audio driver.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // decoding needs no sound device
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // Mix_Init returns a mask of the decoders it has, so the mp3 bit is tested rather than the
    // whole value.
    ASSERT_NE(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3, 0) << "SDL2_mixer reads no mp3: " << Mix_GetError();
    // The device must be open before Mix_LoadWAV, which converts each sound to the format of the
    // open device.
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    for (const char* path : sounds) {
        SCOPED_TRACE(path);
        // SDL_mixer opens the file itself and knows nothing of the engine's search paths, so it
        // needs the resolved path.
        const std::string full = eng::FileUtils::getInstance()->fullPathForFilename(path);
        ASSERT_TRUE(eng::FileUtils::getInstance()->isFileExist(path)) << "missing " << path;
        const std::vector<uint8_t> bytes = eng::FileUtils::getInstance()->getDataFromFile(path);
        // A bare MPEG audio stream: no tag before the first frame.
        ASSERT_GE(bytes.size(), 4u);
        // An MPEG frame starts with eleven set bits: a first byte of 0xFF and the top three bits
        // of the second. 0xFF 0xFB passes, since 0xFB & 0xE0 is 0xE0, while a file that opens with
        // an "ID3" tag starts with 0x49 and fails.
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1] & 0xE0, 0xE0);
        // Each file is loaded in both ways SDL_mixer offers, first decoded whole as a sound effect
        // and then opened as music, where the decoder it picks must be the mp3 one.
        Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        // alen counts bytes after conversion. In the requested format, 16-bit mono at 22050 Hz, a
        // second takes 44100 bytes, so 2000 bytes are about 45 milliseconds.
        EXPECT_GT(chunk->alen, 2000u);  // a tenth of a second or more of sound
        Mix_FreeChunk(chunk);
        Mix_Music* music = Mix_LoadMUS(full.c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3);
        Mix_FreeMusic(music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Two runs give the same bytes: the build's pack and a fresh one made with a
// different number of threads.
TEST(AssetGenerator, IsDeterministic) {
    // A folder of its own, so that builds testing side by side never share it.
    const eng::testkit::TempDir dir(false);
    const std::filesystem::path fresh = dir.path() + "pack";
    // The model, data and picture inputs come from the source tree and have to match what the pack
    // was built from, or the bytes differ for a reason other than the thread count. Only standard
    // output is discarded, so the generator's error messages still reach the test log.
    const std::string command = std::string(VIGILOR_BINARY_DIR "/tools/assetgen/assetgen") + " --out " + fresh.string() +
                                " --models " + kSource + "/Resources/data/model.cfg --data " + kSource +
                                "/Resources/data/data.json --pictures " + kSource +
                                "/tools/assetgen/pictures.txt --jobs 2 > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    size_t compared = 0;
    // The walk goes over the fresh pack, so a file it has and the build's pack lacks is a failure.
    // Files found only in the build's pack are not looked at.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(fresh)) {
        if (!entry.is_regular_file()) continue;
        const std::filesystem::path rel = std::filesystem::relative(entry.path(), fresh);
        const std::filesystem::path built = std::filesystem::path(kPack) / rel;
        ASSERT_TRUE(std::filesystem::exists(built)) << rel;
        std::ifstream a(entry.path(), std::ios::binary), b(built, std::ios::binary);
        const std::string da((std::istreambuf_iterator<char>(a)), {}), db((std::istreambuf_iterator<char>(b)), {});
        // The comparison is made inside EXPECT_TRUE because EXPECT_EQ would print both files'
        // binary contents on a mismatch. Being non-fatal, it lets one run list each file that
        // differs.
        EXPECT_TRUE(da == db) << rel << " differs between runs";
        ++compared;
    }
    // Guards against a generator that exits with success but writes few files or none, which would
    // leave the loop with little to compare.
    EXPECT_GT(compared, 800u);
}

}  // namespace

/*
 * Checks how a label gets its text, colour and font from a prefixed string and a style number. The
 * first two tests call static functions and need no label, so they are plain tests; the others
 * build labels on the BuildFontsTest fixture. Prefix handling is checked first as a table, then
 * again through create() and setString(), with and without the flag that lets the prefix colour
 * the label. The last two tests move the asset root to a temporary folder to see what happens when
 * fonts are missing.
 */
#include "Base/LabelEx.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/FontsConst.h"
#include "common/LabelManager.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/label/BMFontConfiguration.h"
#include "engine/label/FontFreeType.h"
#include "engine/label/SystemFonts.h"
#include "engine/render/TextureCache.h"
#include "engine/testkit/TempDir.h"
#include "support/BuildFonts.h"

using eng::Color3B;

namespace {

// Unlike each colour in the prefix table, so a fall back to the base colour cannot be mistaken for
// a prefix match.
const Color3B GREY(90, 90, 90);

class LabelExTest : public testsupport::BuildFontsTest {};

struct PrefixCase {
    const char* text;
    const char* shown;
    Color3B color;
};

TEST(LabelExPrefixTest, EveryColourLetterAndTheTextsWithoutOne) {
    // A text that starts with "[" and holds at least three characters loses its first three and
    // its last; the second picks the colour. So "[r:Name" drops "[r:" and "e", leaving "Nam" in
    // red. The minimum counts characters too: "[" with one two-byte character is three bytes but
    // two characters, and stays whole.
    const PrefixCase cases[] = {
        {"[b:Blue]", "Blue", Color3B(0, 255, 255)},
        {"[g:Green]", "Green", Color3B(0, 255, 0)},
        {"[o:Orange]", "Orange", Color3B(255, 92, 38)},
        {"[r:100]", "100", Color3B(255, 0, 0)},
        {"[w:White]", "White", Color3B(255, 255, 255)},
        {"[y:Gold]", "Gold", Color3B(255, 255, 0)},
        // A letter outside the table strips the same way, default colour.
        {"[q:Text]", "Text", GREY},
        {"[R:Upper]", "Upper", GREY},
        // Three characters show nothing; four show nothing either.
        {"[y:", "", Color3B(255, 255, 0)},
        {"[y:]", "", Color3B(255, 255, 0)},
        {"[y:a]", "a", Color3B(255, 255, 0)},
        // The last character goes whatever it is.
        {"[r:Name", "Nam", Color3B(255, 0, 0)},
        // Characters, not bytes: a multi-byte character is kept whole.
        {"[r:Gold\xe2\x82\xac]", "Gold\xe2\x82\xac", Color3B(255, 0, 0)},
        {"[r:\xe2\x82\xac\xe2\x82\xac", "\xe2\x82\xac", Color3B(255, 0, 0)},
        {"[\xc3\xa9:x]", "x", GREY},
        {"[r\xc3\xa9x]", "x", Color3B(255, 0, 0)},
        // No prefix: whole, default colour.
        {"Plain", "Plain", GREY},
        {"x[r:1]", "x[r:1]", GREY},
        {"", "", GREY},
        // Too short to hold a prefix (a player's name can be one): whole.
        {"[", "[", GREY},
        {"[r", "[r", GREY},
        {"[]", "[]", GREY},
        {"[\xc3\xa9", "[\xc3\xa9", GREY},
        // Not UTF-8: each ill-formed part is one character, as everywhere.
        {"[r:\xff\xfe]", "\xff\xfe", Color3B(255, 0, 0)},
        {"[r:ab\xe2\x82", "ab", Color3B(255, 0, 0)},
        {"[\xff:x]", "x", GREY},
    };
    for (const PrefixCase& c : cases) {
        // A writable copy: getCustomColor() strips the prefix in place and returns the colour, so
        // both results are checked.
        std::string text = c.text;
        const Color3B color = LabelEx::getCustomColor(text, GREY);
        EXPECT_EQ(text, c.shown) << "text " << c.text;
        EXPECT_EQ(color, c.color) << "text " << c.text;
    }
}

TEST(LabelExFontTest, StylesNameTheirFontAndKind) {
    struct Case {
        int style;
        const char* font;
        int type;
    };
    const Case cases[] = {
        {0, "font/COOPERBLACKSTD.OTF", LabelEx::FONT_TYPE_TTF},
        {1, "font/ANTSYPAN_0.TTF", LabelEx::FONT_TYPE_TTF},
        {2, "font/COOPER_STD_GRADIENT_BM.fnt", LabelEx::FONT_TYPE_BITMAP},
        {3, "font/ANTSYPANTS_BM_GRADIENT.fnt", LabelEx::FONT_TYPE_BITMAP},
        {4, "font/ARIAL_1.TTF", LabelEx::FONT_TYPE_TTF},
        {5, "font/ARIALBD_1.TTF", LabelEx::FONT_TYPE_TTF},
        {6, "ArialRoundedMTBold", LabelEx::FONT_TYPE_SYSTEM},
    };
    eng::LogCapture log;
    for (const Case& c : cases) {
        EXPECT_EQ(LabelEx::getFontName(c.style), c.font) << "style " << c.style;
        EXPECT_EQ(LabelEx::getFontType(c.style), c.type) << "style " << c.style;
    }
    EXPECT_EQ(log.text(), "");
    // Pinned as numbers, so a reordering of the constants fails here even though the table above
    // would still pass.
    EXPECT_EQ(LabelEx::FONT_TYPE_BITMAP, 0);
    EXPECT_EQ(LabelEx::FONT_TYPE_TTF, 1);
    EXPECT_EQ(LabelEx::FONT_TYPE_SYSTEM, 2);

    // Any other style: the Arial file as a device font, with the assertion
    // logged.
    for (int style : {7, 42, -1}) {
        // Emptied on each pass, or the message of an earlier style would satisfy the checks for
        // this one.
        log.clear();
        EXPECT_EQ(LabelEx::getFontName(style), FontsConst::ARIAL_1);
        EXPECT_TRUE(log.contains("font style is not exists!")) << style;
        EXPECT_TRUE(log.contains("Classes/Base/LabelEx")) << style;
        EXPECT_EQ(LabelEx::getFontType(style), LabelEx::FONT_TYPE_SYSTEM);
    }
}

TEST_F(LabelExTest, EachStyleMakesALabelOfItsKind) {
    struct Case {
        int style;
        int size;
        eng::Label::Type type;
        float scale;
    };
    // Bitmap fonts reach their size by scaling the node, from a base of 32: size 16 gives 0.5, 48
    // gives 1.5 and 32 gives 1. The other kinds keep scale 1 because the size goes to the font
    // itself. Style 9 is unknown and ends up as a device-font label.
    const Case cases[] = {
        {0, 24, eng::Label::Type::TTF, 1.f},      {1, 30, eng::Label::Type::TTF, 1.f},
        {2, 16, eng::Label::Type::BMFONT, 0.5f},  {3, 48, eng::Label::Type::BMFONT, 1.5f},
        {2, 32, eng::Label::Type::BMFONT, 1.f},   {4, 20, eng::Label::Type::TTF, 1.f},
        {5, 20, eng::Label::Type::TTF, 1.f},      {6, 22, eng::Label::Type::SYSTEM, 1.f},
        {9, 22, eng::Label::Type::SYSTEM, 1.f},
    };
    for (const Case& c : cases) {
        LabelEx* l = LabelEx::create("[y:Gold]", c.style, c.size, GREY, true);
        ASSERT_NE(l, nullptr) << "style " << c.style;
        EXPECT_EQ(l->getLabelType(), c.type) << "style " << c.style;
        EXPECT_FLOAT_EQ(l->getScaleX(), c.scale) << "style " << c.style;
        EXPECT_FLOAT_EQ(l->getScaleY(), c.scale) << "style " << c.style;
        EXPECT_EQ(l->getString(), "Gold");
        EXPECT_EQ(l->getFontStyle(), c.style);
        EXPECT_EQ(l->getFontSize(), c.size);
        EXPECT_EQ(l->getBaseColor(), GREY);
        EXPECT_TRUE(l->isUsePrefixColor());
        EXPECT_EQ(l->getColor(), Color3B(255, 255, 0));
    }
    // The sizes reach the fonts.
    EXPECT_FLOAT_EQ(LabelEx::create("a", 4, 20, GREY, false)->getTTFConfig().fontSize, 20.f);
    EXPECT_EQ(LabelEx::create("a", 4, 20, GREY, false)->getTTFConfig().fontFilePath, FontsConst::ARIAL_1);
    EXPECT_FLOAT_EQ(LabelEx::create("a", 6, 22, GREY, false)->getSystemFontSize(), 22.f);
    EXPECT_EQ(LabelEx::create("a", 6, 22, GREY, false)->getSystemFontName(), "ArialRoundedMTBold");
    EXPECT_EQ(LabelEx::create("a", 2, 16, GREY, false)->getBMFontFilePath(), FontsConst::COOPER_STD_GRADIENT_BM);
}

TEST_F(LabelExTest, PrefixColourOnlyWhenTheLabelUsesIt) {
    // The two labels differ in the last argument alone: both lose the prefix, but just the flagged
    // one takes its colour.
    LabelEx* flagged = LabelManager::createLabel("[y:Gold]", 4, 20, GREY, true);
    LabelEx* plain = LabelManager::createLabel("[y:Gold]", 4, 20, GREY, false);
    ASSERT_NE(flagged, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(flagged->getString(), "Gold");
    EXPECT_EQ(plain->getString(), "Gold");
    EXPECT_EQ(flagged->getColor(), Color3B(255, 255, 0));
    EXPECT_EQ(plain->getColor(), GREY);

    // Each new text: the flagged label follows its prefix, falling back to the
    // base colour; the plain one keeps the base colour.
    const PrefixCase steps[] = {
        {"[r:Hot]", "Hot", Color3B(255, 0, 0)},
        {"Plain", "Plain", GREY},
        {"[b:Cold]", "Cold", Color3B(0, 255, 255)},
        {"[q:Odd]", "Odd", GREY},
        {"[", "[", GREY},
        {"[g", "[g", GREY},
    };
    // The same two labels go through all the steps, so "Plain" after "[r:Hot]" shows that red does
    // not stick.
    for (const PrefixCase& s : steps) {
        flagged->setString(s.text);
        plain->setString(s.text);
        EXPECT_EQ(flagged->getString(), s.shown);
        EXPECT_EQ(plain->getString(), s.shown);
        EXPECT_EQ(flagged->getColor(), s.color) << s.text;
        EXPECT_EQ(plain->getColor(), GREY) << s.text;
    }
}

TEST_F(LabelExTest, ShortBracketTextsAreShownAsTheyAre) {
    for (const char* text : {"[", "[r", "[]"}) {
        // One style of each kind: TTF, bitmap and device font.
        for (int style : {0, 2, 6}) {
            LabelEx* l = LabelEx::create(text, style, 20, GREY, true);
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->getString(), text);
            EXPECT_EQ(l->getColor(), GREY);
        }
    }
}

TEST_F(LabelExTest, BitmapLabelIsDrawnAtItsShareOfTheFontSize) {
    LabelEx* half = LabelEx::create("Lv.5", 3, 16, GREY, false);
    LabelEx* full = LabelEx::create("Lv.5", 3, 32, GREY, false);
    ASSERT_NE(half, nullptr);
    ASSERT_NE(full, nullptr);
    // The content size ignores the node's scale and the bounding box includes it: 16/32 is 0.5
    // against 32/32, so twice the smaller width equals the larger.
    EXPECT_EQ(half->getContentSize(), full->getContentSize());
    EXPECT_FLOAT_EQ(half->getBoundingBox().size.width * 2, full->getBoundingBox().size.width);
}

// A label whose font file the assets lack is drawn in the default font
// rather than left out; each missing name is said once.
TEST_F(LabelExTest, MissingFontIsDrawnInTheDefaultFont) {
    eng::testkit::TempDir dir(false);
    const std::string fallback = eng::SystemFonts::getInstance()->getDefaultFontFile();
    // copy_file() creates no folders, so the target's folder is made first. The new root then
    // holds the default font alone, and the files named by styles 0 to 5 are missing.
    std::filesystem::create_directories(std::filesystem::path(dir.path()) / "font/system");
    std::filesystem::copy_file(std::string(VIGILOR_BINARY_DIR "/Resources/") + fallback, dir.path() + fallback);
    eng::FileUtils::getInstance()->setAssetRoot(dir.path());
    eng::LogCapture log;
    for (int style : {0, 1, 2, 3, 4, 5, 6}) {
        LabelEx* label = LabelEx::create("Gold", style, 20, GREY, true);
        ASSERT_NE(label, nullptr) << style;
        EXPECT_GT(label->getContentSize().width, 0.f) << style;
        // Style 6 is a device font and has no TTF path to compare; its width above 0 is the
        // evidence that it draws.
        if (style != 6) {
            EXPECT_EQ(label->getTTFConfig().fontFilePath, fallback) << style;
        }
        EXPECT_EQ(label->getString(), "Gold");
    }
    EXPECT_NE(LabelManager::createLabel("x", 4, 20, GREY, true), nullptr);

    // Drops the messages of the loop, so the count below covers these two calls.
    log.clear();
    EXPECT_EQ(LabelEx::findFontFile("font/NEVER_SHIPPED.TTF"), fallback);
    EXPECT_EQ(LabelEx::findFontFile("font/NEVER_SHIPPED.TTF"), fallback);
    const std::string said = log.text();
    // Equal first and last positions mean the name appears at most once; they are also equal when
    // it is absent, so the next check is needed to prove it was logged.
    EXPECT_EQ(said.find("NEVER_SHIPPED"), said.rfind("NEVER_SHIPPED")) << said;
    EXPECT_NE(said.find("font/NEVER_SHIPPED.TTF not found"), std::string::npos) << said;
}

TEST_F(LabelExTest, NoFontAtAllGivesNoLabel) {
    eng::testkit::TempDir empty(false);
    // Not even the default font exists here, so there is nothing to fall back to and every style
    // gives null, the device font included.
    eng::FileUtils::getInstance()->setAssetRoot(empty.path());
    eng::LogCapture log;
    for (int style : {0, 1, 2, 3, 4, 5, 6}) EXPECT_EQ(LabelEx::create("x", style, 20, GREY, true), nullptr) << style;
    EXPECT_EQ(LabelManager::createLabel("x", 4, 20, GREY, true), nullptr);
}

}  // namespace

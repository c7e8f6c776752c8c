/*
 * Checks label creation, sizing and effects by comparing a label's size with one worked out from
 * the font's own advances, kerning and line height. Two helpers add up that expected width, one
 * for TrueType and one for bitmap fonts, so the expected sizes follow the font files instead of
 * being fixed pixel counts. Several tests change one label step by step, so a later expectation
 * depends on the settings left by the earlier calls.
 */
#include <gtest/gtest.h>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/label/BMFontConfiguration.h"
#include "engine/label/FontFreeType.h"
#include "engine/label/Label.h"
#include "engine/render/TextureCache.h"
#include "engine/testkit/TempDir.h"
#include "support/ImageFixtures.h"
#include "support/BuildFonts.h"

using namespace eng;

namespace {
class LabelTest : public testsupport::BuildFontsTest {};

// Adds up the advances, with the kerning of a pair added before its second glyph: "AV" gives
// advance(A) + kerning(A,V) + advance(V). Expects a font that loads and plain ASCII text, because
// each char is taken as one code point.
float ttfWidth(const std::string& file, float size, const std::string& s) {
    FontFreeType* f = FontFreeType::create(file, size);
    float w = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i > 0) w += f->getKerning(uint32_t(s[i - 1]), uint32_t(s[i]));
        GlyphMetrics m;
        f->getGlyphMetrics(uint32_t(s[i]), m);
        w += m.advance;
    }
    return w;
}

// The same sum from the .fnt tables. Every character passed in must be in the font, since its
// entry is read directly.
float bmWidth(const std::string& file, const std::string& s) {
    BMFontConfiguration* c = BMFontConfiguration::create(file);
    float w = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i > 0) w += c->getKerning(uint32_t(s[i - 1]), uint32_t(s[i]));
        w += c->getChar(uint32_t(s[i]))->xAdvance;
    }
    return w;
}
}  // namespace

TEST_F(LabelTest, TrueTypeLabelSizesForUnwrappedAndWrappedText) {
    const char* font = "font/ARIAL_1.TTF";
    Label* l = Label::createWithTTF("Pay 100 coins", font, 24);
    ASSERT_NE(l, nullptr);
    const float lh = FontFreeType::create(font, 24)->getLineHeight();
    EXPECT_EQ(l->getLabelType(), Label::Type::TTF);
    EXPECT_EQ(l->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(l->getContentSize().width, ttfWidth(font, 24, "Pay 100 coins"));
    EXPECT_FLOAT_EQ(l->getContentSize().height, lh);
    EXPECT_EQ(l->getStringNumLines(), 1);

    // Wrapped at the width of "Pay 100": two lines.
    l->setMaxLineWidth(ttfWidth(font, 24, "Pay 100"));
    EXPECT_EQ(l->getStringNumLines(), 2);
    // The blank at the break takes no room, so the width is exactly that of "Pay 100" and a line
    // that just fits isn't broken again.
    EXPECT_FLOAT_EQ(l->getContentSize().width, ttfWidth(font, 24, "Pay 100"));
    EXPECT_FLOAT_EQ(l->getContentSize().height, 2 * lh);
    // Fixed dimensions win over the text.
    l->setDimensions(300, 100);
    EXPECT_EQ(l->getContentSize(), Size(300, 100));
    // The maximum line width set above is still in place; one line shows that the fixed width of
    // 300 decides the wrapping instead.
    EXPECT_EQ(l->getStringNumLines(), 1);
    // Zero hands the size back to the text, and a zero maximum width turns wrapping off. Both are
    // needed so that the line feed below is the sole cause of the second line.
    l->setDimensions(0, 0);
    l->setMaxLineWidth(0);
    l->setString("Pay\n100 coins");
    // The widest line sets the width, here the second one.
    EXPECT_FLOAT_EQ(l->getContentSize().width, ttfWidth(font, 24, "100 coins"));
    EXPECT_FLOAT_EQ(l->getContentSize().height, 2 * lh);
    l->setLineSpacing(5);
    // Spacing goes between lines, so two lines have one gap and grow by 5, not 10.
    EXPECT_FLOAT_EQ(l->getContentSize().height, 2 * lh + 5);

    // The bounding box follows the content, scale and anchor.
    l->setLineSpacing(0);
    l->setString("Lv.MAX");
    l->setPosition(100, 100);
    l->setScale(0.5f);
    const Size size = l->getContentSize();
    EXPECT_FLOAT_EQ(l->getBoundingBox().size.width, size.width * 0.5f);
    // With the anchor in the middle, half of the scaled width lies left of x = 100. A width of 80
    // scales to 40, so the box starts at 100 - 80 * 0.25 = 80.
    EXPECT_FLOAT_EQ(l->getBoundingBox().origin.x, 100 - size.width * 0.25f);
}

TEST_F(LabelTest, OutlineGrowsTheLabelShadowDoesNotAndSpacingAddsUp) {
    const char* font = "font/ARIAL_1.TTF";
    Label* l = Label::createWithTTF("10/18", font, 18);
    // Taken before any effect is on; the sizes below are given as differences from it.
    const Size plain = l->getContentSize();
    l->enableShadow(Color4B(0, 0, 0, 255), Size(1, -1));
    EXPECT_TRUE(l->isShadowEnabled());
    EXPECT_EQ(l->getContentSize(), plain);
    l->enableOutline(Color4B::BLACK, 1);
    EXPECT_TRUE(l->isOutlineEnabled());
    // An outline of 1 adds a pixel on both sides, so 2 to the width and 2 to the height.
    EXPECT_EQ(l->getContentSize(), Size(plain.width + 2, plain.height + 2));
    l->setAdditionalKerning(-1);  // 5 glyphs: 4 gaps
    EXPECT_EQ(l->getContentSize(), Size(plain.width + 2 - 4, plain.height + 2));
    l->enableGlow(Color4B(255, 255, 0, 255));
    EXPECT_TRUE(l->isGlowEnabled());
    EXPECT_FALSE(l->isOutlineEnabled());
    // Glow replaces the outline, so its 2 pixels go away, while the kerning of -1 stays and still
    // takes 4 off the width.
    EXPECT_EQ(l->getContentSize(), Size(plain.width - 4, plain.height));
    l->disableEffects();
    EXPECT_FALSE(l->isShadowEnabled() || l->isGlowEnabled() || l->isOutlineEnabled());

    // An outline given in the font settings counts the same.
    Label* o = Label::createWithTTF(TTFConfig(font, 18, 2), "10/18");
    // This is a new label without the extra kerning, so just the outline of 2 counts: 2 pixels per
    // side, 4 in each direction.
    EXPECT_EQ(o->getContentSize(), Size(plain.width + 4, plain.height + 4));
}

TEST_F(LabelTest, BitmapFontLabelsAndTheirScale) {
    const char* fnt = "font/COOPER_STD_GRADIENT_BM.fnt";
    Label* l = Label::createWithBMFont(fnt, "Gold 250");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getLabelType(), Label::Type::BMFONT);
    ASSERT_NE(l->getTexture(), nullptr);
    const float lh = BMFontConfiguration::create(fnt)->getLineHeight();
    EXPECT_FLOAT_EQ(l->getContentSize().width, bmWidth(fnt, "Gold 250"));
    EXPECT_FLOAT_EQ(l->getContentSize().height, lh);
    // Half the default size: drawn at half the font's size.
    l->setScale(16.f / 32.f);
    // The content size ignores the scale; the bounding box applies it. The 32 in the scale is the
    // size this font reports.
    EXPECT_FLOAT_EQ(l->getBoundingBox().size.width, bmWidth(fnt, "Gold 250") / 2);
    EXPECT_FLOAT_EQ(l->getBoundingBox().size.height, lh / 2);

    // The label breaks at the blank. Two lines need "250" to be no wider than "Gold" in this font,
    // otherwise the number would be split as well.
    Label* wrapped = Label::createWithBMFont(fnt, "Gold 250", TextHAlignment::CENTER, bmWidth(fnt, "Gold"));
    EXPECT_EQ(wrapped->getStringNumLines(), 2);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, bmWidth(fnt, "Gold"));
    EXPECT_FLOAT_EQ(wrapped->getContentSize().height, 2 * lh);

    // Outlines belong to TrueType fonts; the bitmap label stays as it is.
    LogCapture capture;
    wrapped->enableOutline(Color4B::BLACK, 3);
    EXPECT_FALSE(wrapped->isOutlineEnabled());
    EXPECT_FLOAT_EQ(wrapped->getContentSize().height, 2 * lh);
}

TEST_F(LabelTest, SystemFontsByNameAndMissingFontsGiveNoLabel) {
    Label* s = Label::createWithSystemFont("Shop", "ArialRoundedMTBold", 20);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getLabelType(), Label::Type::SYSTEM);
    EXPECT_EQ(s->getSystemFontName(), "ArialRoundedMTBold");
    // A plain name leads to the file of that name under font/system, so the width must match that
    // file's.
    EXPECT_FLOAT_EQ(s->getContentSize().width, ttfWidth("font/system/ArialRoundedMTBold.ttf", 20, "Shop"));
    Label* fallback = Label::createWithSystemFont("Shop", "NoSuchFont", 20);
    ASSERT_NE(fallback, nullptr);
    // An unknown name still gives a label, measured with the default font. An unknown TrueType or
    // bitmap file below gives none.
    EXPECT_FLOAT_EQ(fallback->getContentSize().width, ttfWidth("font/system/default.ttf", 20, "Shop"));
    // A font file path works as a system font name too.
    Label* byFile = Label::createWithSystemFont("Shop", "font/ARIAL_1.TTF", 20);
    EXPECT_FLOAT_EQ(byFile->getContentSize().width, ttfWidth("font/ARIAL_1.TTF", 20, "Shop"));
    // With dimensions and alignment.
    Label* boxed = Label::createWithSystemFont("Shop", "ArialRoundedMTBold", 20, Size(120, 40), TextHAlignment::CENTER,
                                               TextVAlignment::CENTER);
    EXPECT_EQ(boxed->getContentSize(), Size(120, 40));

    // Has to exist before the failing calls, so that their messages can be looked up afterwards.
    LogCapture capture;
    EXPECT_EQ(Label::createWithTTF("x", "font/MISSING.TTF", 20), nullptr);
    EXPECT_EQ(Label::createWithBMFont("font/MISSING.fnt", "x"), nullptr);
    EXPECT_TRUE(capture.contains("MISSING.TTF"));
    // Changing to a missing font keeps the label as it was.
    EXPECT_FALSE(s->setTTFConfig(TTFConfig("font/MISSING.TTF", 20)));
    EXPECT_EQ(s->getLabelType(), Label::Type::SYSTEM);
}

// The description itself is well formed and names one page, so creation fails at the page image.
// The log must name that image, not just the .fnt file.
TEST_F(LabelTest, BitmapFontWhosePageIsMissingGivesNoLabel) {
    testkit::TempDir dir;
    FileUtils::getInstance()->setAssetRoot(dir.path());
    FileUtils::getInstance()->writeFileAtomically(
        dir.file("f.fnt"), "common lineHeight=10 base=8 scaleW=16 scaleH=16 pages=1\npage id=0 file=\"gone.png\"\n");
    LogCapture capture;
    EXPECT_EQ(Label::createWithBMFont("f.fnt", "x"), nullptr);
    EXPECT_TRUE(capture.contains("gone.png"));
}

TEST_F(LabelTest, CharacterMapLabelWithAMargin) {
    testkit::TempDir dir;
    FileUtils::getInstance()->setAssetRoot(dir.path());
    // A digit strip of 36 x 40 cells from '0' (12 cells: '0'..'9', ';', '<').
    ASSERT_TRUE(testkit::writeSolidPng(dir.file("numbers.png"), 36 * 12, 40));
    // The strip is 432 pixels wide and one cell high, which gives one row of 12 cells.
    Label* l = Label::createWithCharMap("numbers.png", 36, 40, '0');
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getLabelType(), Label::Type::CHARMAP);
    l->setAdditionalKerning(-10);  // each glyph advances 26
    l->setString("1250");
    // The first three glyphs advance 26 and the last keeps its full cell: 36 + 78 = 114.
    EXPECT_EQ(l->getContentSize(), Size(36 + 3 * 26, 40));
    l->setScale(0.8f);
    EXPECT_FLOAT_EQ(l->getBoundingBox().size.width, (36 + 3 * 26) * 0.8f);
    l->setString(";45");
    EXPECT_EQ(l->getContentSize(), Size(36 + 2 * 26, 40));
    ASSERT_EQ(l->getLayout().glyphs.size(), 3u);
    // The cell is the character code minus that of the first one: ';' is 59 and '0' is 48, so cell
    // 11 at x = 396, the last in the strip.
    EXPECT_EQ(l->getLayout().glyphs[0].textureRect, Rect(36 * 11, 0, 36, 40));
    l->setString("");
    // With no glyphs there is neither a cell height nor a negative gap left in the size.
    EXPECT_EQ(l->getContentSize(), Size(0, 0));
    EXPECT_EQ(Label::createWithCharMap("numbers.png", 0, 40, '0'), nullptr);
}

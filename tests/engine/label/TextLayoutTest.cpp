/*
 * Checks the text layout below the labels: loading and sharing of fonts, line breaking, alignment,
 * glyph positions and the lookup of font files. Layout takes UTF-32 text, a glyph source over a
 * FreeType font, a bitmap font or a character map, and options, and returns line widths, glyph
 * quads and a content size. FreeType cases compare these with sums of the font's own metrics;
 * character map and bitmap cases use small made-up numbers. The lookup tests work on the shared
 * FileUtils and SystemFonts objects, so they put back search paths and name mappings they change.
 */
#include <gtest/gtest.h>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/label/BMFontConfiguration.h"
#include "engine/label/FontFreeType.h"
#include "engine/label/GlyphSources.h"
#include "engine/label/SystemFonts.h"
#include "engine/label/TextLayout.h"
#include "engine/testkit/TempDir.h"
#include "support/BuildFonts.h"

using namespace eng;

namespace {
// The game's fonts, laid into the build tree by the build.
class BuildFonts : public testsupport::BuildFontsTest {};

float advance(const FontFreeType* f, uint32_t c) {
    GlyphMetrics m;
    f->getGlyphMetrics(c, m);
    return m.advance;
}

// Width of a run of text on one line, from the font's own numbers.
float runWidth(const FontFreeType* f, const std::string& s, float spacing = 0) {
    float w = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Kerning and spacing belong to the gap before a glyph, so n characters get n - 1 of them
        // and a single character gets none.
        if (i > 0) w += f->getKerning(uint32_t(s[i - 1]), uint32_t(s[i])) + spacing;
        w += advance(f, uint32_t(s[i]));
    }
    return w;
}
}  // namespace

TEST_F(BuildFonts, GameFontNamesAreMappedToRealFonts) {
    for (const char* name : {"font/COOPERBLACKSTD.OTF", "font/ANTSYPAN_0.TTF", "font/ARIAL_1.TTF", "font/ARIALBD_1.TTF",
                             "font/system/ArialRoundedMTBold.ttf", "font/system/default.ttf"}) {
        // Names the font in a failure message, as the checks below are the same for each one.
        SCOPED_TRACE(name);
        FontFreeType* f = FontFreeType::create(name, 24);
        ASSERT_NE(f, nullptr);
        EXPECT_GT(f->getLineHeight(), 24.f);
        EXPECT_GT(f->getAscender(), 0.f);
        // Measured from the baseline with up as positive, so the part below it is negative.
        EXPECT_LT(f->getDescender(), 0.f);
        EXPECT_TRUE(f->hasGlyph('A'));
    }
    for (const char* name : {"font/COOPER_STD_GRADIENT_BM.fnt", "font/ANTSYPANTS_BM_GRADIENT.fnt"}) {
        SCOPED_TRACE(name);
        BMFontConfiguration* c = BMFontConfiguration::create(name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->getFontSize(), 32.f);
        // Asserted, not expected, because the first page is read on the next line.
        ASSERT_EQ(c->getPages().size(), 1u);
        EXPECT_TRUE(FileUtils::getInstance()->isFileExist(c->getPages()[0]));
        // The whole printable ASCII range, blank included, must have an entry; the label tests
        // read entries without checking them.
        for (uint32_t ch = 32; ch <= 126; ++ch) EXPECT_NE(c->getChar(ch), nullptr) << ch;
    }
}

// A font is shared per file and size, so the tests compare pointers: the same file at 20 gives the
// same object, at 21 another one. A missing file, a file that isn't a font and a size of 0 all
// give null.
TEST_F(BuildFonts, FreeTypeFontsAreSharedAndMissingFilesRefused) {
    LogCapture capture;
    FontFreeType* a = FontFreeType::create("font/ARIAL_1.TTF", 20);
    EXPECT_EQ(FontFreeType::create("font/ARIAL_1.TTF", 20), a);
    EXPECT_NE(FontFreeType::create("font/ARIAL_1.TTF", 21), a);
    EXPECT_EQ(FontFreeType::create("font/NOPE.TTF", 20), nullptr);
    EXPECT_EQ(FontFreeType::create("font/COOPER_STD_GRADIENT_BM.fnt", 20), nullptr);  // not a font
    EXPECT_EQ(FontFreeType::create("font/ARIAL_1.TTF", 0), nullptr);
    EXPECT_TRUE(capture.contains("NOPE.TTF"));
}

TEST_F(BuildFonts, UnwrappedTextIsAsWideAsItsAdvances) {
    FontFreeType* f = FontFreeType::create("font/ARIAL_1.TTF", 20);
    ASSERT_NE(f, nullptr);
    FreeTypeGlyphSource src(f);
    // "AVA" is there for pairs that fonts often kern, so a layout that ignored kerning would tend
    // to show up in the width.
    const std::string text = "Level 12 AVA";
    TextLayoutOptions o;
    TextLayoutResult r = layoutText(utf8ToUtf32(text), src, o);
    EXPECT_EQ(r.lineWidths.size(), 1u);
    EXPECT_FLOAT_EQ(r.contentSize.width, runWidth(f, text));
    EXPECT_FLOAT_EQ(r.contentSize.height, f->getLineHeight());
    // Twelve characters with two blanks leave ten quads, though the blanks still advance the pen.
    EXPECT_EQ(r.glyphs.size(), 10u);  // blanks draw nothing

    o.letterSpacing = -1;
    // Twelve characters have 11 gaps, so the text gets 11 pixels narrower.
    EXPECT_FLOAT_EQ(layoutText(utf8ToUtf32(text), src, o).contentSize.width, runWidth(f, text, -1));
    o.letterSpacing = 0;
    o.padding = 2;  // a 2-pixel outline
    TextLayoutResult outlined = layoutText(utf8ToUtf32(text), src, o);
    // Padding is added on both sides, so 2 becomes 4 in width and in height.
    EXPECT_FLOAT_EQ(outlined.contentSize.width, runWidth(f, text) + 4);
    EXPECT_FLOAT_EQ(outlined.contentSize.height, f->getLineHeight() + 4);
    // Trailing blanks take no room; an empty text has no size.
    o.padding = 0;
    EXPECT_FLOAT_EQ(layoutText(utf8ToUtf32(text + "   "), src, o).contentSize.width, runWidth(f, text));
    EXPECT_EQ(layoutText(U"", src, o).contentSize, Size(0, 0));
}

TEST_F(BuildFonts, WrappedTextBreaksAfterSpacesAndInsideLongWords) {
    FontFreeType* f = FontFreeType::create("font/ARIAL_1.TTF", 20);
    ASSERT_NE(f, nullptr);
    FreeTypeGlyphSource src(f);
    const float lh = f->getLineHeight();
    struct Case {
        const char* text;
        // Measuring a sample text keeps the wrap width right for the font in use, and makes that
        // line an exact fit, the edge case of the width test.
        const char* widest;  // the line that sets the wrap width
        std::vector<std::string> lines;
    };
    // A word that fits no line starts on a line of its own before it is split: "go" stays alone
    // although part of the long word would fit beside it. A line feed breaks whether or not the
    // width is used up.
    std::vector<Case> cases = {
        {"hello world foo", "hello world", {"hello world", "foo"}},
        {"one two three four", "one two", {"one two", "three", "four"}},
        {"abcdefgh", "abcd", {"abcd", "efgh"}},
        {"ab\ncd ef", "cd ef", {"ab", "cd ef"}},
        {"go abcdefghij", "abcde", {"go", "abcde", "fghij"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayoutOptions o;
        o.wrapWidth = runWidth(f, c.widest);
        TextLayoutResult r = layoutText(utf8ToUtf32(c.text), src, o);
        // Must stop the test on a mismatch, since the loop reads both lists by the same index.
        ASSERT_EQ(r.lineWidths.size(), c.lines.size());
        float widest = 0;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            // The expected lines have no blank at the end, so the blank at a break must not count
            // in the line's width.
            EXPECT_FLOAT_EQ(r.lineWidths[i], runWidth(f, c.lines[i])) << c.lines[i];
            EXPECT_LE(r.lineWidths[i], o.wrapWidth);
            widest = std::max(widest, r.lineWidths[i]);
        }
        // The content is as wide as its widest line, not as wide as the wrap width.
        EXPECT_FLOAT_EQ(r.contentSize.width, widest);
        EXPECT_FLOAT_EQ(r.contentSize.height, lh * float(c.lines.size()));
    }
    // Without a wrap width only the line feed breaks.
    TextLayoutResult r = layoutText(U"hello world foo", src, TextLayoutOptions());
    EXPECT_EQ(r.lineWidths.size(), 1u);
}

TEST_F(BuildFonts, FixedDimensionsAlignLinesInsideTheBox) {
    FontFreeType* f = FontFreeType::create("font/ARIAL_1.TTF", 20);
    ASSERT_NE(f, nullptr);
    FreeTypeGlyphSource src(f);
    const float lh = f->getLineHeight();
    const float w = runWidth(f, "I");
    GlyphMetrics m;
    // The quad of a glyph is offset from its line by the bearings, so these are needed to turn a
    // line position into a quad position.
    f->getGlyphMetrics('I', m);
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        // Left edge and top of the line inside the box, before bearings. The y axis points up, so
        // a line at the top has its top at H and one at the bottom has it at lh. With a line
        // height of 24 the centred line has its top at 100 - 76 / 2 = 62.
        float lineX, lineTop;
    };
    const float W = 200, H = 100;
    std::vector<Case> cases = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, 0, H},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, (W - w) / 2, H - (H - lh) / 2},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, W - w, lh},
    };
    for (const auto& c : cases) {
        TextLayoutOptions o;
        o.dimensions = Size(W, H);
        o.hAlign = c.h;
        o.vAlign = c.v;
        TextLayoutResult r = layoutText(U"I", src, o);
        EXPECT_EQ(r.contentSize, Size(W, H));
        ASSERT_EQ(r.glyphs.size(), 1u);
        EXPECT_FLOAT_EQ(r.glyphs[0].quad.origin.x, c.lineX + m.bearingX);
        // The baseline lies the ascender below the line's top, and the glyph rises bearingY above
        // the baseline. With an ascender of 18 and a bearing of 14 the quad's top is 4 below the
        // line's top.
        EXPECT_FLOAT_EQ(r.glyphs[0].quad.getMaxY(), c.lineTop - (f->getAscender() - m.bearingY));
    }
    // A fixed width also wraps.
    TextLayoutOptions o;
    // A height of 0 leaves that side to the text, so the two sides can be fixed independently.
    o.dimensions = Size(runWidth(f, "world"), 0);
    TextLayoutResult r = layoutText(U"hello world", src, o);
    EXPECT_EQ(r.lineWidths.size(), 2u);
    EXPECT_FLOAT_EQ(r.contentSize.width, runWidth(f, "world"));
    EXPECT_FLOAT_EQ(r.contentSize.height, 2 * lh);
}

TEST(CharMapLayout, CellsAdvanceByWidthPlusMargin) {
    // Digits strip 36 x 40 per glyph from '0', margin -10: 26 per glyph.
    CharMapGlyphSource src(36, 40, '0', 36 * 10, 40);
    TextLayoutOptions o;
    o.letterSpacing = -10;
    TextLayoutResult r = layoutText(U"120", src, o);
    // Three cells and two gaps: 3 * 36 - 2 * 10 = 88.
    EXPECT_EQ(r.contentSize, Size(36 + 26 + 26, 40));
    ASSERT_EQ(r.glyphs.size(), 3u);
    EXPECT_EQ(r.glyphs[1].quad.origin.x, 26.f);
    // The texture cell follows the character, not its place in the text: '1' is cell 1 at x = 36,
    // and the '0' at the end is cell 0.
    EXPECT_EQ(r.glyphs[0].textureRect, Rect(36, 0, 36, 40));
    EXPECT_EQ(r.glyphs[2].textureRect, Rect(0, 0, 36, 40));
    // Characters outside the strip are skipped: ';' and ':' are the two cells after '9'.
    EXPECT_EQ(layoutText(U"1A", src, o).glyphs.size(), 1u);
    // Two more cells bring ':' and ';' into the strip, so the same kind of text now loses nothing.
    CharMapGlyphSource wider(36, 40, '0', 36 * 12, 40);
    EXPECT_EQ(layoutText(U";5:", wider, o).glyphs.size(), 3u);
}

TEST(BMFont, ParsesTheTextFormat) {
    BMFontConfiguration c;
    std::string error;
    // The sample mixes line endings, has extra blanks between fields and a blank inside a quoted
    // value, and its second char line leaves out the page and channel. All of this must be
    // accepted.
    ASSERT_TRUE(c.initWithContent("info face=\"Test Face\" size=-32 bold=0\r\n"
                                  "common lineHeight=40 base=30 scaleW=128 scaleH=64 pages=1 packed=0\n"
                                  "page id=0 file=\"test.png\"\n"
                                  "chars count=2\n"
                                  "char id=65 x=0 y=0 width=20 height=30 xoffset=1 yoffset=4 xadvance=22 page=0 chnl=15\n"
                                  "char id=86   x=20 y=0 width=20 height=30 xoffset=-1 yoffset=4 xadvance=21\n"
                                  "kernings count=1\n"
                                  "kerning first=65 second=86 amount=-3\n",
                                  "font/", error))
        << error;
    EXPECT_EQ(c.getFace(), "Test Face");
    // The file gives -32; the size is reported without the sign.
    EXPECT_EQ(c.getFontSize(), 32.f);
    EXPECT_EQ(c.getLineHeight(), 40.f);
    // The folder passed to the parser is put in front of the page name.
    EXPECT_EQ(c.getPages()[0], "font/test.png");
    ASSERT_NE(c.getChar('A'), nullptr);
    EXPECT_EQ(c.getChar('A')->rect, Rect(0, 0, 20, 30));
    EXPECT_EQ(c.getChar('V')->xOffset, -1.f);
    EXPECT_EQ(c.getKerning('A', 'V'), -3.f);
    // Kerning depends on the order of the pair, and a pair that isn't listed counts as 0.
    EXPECT_EQ(c.getKerning('V', 'A'), 0.f);

    BMFontGlyphSource src(&c);
    TextLayoutResult r = layoutText(U"AV", src, TextLayoutOptions());
    EXPECT_EQ(r.contentSize, Size(22 - 3 + 21, 40));
    ASSERT_EQ(r.glyphs.size(), 2u);
    // The pen stands at 22 - 3 = 19 and the x offset of -1 moves the quad to 18. The y offset
    // counts down from the line's top, so the bottom edge is at 40 - 4 - 30 = 6.
    EXPECT_EQ(r.glyphs[1].quad, Rect(22 - 3 - 1, 40 - 4 - 30, 20, 30));
    EXPECT_EQ(r.glyphs[1].textureRect, Rect(20, 0, 20, 30));
}

TEST(BMFont, RefusesMalformedFiles) {
    // A valid start, so that cases built on it fail because of the line they add. The page is 64
    // wide: a char at x = 60 with width 10 would end at 70.
    const std::string common = "common lineHeight=40 base=30 scaleW=64 scaleH=64 pages=1\npage id=0 file=\"p.png\"\n";
    struct Case {
        const char* name;
        std::string text;
    };
    std::vector<Case> cases = {
        {"no common line", "info size=32\n"},
        {"char outside its page", common + "char id=65 x=60 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=10\n"},
        {"char field not a number", common + "char id=65 x=1a y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"},
        {"char field missing", common + "char id=65 x=0 y=0 width=1 xoffset=0 yoffset=0 xadvance=1\n"},
        {"page id out of range", common + "page id=1 file=\"q.png\"\n"},
        {"page outside the font's folder", "common lineHeight=40 base=30 scaleW=64 scaleH=64 pages=1\npage id=0 file=\"../x.png\"\n"},
        {"page without a file", "common lineHeight=40 base=30 scaleW=64 scaleH=64 pages=1\n"},
        {"unclosed quote", "info face=\"abc\n" + common},
        {"too many pages", "common lineHeight=40 base=30 scaleW=64 scaleH=64 pages=99\n"},
        {"huge page size", "common lineHeight=40 base=30 scaleW=999999999 scaleH=64 pages=1\n"},
        // A second common line would shrink the pages and page size that
        // earlier chars were checked against.
        {"second common line",
         "common lineHeight=40 base=30 scaleW=64 scaleH=64 pages=2\npage id=0 file=\"p.png\"\n"
         "page id=1 file=\"q.png\"\nchar id=65 x=40 y=0 width=20 height=10 xoffset=0 yoffset=0 xadvance=10 page=1\n"
         "common lineHeight=40 base=30 scaleW=16 scaleH=16 pages=1\npage id=0 file=\"p.png\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object per case, so nothing parsed earlier can affect the result.
        BMFontConfiguration config;
        std::string error;
        EXPECT_FALSE(config.initWithContent(c.text, "", error));
        EXPECT_FALSE(error.empty());
    }
}

// A font found is remembered per name; what FileUtils itself changes
// (a file removed or written, the root or search paths) is seen at once,
// and a missing font is looked for again each time.
TEST(FontFiles, FoundNamesAreRememberedUntilFileUtilsLookupsChange) {
    testkit::TempDir dir;
    FileUtils* files = FileUtils::getInstance();
    files->setAssetRoot(dir.path());
    // Asked before the file exists, so the next lookup also shows that a miss isn't remembered.
    EXPECT_EQ(FontFreeType::resolveFontFile("a.ttf"), "");
    // The content isn't a font; resolving a name needs just the file to be there.
    ASSERT_TRUE(files->writeFileAtomically(dir.file("a.ttf"), "x"));
    EXPECT_EQ(FontFreeType::resolveFontFile("a.ttf"), dir.file("a.ttf"));
    EXPECT_EQ(FontFreeType::resolveFontFile("a.ttf"), dir.file("a.ttf"));
    const uint64_t before = files->getLookupGeneration();
    ASSERT_TRUE(files->removeFile(dir.file("a.ttf")));
    // The generation changes when a file is removed, which tells that a remembered path may no
    // longer hold.
    EXPECT_NE(files->getLookupGeneration(), before);
    EXPECT_EQ(FontFreeType::resolveFontFile("a.ttf"), "");

    // A search path in front shadows the root from the moment it is added.
    ASSERT_TRUE(files->writeFileAtomically(dir.file("a.ttf"), "x"));
    ASSERT_TRUE(files->createDirectory(dir.file("front")));
    ASSERT_TRUE(files->writeFileAtomically(dir.file("front/a.ttf"), "x"));
    EXPECT_EQ(FontFreeType::resolveFontFile("a.ttf"), dir.file("a.ttf"));
    const std::vector<std::string> saved = files->getSearchPaths();
    // True puts the path first. It is taken relative to the asset root, so the copy in the front
    // folder wins over the one in the root.
    files->addSearchPath("front", true);
    EXPECT_EQ(FontFreeType::resolveFontFile("a.ttf"), dir.file("front/a.ttf"));
    // Brings back the saved list on the shared object, and the root's copy must be found again at
    // once.
    files->setSearchPaths(saved);
    EXPECT_EQ(FontFreeType::resolveFontFile("a.ttf"), dir.file("a.ttf"));
    files->setAssetRoot("");
    EXPECT_EQ(FontFreeType::resolveFontFile("a.ttf"), "");
}

TEST(SystemFonts, ResolvesNamesThroughTheMapThenFilesThenTheDefault) {
    testkit::TempDir dir;
    FileUtils::getInstance()->createDirectory(dir.file("font/system"));
    FileUtils::getInstance()->setAssetRoot(dir.path());
    for (const char* f : {"font/system/ArialRoundedMTBold.ttf", "font/system/default.ttf", "font/own.ttf", "other.ttf"})
        FileUtils::getInstance()->writeFileAtomically(dir.file(f), "x");
    SystemFonts* fonts = SystemFonts::getInstance();
    EXPECT_EQ(fonts->resolve("ArialRoundedMTBold"), "font/system/ArialRoundedMTBold.ttf");
    EXPECT_EQ(fonts->resolve("font/own.ttf"), "font/own.ttf");
    EXPECT_EQ(fonts->resolve("Helvetica"), "font/system/default.ttf");
    // A name with path parts that matches no file ends at the default font, like any unknown name.
    EXPECT_EQ(fonts->resolve("Sans/../Bold"), "font/system/default.ttf");
    // A mapping set by hand comes before the default, so the same name now gives another file.
    fonts->setFontFile("Helvetica", "other.ttf");
    EXPECT_EQ(fonts->resolve("Helvetica"), "other.ttf");
    fonts->removeFontFile("Helvetica");
    // With the mapping gone and the default deleted, no step of the search has anything left to
    // return.
    FileUtils::getInstance()->removeFile(dir.file("font/system/default.ttf"));
    EXPECT_EQ(fonts->resolve("Helvetica"), "");
    FileUtils::getInstance()->setAssetRoot("");
}

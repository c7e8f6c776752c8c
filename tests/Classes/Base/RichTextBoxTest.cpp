/*
 * Checks how a rich text box breaks its elements into lines and places them. The layout tests push
 * text or fixed-size nodes into a box, lay it out and compare the result line by line, with
 * lineTexts() turning the renderers back into strings. Changes to the element list just mark the
 * layout as pending; formatText() or a visit carries it out. Several box widths are measured from
 * the font itself, so that the expected breaks do not hang on exact glyph sizes. Where the breaks
 * cannot be fixed in advance, the lines are joined and compared with the input instead.
 */
#include "Base/RichTextBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/label/FontFreeType.h"
#include "engine/label/Label.h"
#include "engine/render/TextureCache.h"
#include "support/BuildFonts.h"

using eng::Color3B;
using eng::Size;
using eng::Vec2;

namespace {

const char* const FONT = "font/ARIAL_1.TTF";
const float FONT_SIZE = 20;

class RichTextBoxTest : public testsupport::BuildFontsTest {
protected:
    static float widthOf(const std::string& text) {
        return eng::Label::createWithTTF(text, FONT, FONT_SIZE)->getContentSize().width;
    }
    static RichItemText* text(const std::string& s, Color3B color = Color3B::WHITE, uint8_t opacity = 255) {
        return RichItemText::create(0, color, opacity, s, FONT, FONT_SIZE);
    }
    static RichTextBox* box(float width, float height = 200) {
        RichTextBox* b = RichTextBox::create();
        b->setContentSize(Size(width, height));
        return b;
    }
    // The text of each label of each line.
    static std::vector<std::vector<std::string>> lineTexts(RichTextBox* b) {
        // Lays out first, since getLines() is read right after. A line without renderers comes out
        // as an empty list, which differs from a line holding one empty label.
        b->formatText();
        std::vector<std::vector<std::string>> out;
        for (const auto& line : b->getLines()) {
            out.emplace_back();
            for (size_t i = 0; i < line.size(); ++i) {
                auto* label = dynamic_cast<eng::Label*>(line.at(i));
                out.back().push_back(label ? label->getString() : "<node>");
            }
        }
        return out;
    }
    using Lines = std::vector<std::vector<std::string>>;
};

TEST(Utf8SubStringTest, CountsCharactersNotBytes) {
    struct Case {
        const char* text;
        size_t start, count;
        const char* expected;
    };
    // Start and count are in characters: in the text of a three-byte, a four-byte and a one-byte
    // character, start 1 skips three bytes and count 1 takes four. A start at or past the end
    // gives an empty string, and too large a count stops at the end. Literals such as "\x80" "abc"
    // are split because a hex escape would swallow the a, b and c as digits.
    const Case cases[] = {
        {"hello", 1, 3, "ell"},
        {"hello", 0, 5, "hello"},
        {"hello", 2, 99, "llo"},
        {"hello", 0, 0, ""},
        {"hello", 5, 1, ""},
        {"hello", 9, 1, ""},
        {"", 0, 1, ""},
        {"h\xc3\xa9llo", 1, 1, "\xc3\xa9"},
        {"h\xc3\xa9llo", 1, 3, "\xc3\xa9ll"},
        {"\xe2\x82\xac\xf0\x9f\x8f\xb9x", 1, 1, "\xf0\x9f\x8f\xb9"},
        {"\xe2\x82\xac\xf0\x9f\x8f\xb9x", 2, 1, "x"},
        {"\xe2\x82\xac\xf0\x9f\x8f\xb9x", 0, std::string::npos, "\xe2\x82\xac\xf0\x9f\x8f\xb9x"},
        // Ill-formed parts are one character each and keep their bytes.
        {"\x80" "abc", 0, 2, "\x80" "a"},
        {"ab\xff" "cd", 0, 4, "ab\xff" "c"},
        {"a\xe2\x82z", 1, 1, "\xe2\x82"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8SubString(c.text, c.start, c.count), c.expected)
            << c.text << " " << c.start << " " << c.count;
}

TEST_F(RichTextBoxTest, TextThatFitsIsOneLabelOnTheLine) {
    RichTextBox* b = box(500, 100);
    b->pushBackElement(text("Pay 100 coins", Color3B(255, 0, 0), 128));
    EXPECT_TRUE(b->isLayoutPending());
    ASSERT_EQ(lineTexts(b), (Lines{{"Pay 100 coins"}}));
    EXPECT_FALSE(b->isLayoutPending());

    eng::Node* label = b->getLines()[0].at(0);
    EXPECT_EQ(label->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(label->getOpacity(), 128);
    EXPECT_EQ(label->getParent(), b->getRendererContainer());
    EXPECT_EQ(label->getLocalZOrder(), 1);
    EXPECT_EQ(label->getAnchorPoint(), Vec2::ANCHOR_BOTTOM_LEFT);
    // Lines hang from the top of the box.
    EXPECT_EQ(label->getPosition(), Vec2(0, 100 - label->getContentSize().height));
}

TEST_F(RichTextBoxTest, OverflowCutsByTheShareThatFitsAndBreaksAfterASpace) {
    struct Case {
        const char* text;   // 30 characters
        const char* first;  // what the first line holds
    };
    // The first 20 characters of the second text are "abcdefghij abcdefghi"; the space among them
    // is the eleventh, so the line keeps 11 characters. In the fourth text the tab comes after the
    // space and wins, which leaves "abc defgh" and the tab.
    const Case cases[] = {
        // No space among the first 20 characters: cut at 20.
        {"abcdefghijabcdefghijabcdefghij", "abcdefghijabcdefghij"},
        // The cut moves back to just after the last space or tab among them.
        {"abcdefghij abcdefghij abcdefgh", "abcdefghij "},
        {"abc\tefghijabcdefghijabcdefghij", "abc\t"},
        {"abc defgh\tjabcdefghijabcdefghi", "abc defgh\t"},
        // A space right after the cut is not among the kept characters.
        {"abcdefghijabcdefghij abcdefghi", "abcdefghijabcdefghij"},
    };
    for (const Case& c : cases) {
        // The 20.5/30 below holds for 30 characters only; the extra half keeps rounding from
        // turning the cut into 19.
        ASSERT_EQ(std::string(c.text).size(), 30u);
        // The whole text overflows a box of 20.5/30 of its width: 20
        // characters are kept before the break rule.
        RichTextBox* b = box(widthOf(c.text) * 20.5f / 30.f);
        b->pushBackElement(text(c.text));
        const Lines lines = lineTexts(b);
        // How the rest wraps depends on glyph widths, so just the first line is exact; the join
        // shows that no character is lost or repeated.
        ASSERT_GE(lines.size(), 2u) << c.text;
        EXPECT_EQ(lines[0], std::vector<std::string>{c.first}) << c.text;
        std::string joined;
        for (const auto& line : lines) {
            ASSERT_EQ(line.size(), 1u) << c.text;
            joined += line[0];
        }
        EXPECT_EQ(joined, c.text);
    }
    // The rest starts the next line and fits there whole.
    RichTextBox* b = box(widthOf("abcdefghijabcdefghij abcdefghi") * 20.5f / 30.f);
    b->pushBackElement(text("abcdefghijabcdefghij abcdefghi"));
    // The break drops nothing: the space opens the second line. The outer parentheses keep the
    // macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(lineTexts(b), (Lines{{"abcdefghijabcdefghij"}, {" abcdefghi"}}));
}

TEST_F(RichTextBoxTest, LongTextWrapsOverAsManyLinesAsItNeeds) {
    const std::string words = "one two three four five six seven eight nine ten eleven twelve";
    RichTextBox* b = box(widthOf("three four") + 1);
    b->pushBackElement(text(words));
    const Lines lines = lineTexts(b);
    ASSERT_GT(lines.size(), 3u);
    std::string joined;
    for (const auto& line : lines) {
        ASSERT_EQ(line.size(), 1u);
        EXPECT_FALSE(line[0].empty());
        joined += line[0];
    }
    EXPECT_EQ(joined, words);
}

TEST_F(RichTextBoxTest, LineFeedAlwaysStartsANewLine) {
    struct Case {
        const char* text;
        float width;
        Lines lines;
    };
    // The width of 500 leaves line feeds as the only cause of a break. The feed itself lands in no
    // label, but each side of it gets one, even when empty: "\n" makes two lines with an empty
    // label each.
    const Case cases[] = {
        {"ab\ncd", 500, {{"ab"}, {"cd"}}},
        {"a\n\nb", 500, {{"a"}, {""}, {"b"}}},
        {"\n", 500, {{""}, {""}}},
        {"ab\n", 500, {{"ab"}, {""}}},
    };
    for (const Case& c : cases) {
        RichTextBox* b = box(c.width);
        b->pushBackElement(text(c.text));
        EXPECT_EQ(lineTexts(b), c.lines) << c.text;
    }
    // Pieces after a line feed carry on the new line.
    RichTextBox* b = box(500);
    b->pushBackElement(text("Gold\n"));
    b->pushBackElement(text("100"));
    EXPECT_EQ(lineTexts(b), (Lines{{"Gold"}, {"", "100"}}));
}

TEST_F(RichTextBoxTest, BoxNarrowerThanOneCharacterPutsOneCharacterOnEachLine) {
    struct Case {
        float width;
        std::vector<const char*> pieces;
        Lines lines;
    };
    // No character fits at width 1 or 0, yet each line must take one or the text would never be
    // used up. Spaces count as characters here, and a new element does not share the last line.
    const Case cases[] = {
        {1, {"abc"}, {{"a"}, {"b"}, {"c"}}},
        {0, {"ab"}, {{"a"}, {"b"}}},
        {1, {"a b"}, {{"a"}, {" "}, {"b"}}},
        {1, {"ab", "cd"}, {{"a"}, {"b"}, {"c"}, {"d"}}},
        {1, {"\xc3\xa9\xe2\x82\xac"}, {{"\xc3\xa9"}, {"\xe2\x82\xac"}}},
        {1, {"a\nb"}, {{"a"}, {"b"}}},
    };
    for (const Case& c : cases) {
        RichTextBox* b = box(c.width);
        for (const char* piece : c.pieces) b->pushBackElement(text(piece));
        EXPECT_EQ(lineTexts(b), c.lines) << c.pieces[0];
    }
    // Narrower than the widest character only: every line still takes
    // some of the text.
    RichTextBox* b = box(widthOf("W") - 1);
    b->pushBackElement(text("iiWiiWWi"));
    const Lines lines = lineTexts(b);
    std::string joined;
    for (const auto& line : lines) {
        ASSERT_EQ(line.size(), 1u);
        EXPECT_FALSE(line[0].empty());
        joined += line[0];
    }
    EXPECT_EQ(joined, "iiWiiWWi");
}

TEST_F(RichTextBoxTest, FixedSizeNodesGoToANewLineWhenTheyDoNotFit) {
    auto node = [](float w, float h) {
        eng::Node* n = eng::Node::create();
        n->setContentSize(Size(w, h));
        return RichItemNode::create(0, Color3B::WHITE, 255, n);
    };
    RichTextBox* b = box(100, 100);
    RichItemNode* a = node(60, 10);
    RichItemNode* c = node(60, 20);
    RichItemNode* wide = node(150, 30);
    RichItemNode* small = node(10, 5);
    b->pushBackElement(a);
    b->pushBackElement(node(40, 12));  // fills the line exactly
    // The line is full at 60 + 40 = 100, so c starts the next; the wide node does not fit in the
    // 40 left there, and the small one finds no room behind it.
    b->pushBackElement(c);
    b->pushBackElement(wide);
    b->pushBackElement(small);
    b->setVerticalSpace(2);
    b->formatText();

    const auto& lines = b->getLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].size(), 2u);
    EXPECT_EQ(lines[1].at(0), c->getNode());
    // Wider than the box: a line of its own, and what follows goes on.
    ASSERT_EQ(lines[2].size(), 1u);
    EXPECT_EQ(lines[2].at(0), wide->getNode());
    EXPECT_EQ(lines[3].at(0), small->getNode());

    // Placed from the top, each line by its tallest node plus the spacing.
    EXPECT_EQ(a->getNode()->getPosition(), Vec2(0, 100 - 12 - 2));
    // Lines take 12, 20, 30 and 5 plus 2 of spacing, so their bottoms lie at 100 - 14 = 86, 86 -
    // 22 = 64, 64 - 32 = 32 and 32 - 7 = 25. Node a is 10 high but shares the bottom of its 12
    // high neighbour.
    EXPECT_EQ(lines[0].at(1)->getPosition(), Vec2(60, 100 - 12 - 2));
    EXPECT_EQ(c->getNode()->getPosition(), Vec2(0, 100 - 14 - 22));
    EXPECT_EQ(wide->getNode()->getPosition(), Vec2(0, 100 - 36 - 32));
    EXPECT_EQ(small->getNode()->getPosition(), Vec2(0, 100 - 68 - 7));
    // The container sits at the box's centre with the box's size.
    EXPECT_EQ(b->getRendererContainer()->getPosition(), Vec2(50, 50));
    EXPECT_EQ(b->getRendererContainer()->getContentSize(), Size(100, 100));
    EXPECT_EQ(b->getContentSize(), Size(100, 100));
}

TEST_F(RichTextBoxTest, NodeWiderThanAnEmptyBoxStillGetsALine) {
    RichTextBox* b = box(100, 100);
    eng::Node* n = eng::Node::create();
    n->setContentSize(Size(150, 10));
    b->pushBackElement(RichItemNode::create(0, Color3B::WHITE, 255, n));
    b->formatText();
    // The first line is left empty and the node takes the next one.
    ASSERT_EQ(b->getLines().size(), 2u);
    // Unlike the wide node in the test above, this one has nothing before it, so the line it
    // leaves behind has no renderer.
    EXPECT_EQ(b->getLines()[0].size(), 0u);
    EXPECT_EQ(b->getLines()[1].at(0), n);
    EXPECT_EQ(n->getParent(), b->getRendererContainer());
}

TEST_F(RichTextBoxTest, TextAfterAFullLineMovesWholeToTheNextLine) {
    RichTextBox* b = box(widthOf("Pay 100 ") + 3);
    // Guards the setup: if "coins" did not fit on a line of its own it would be cut, and the
    // expected lines would be wrong.
    ASSERT_LT(widthOf("coins"), widthOf("Pay 100 ") + 3);
    b->pushBackElement(text("Pay 100 "));
    b->pushBackElement(text("coins"));
    EXPECT_EQ(lineTexts(b), (Lines{{"Pay 100 "}, {"coins"}}));
}

TEST_F(RichTextBoxTest, ElementListChangesLayOutAgainOnTheNextDraw) {
    RichTextBox* b = box(500);
    RichItemText* first = text("first");
    RichItemText* second = text("second");
    b->pushBackElement(first);
    b->pushBackElement(second);
    b->insertElement(text("zero"), 0);
    b->visit(nullptr, eng::AffineTransform::IDENTITY);
    // Checked before lineTexts(), which lays out by itself and would hide a visit that did not.
    EXPECT_FALSE(b->isLayoutPending());
    EXPECT_EQ(lineTexts(b), (Lines{{"zero", "first", "second"}}));
    EXPECT_EQ(b->getRendererContainer()->getChildrenCount(), 3u);

    // Read at run time because other holders may add to the count; the removal must give back
    // exactly one reference.
    const uint32_t refs = first->getReferenceCount();
    b->removeElement(first);
    EXPECT_EQ(first->getReferenceCount(), refs - 1);
    EXPECT_TRUE(b->isLayoutPending());
    b->removeElement(0);
    EXPECT_EQ(lineTexts(b), (Lines{{"second"}}));
    // The old renderers are gone from the container.
    EXPECT_EQ(b->getRendererContainer()->getChildrenCount(), 1u);

    // Bad indexes and null elements change nothing.
    b->insertElement(text("x"), 5);
    b->insertElement(nullptr, 0);
    b->removeElement(7);
    b->removeElement(-1);
    b->pushBackElement(nullptr);
    EXPECT_EQ(b->getElements().size(), 1u);
    // An index equal to the size is allowed and appends; 5, well past it, was refused above.
    b->insertElement(text("end"), 1);
    EXPECT_EQ(lineTexts(b), (Lines{{"second", "end"}}));

    b->removeAllElements();
    // An empty box still has one line, with no renderers on it.
    EXPECT_EQ(lineTexts(b), (Lines{{}}));
    EXPECT_EQ(b->getRendererContainer()->getChildrenCount(), 0u);
}

TEST_F(RichTextBoxTest, ContainerFollowsTheBoxAnchor) {
    RichTextBox* b = box(100);
    EXPECT_EQ(b->getRendererContainer()->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(b->getRendererContainer()->getTag(), -1);
    EXPECT_EQ(b->getRendererContainer()->getLocalZOrder(), 0);
    b->setAnchorPoint(Vec2(0, 1));
    EXPECT_EQ(b->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(b->getRendererContainer()->getAnchorPoint(), Vec2(0, 1));
}

TEST_F(RichTextBoxTest, DeviceFontNameWhenNoSuchFileExists) {
    RichTextBox* b = box(500);
    // The name matches no font file, so the text becomes a device-font label that keeps the name
    // and size as given.
    b->pushBackElement(RichItemText::create(0, Color3B::WHITE, 255, "Hello", "ArialRoundedMTBold", 20));
    b->formatText();
    auto* label = dynamic_cast<eng::Label*>(b->getLines()[0].at(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLabelType(), eng::Label::Type::SYSTEM);
    EXPECT_EQ(label->getSystemFontName(), "ArialRoundedMTBold");
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 20);
}

}  // namespace

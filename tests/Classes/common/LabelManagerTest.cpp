/*
 * Feeds marked-up strings such as "[r:100]" to LabelManager and checks the text pieces, colours
 * and fonts that come out. The same markup is followed through three outlets: a RichTextBox
 * holding several elements, a single RichItemText, and a LabelEx whose string is looked up by text
 * id. The box tests read the elements straight after an update, and only one of them goes on to
 * lay them out into labels.
 */
#include "common/LabelManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/LabelEx.h"
#include "Base/RichTextBox.h"
#include "Classes/config/ConfigFixture.h"
#include "common/StringManager.h"
#include "common/FontsConst.h"
#include "engine/base/FileUtils.h"
#include "engine/label/FontFreeType.h"
#include "engine/label/Label.h"
#include "engine/render/TextureCache.h"
#include "support/BuildFonts.h"

using eng::Color3B;

namespace {

const Color3B FONT_COLOR(10, 20, 30);
const Color3B RED(255, 0, 0);
const Color3B GREEN(0, 255, 0);
const Color3B YELLOW(255, 255, 0);

class LabelManagerTest : public testsupport::BuildFontsTest {};

struct Piece {
    std::string text;
    Color3B color;
    // Equality lets gtest compare whole vectors of pieces, and the stream operator below makes a
    // mismatch readable.
    bool operator==(const Piece& o) const { return text == o.text && color == o.color; }
};

std::ostream& operator<<(std::ostream& os, const Piece& p) {
    return os << "{\"" << p.text << "\" " << int(p.color.r) << "," << int(p.color.g) << "," << int(p.color.b)
              << "}";
}

// Reduces a box to its text and colour pairs. Elements that are not RichItemText are skipped, so
// tests that care about the element count check it separately.
std::vector<Piece> piecesOf(const RichTextBox* box) {
    std::vector<Piece> out;
    for (size_t i = 0; i < box->getElements().size(); ++i) {
        auto* t = dynamic_cast<RichItemText*>(box->getElements().at(i));
        if (t) out.push_back({t->getText(), t->getColor()});
    }
    return out;
}

// Text with a "[" is cut before each "[" and after each "]". What follows the last piece is added
// even when empty, so "[y:Gold]" gives "Gold" and "", but no empty piece is put in front or
// between "[r:1]" and "[g:2]". An unknown letter, as in "[q:odd]", still loses its prefix and
// keeps the box's colour.
TEST_F(LabelManagerTest, RichTextSplitsAtEachPrefixedPiece) {
    struct Case {
        const char* text;
        std::vector<Piece> pieces;
    };
    const Case cases[] = {
        {"Pay [r:100] coins", {{"Pay ", FONT_COLOR}, {"100", RED}, {" coins", FONT_COLOR}}},
        {"[y:Gold]", {{"Gold", YELLOW}, {"", FONT_COLOR}}},
        {"[r:1][g:2]", {{"1", RED}, {"2", GREEN}, {"", FONT_COLOR}}},
        {"no prefix", {{"no prefix", FONT_COLOR}}},
        {"", {{"", FONT_COLOR}}},
        {"x]y", {{"x]y", FONT_COLOR}}},
        // A piece without its "]" runs to the end.
        {"Win [y:500", {{"Win ", FONT_COLOR}, {"50", YELLOW}, {"", FONT_COLOR}}},
        // Too short for a prefix: shown as it is.
        {"a[b", {{"a", FONT_COLOR}, {"[b", FONT_COLOR}, {"", FONT_COLOR}}},
        {"[", {{"[", FONT_COLOR}, {"", FONT_COLOR}}},
        {"[]x", {{"[]", FONT_COLOR}, {"x", FONT_COLOR}}},
        {"[q:odd] end", {{"odd", FONT_COLOR}, {" end", FONT_COLOR}}},
    };
    // One box serves all the cases, so leftovers from the previous text would show up in the next
    // comparison.
    RichTextBox* box = LabelManager::createRichText("", 4, 20, FONT_COLOR, eng::Size(300, 100));
    ASSERT_NE(box, nullptr);
    for (const Case& c : cases) {
        LabelManager::updateRichText(box, c.text);
        EXPECT_EQ(piecesOf(box), c.pieces) << c.text;
    }
}

TEST_F(LabelManagerTest, RichTextBoxTakesTheStyleFontSizeAndColour) {
    RichTextBox* box = LabelManager::createRichText("Pay [r:100] coins", 5, 24, FONT_COLOR, eng::Size(300, 80));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), eng::Size(300, 80));
    EXPECT_EQ(box->getFontName(), FontsConst::ARIALBD_1);
    EXPECT_EQ(box->getFontSize(), 24);
    EXPECT_EQ(box->getFontColor(), FONT_COLOR);
    ASSERT_EQ(box->getElements().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        auto* t = dynamic_cast<RichItemText*>(box->getElements().at(i));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getFontName(), FontsConst::ARIALBD_1);
        EXPECT_FLOAT_EQ(t->getFontSize(), 24);
        EXPECT_EQ(t->getTag(), 0);
        EXPECT_EQ(t->getOpacity(), 255);
    }

    // Laid out: one line of three labels, the middle one red.
    box->formatText();
    ASSERT_EQ(box->getLines().size(), 1u);
    ASSERT_EQ(box->getLines()[0].size(), 3u);
    auto* middle = dynamic_cast<eng::Label*>(box->getLines()[0].at(1));
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->getString(), "100");
    EXPECT_EQ(middle->getColor(), RED);
    EXPECT_EQ(middle->getTTFConfig().fontFilePath, FontsConst::ARIALBD_1);

    // A new text replaces the elements, in the box's own font and colour.
    LabelManager::updateRichText(box, "[g:ok]");
    EXPECT_EQ(piecesOf(box), (std::vector<Piece>{{"ok", GREEN}, {"", FONT_COLOR}}));
    // The new elements are in place, but the lines laid out above are rebuilt later.
    EXPECT_TRUE(box->isLayoutPending());
}

TEST_F(LabelManagerTest, RichElementOfOnePiece) {
    // Here the font is given by its path, not by a style number as for the box.
    RichItemText* t = LabelManager::getRichElementText("[o:Hot]", "font/ARIAL_1.TTF", 18, FONT_COLOR);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getType(), RichItem::TYPE_TEXT);
    EXPECT_EQ(t->getText(), "Hot");
    EXPECT_EQ(t->getColor(), Color3B(255, 92, 38));
    EXPECT_EQ(t->getFontName(), "font/ARIAL_1.TTF");
    EXPECT_FLOAT_EQ(t->getFontSize(), 18);
}

TEST_F(LabelManagerTest, LabelOfATextIdShowsItsTextWithoutThePrefix) {
    config_test::json tables = config_test::json::object();
    tables["text"] = config_test::json::array(
        {{{"text_id", 90101}, {"text_en", "[r:Sale]"}}, {{"text_id", 90102}, {"text_en", "Play"}}});
    // The rows have to be loaded before StringManager is initialised for the ids to be found.
    config_test::loadFresh(tables);
    StringManager::getInstance()->init();

    struct Case {
        int id;
        const char* shown;
        Color3B color;
    };
    // 90199 has no row: the label is still created, with empty text and the colour passed in.
    const Case cases[] = {{90101, "Sale", RED}, {90102, "Play", FONT_COLOR}, {90199, "", FONT_COLOR}};
    for (const Case& c : cases) {
        LabelEx* l = LabelManager::createLabel(c.id, 4, 20, FONT_COLOR, true);
        ASSERT_NE(l, nullptr) << c.id;
        EXPECT_EQ(l->getString(), c.shown) << c.id;
        EXPECT_EQ(l->getColor(), c.color) << c.id;
    }
}

// There is nothing to compare; the test passes if the call returns.
TEST_F(LabelManagerTest, NoBoxIsRefused) { LabelManager::updateRichText(nullptr, "[r:1]"); }

}  // namespace

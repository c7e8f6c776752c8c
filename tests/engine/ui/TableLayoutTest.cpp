/*
 * Checks the pure geometry of a table: given cell sizes, a scroll direction, a fill order, grid
 * settings and a view size, compute fixes the content size and each cell's rectangle. Coordinates
 * have their origin at the bottom left, so a top-down fill gives the first cell the highest y. The
 * queries for rectangles and visible ranges read what the last compute stored, so compute has to
 * come first.
 */
#include <gtest/gtest.h>

#include "engine/ui/TableLayout.h"

using namespace eng;

namespace {
std::vector<Size> uniform(size_t n, Size s) { return std::vector<Size>(n, s); }
}  // namespace

TEST(TableLayout, GridPositionsForColumnMarginAndBorderSettings) {
    struct Case {
        const char* what;
        // The five grid values are read in the order cells per line, horizontal margin, vertical
        // margin, horizontal border, vertical border.
        TableGrid grid;
        size_t count;
        Size cell;
        Size view;
        Size content;
        // index, expected bottom-left corner
        std::vector<std::pair<size_t, Vec2>> corners;
    };
    // Traced for "grid 2x8x8": five cells in two columns need 3 rows, so the height is 8 + 3 * 50
    // + 2 * 8 + 8 = 182. Cell 0 then sits at y 182 - 8 - 50 = 124, and cell 1 at x 8 + 100 + 8 =
    // 116. In "honor" the grid is 214 wide, so the content takes the view's 300 while the cells
    // stay at the left. Along the scroll direction nothing is stretched: "list" stays 382 high in
    // a 474 view.
    const Case cases[] = {
        // Plain list, cells 2 apart vertically (a tab column).
        {"list", {1, 0, 2, 0, 0}, 4, {102, 94}, {102, 474}, {102, 4 * 94 + 3 * 2},
         {{0, {0, 3 * 96}}, {1, {0, 2 * 96}}, {3, {0, 0}}}},
        // Two columns, 8 between cells, 8 of border (a goods grid).
        {"grid 2x8x8", {2, 8, 8, 8, 8}, 5, {100, 50}, {200, 100}, {224, 8 + 150 + 16 + 8},
         {{0, {8, 124}}, {1, {116, 124}}, {2, {8, 66}}, {3, {116, 66}}, {4, {8, 8}}}},
        // One column with margins 0/5 and borders 4/5 (a card column).
        {"cards", {1, 0, 5, 4, 5}, 3, {146, 120}, {152, 300}, {154, 5 + 360 + 10 + 5},
         {{0, {4, 255}}, {1, {4, 130}}, {2, {4, 5}}}},
        // Two columns 14 apart both ways, no border; the view is wider than the grid.
        {"honor", {2, 14, 14, 0, 0}, 4, {100, 160}, {300, 200}, {300, 334},
         {{0, {0, 174}}, {1, {114, 174}}, {2, {0, 0}}, {3, {114, 0}}}},
        // Three columns with a partial last row.
        {"3 columns", {3, 10, 10, 5, 5}, 4, {20, 20}, {0, 0}, {5 + 80 + 5, 5 + 50 + 5},
         {{0, {5, 35}}, {2, {65, 35}}, {3, {5, 5}}}},
    };
    for (const Case& c : cases) {
        TableLayout layout;
        layout.compute(uniform(c.count, c.cell), ScrollDirection::VERTICAL, VerticalFillOrder::TOP_DOWN, c.grid,
                       c.view);
        EXPECT_EQ(layout.getContentSize(), c.content) << c.what;
        for (auto [index, corner] : c.corners) {
            EXPECT_EQ(layout.getCellRect(index).origin, corner) << c.what << " cell " << index;
            EXPECT_EQ(layout.getCellRect(index).size, c.cell) << c.what;
        }
    }
}

TEST(TableLayout, BottomUpAndHorizontalFills) {
    TableLayout up;
    up.compute(uniform(3, {50, 10}), ScrollDirection::VERTICAL, VerticalFillOrder::BOTTOM_UP, {2, 4, 6, 1, 2},
               {0, 0});
    EXPECT_EQ(up.getContentSize(), Size(1 + 104 + 1, 2 + 26 + 2));
    EXPECT_EQ(up.getCellRect(0).origin, Vec2(1, 2));
    EXPECT_EQ(up.getCellRect(1).origin, Vec2(55, 2));
    // The second row starts above the first: border 2 + cell 10 + margin 6 = 18.
    EXPECT_EQ(up.getCellRect(2).origin, Vec2(1, 18));

    // Horizontal: lines are columns of 2, filled from the top.
    TableLayout across;
    across.compute(uniform(3, {30, 20}), ScrollDirection::HORIZONTAL, VerticalFillOrder::TOP_DOWN, {2, 5, 3, 2, 1},
                   {0, 0});
    EXPECT_EQ(across.getContentSize(), Size(2 + 65 + 2, 1 + 43 + 1));
    // The content is 45 high, so the top cell lies at 45 - 1 - 20 = 24 and the one under it at 24
    // - 3 - 20 = 1. The next column starts at 2 + 30 + 5 = 37.
    EXPECT_EQ(across.getCellRect(0).origin, Vec2(2, 24));
    EXPECT_EQ(across.getCellRect(1).origin, Vec2(2, 1));
    EXPECT_EQ(across.getCellRect(2).origin, Vec2(37, 24));
}

TEST(TableLayout, UnevenCellsShareTheirLinesLongestCell) {
    TableLayout layout;
    layout.compute({{10, 30}, {10, 50}, {10, 20}}, ScrollDirection::VERTICAL, VerticalFillOrder::TOP_DOWN,
                   {2, 0, 0, 0, 0}, {0, 0});
    // The rows are 50 and 20 high. Cell 0 is 30 high and hangs from the top of its row, at 70 - 30
    // = 40.
    EXPECT_EQ(layout.getContentSize(), Size(20, 70));
    EXPECT_EQ(layout.getCellRect(0).origin, Vec2(0, 40));  // top of its 50-high row
    EXPECT_EQ(layout.getCellRect(1).origin, Vec2(10, 20));
    EXPECT_EQ(layout.getCellRect(2).origin, Vec2(0, 0));
}

TEST(TableLayout, VisibleRangeCoversWholeLines) {
    TableLayout layout;
    // 10 rows of 2, each 100 high, no gaps: content 1000 high.
    layout.compute(uniform(20, {50, 100}), ScrollDirection::VERTICAL, VerticalFillOrder::TOP_DOWN, {2, 0, 0, 0, 0},
                   {100, 250});
    auto top = layout.visibleRange(Rect(0, 750, 100, 250));
    EXPECT_EQ(top, (std::pair<long, long>{0, 5}));  // rows 0-2
    auto middle = layout.visibleRange(Rect(0, 450, 100, 250));
    // The rectangle spans y 450 to 700. Row 2 begins exactly at 700 and is left out; row 5 spans
    // 400 to 500 and counts though only half is seen.
    EXPECT_EQ(middle, (std::pair<long, long>{6, 11}));  // rows 3-5, touching edges excluded
    auto none = layout.visibleRange(Rect(0, 2000, 100, 250));
    // Both ends of a range are inclusive, so an empty one is expressed by a first index greater
    // than the last.
    EXPECT_GT(none.first, none.second);

    TableLayout empty;
    empty.compute({}, ScrollDirection::VERTICAL, VerticalFillOrder::TOP_DOWN, {}, {100, 200});
    EXPECT_EQ(empty.getContentSize(), Size(100, 0));
    EXPECT_GT(empty.visibleRange(Rect(0, 0, 100, 200)).first, empty.visibleRange(Rect(0, 0, 100, 200)).second);
}

TEST(TableLayout, NonsenseSettingsAreTreatedAsZeroOrOne) {
    TableLayout layout;
    layout.compute(uniform(2, {10, 10}), ScrollDirection::VERTICAL, VerticalFillOrder::TOP_DOWN, {0, -5, -5, -1, -1},
                   {0, 0});
    // Zero columns count as one and negative gaps as none, which leaves two cells of 10 stacked to
    // 20.
    EXPECT_EQ(layout.getContentSize(), Size(10, 20));
    EXPECT_EQ(layout.getCellRect(1).origin, Vec2(0, 0));
}

/*
 * Pins down the string splitting and plane geometry helpers with small tables whose results can be
 * worked out by hand. The geometry builds up in steps: the signed area gives the side of a line,
 * sides decide whether segments cross, and polygons are tested by contained points and crossing
 * edges. The polygon builders supply the shapes for the intersection test and are checked on their
 * own as well. Quadratic roots are returned through reference parameters together with their
 * count.
 */
#include "utils/GameUtil.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"

namespace {

using Pieces = std::vector<std::string>;

// The number of pieces is the number of separators plus one: "1|2|" has two separators and gives
// three pieces, the last one empty. An empty text therefore gives one empty piece, not none.
TEST(GameUtilTest, SplitKeepsEmptyPiecesAndTheLastOne) {
    struct Case {
        std::string text;
        Pieces pieces;
    };
    const Case cases[] = {
        {"1|2|", {"1", "2", ""}},
        {"7", {"7"}},
        {"", {""}},
        {"|", {"", ""}},
        {"1001|1002|1003", {"1001", "1002", "1003"}},
        {"a||b", {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(split(c.text, '|'), c.pieces) << c.text;
    }
}

TEST(GameUtilTest, ArrayToIntConvertsEachPieceLikeAtoi) {
    // "x" has no leading digits and gives 0, "12ab" stops at the letter and gives 12, and the
    // empty piece after the last separator gives 0.
    EXPECT_EQ(arrayToInt(split("1001|x|12ab|", '|')), (std::vector<int>{1001, 0, 12, 0}));
    EXPECT_TRUE(arrayToInt({}).empty());
}

TEST(GameUtilTest, SideTestsTruncateTheDoubleArea) {
    const PointF a(0, 0), b(10, 0);
    // Area2 is the cross product of b - a and p - a: 10 * 5 - 0 * 0 = 50. A positive result means
    // left of the direction from a to b, a negative one right.
    EXPECT_EQ(Area2(a, b, PointF(0, 5)), 50);
    EXPECT_EQ(Area2(a, b, PointF(0, -5)), -50);
    EXPECT_TRUE(IsOnLeft(a, b, PointF(3, 1)));
    EXPECT_TRUE(IsOnRight(a, b, PointF(3, -1)));
    // Twice the area 0.9 in size: counted as on the line.
    EXPECT_TRUE(IsCollinear(a, b, PointF(3, 0.09f)));
    // Truncation goes towards zero, so -0.9 becomes 0 just as 0.9 does. Rounding down would give
    // -1 and put this point on the right.
    EXPECT_TRUE(IsCollinear(a, b, PointF(3, -0.09f)));
    EXPECT_FALSE(IsOnLeft(a, b, PointF(3, 0.09f)));
    // Areas beyond int stay defined.
    EXPECT_EQ(Area2(PointF(0, 0), PointF(1e20f, 0), PointF(0, 1e20f)), INT32_MAX);
}

TEST(GameUtilTest, SegmentIntersection) {
    struct Case {
        const char* what;
        PointF a, b, c, d;
        bool hit;
    };
    const Case cases[] = {
        {"crossing", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true},
        {"shared end point", {0, 0}, {10, 0}, {10, 0}, {10, 10}, true},
        {"T touch", {0, 0}, {10, 0}, {5, 0}, {5, 10}, true},
        {"parallel apart", {0, 0}, {10, 0}, {0, 5}, {10, 5}, false},
        {"disjoint on one line", {0, 0}, {1, 0}, {5, 0}, {6, 0}, true},
        {"apart, one side", {0, 0}, {10, 0}, {3, 2}, {7, 5}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GameUtil::judgeLineSegmentsIntersect(c.a, c.b, c.c, c.d), c.hit);
        // The same pair with the segments swapped: the answer must not depend on which one comes
        // first.
        EXPECT_EQ(GameUtil::judgeLineSegmentsIntersect(c.c, c.d, c.a, c.b), c.hit);
    }
    // c and d straddle the line through a and b, but a and b lie on one side
    // of the segment c-d's line: no intersection.
    EXPECT_FALSE(GameUtil::judgeLineSegmentsIntersect({0, 0}, {10, 0}, {11, 1}, {11, -1}));
}

TEST(GameUtilTest, PolygonContainsPoint) {
    const std::vector<PointF> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<PointF> triangle = {{0, 0}, {10, 0}, {5, 10}};
    const std::vector<PointF> arrow = {{0, 0}, {10, 5}, {0, 10}};
    struct Case {
        const char* what;
        const std::vector<PointF>* poly;
        PointF p;
        bool inside;
    };
    const Case cases[] = {
        {"centre", &square, {5, 5}, true},
        {"outside right", &square, {15, 5}, false},
        {"outside left", &square, {-5, 5}, false},
        {"above", &square, {5, 15}, false},
        {"triangle inside", &triangle, {5, 3}, true},
        {"triangle outside corner", &triangle, {1, 8}, false},
        // The ray runs through the vertex (10, 5): the edge that starts
        // there is skipped, so the vertex counts once and the point is in.
        {"ray through a vertex", &arrow, {5, 5}, true},
        {"ray through a vertex, outside", &arrow, {-5, 5}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameUtil::judgePolygonContainsPoint(*c.poly, c.p), c.inside) << c.what;
    }
    // Fewer than three points enclose nothing, so the answer is false even though (5, 0) lies on
    // the segment between the two.
    EXPECT_FALSE(GameUtil::judgePolygonContainsPoint({{0, 0}, {10, 0}}, {5, 0}));
    EXPECT_FALSE(GameUtil::judgePolygonContainsPoint({}, {0, 0}));
}

TEST(GameUtilTest, PolygonIntersection) {
    // Rect takes x, y, width and height: the square covers 0 to 10 on both axes, the overlapping
    // one 8 to 18, and the far one starts at 50.
    const auto square = GameUtil::getPolygonOfRectangle(eng::Rect(0, 0, 10, 10));
    const auto inner = GameUtil::getPolygonOfRectangle(eng::Rect(2, 2, 2, 2));
    const auto overlapping = GameUtil::getPolygonOfRectangle(eng::Rect(8, 8, 10, 10));
    const auto far = GameUtil::getPolygonOfRectangle(eng::Rect(50, 50, 5, 5));
    // A cross: neither holds a vertex of the other, only edges cross.
    const auto wide = GameUtil::getPolygonOfRectangle(eng::Rect(-5, 4, 20, 2));
    EXPECT_TRUE(GameUtil::judgePolygonIntersect(square, inner));
    // Swapped on purpose: the square has no vertex inside the inner one, so containment has to be
    // tried in both directions.
    EXPECT_TRUE(GameUtil::judgePolygonIntersect(inner, square));
    EXPECT_TRUE(GameUtil::judgePolygonIntersect(square, overlapping));
    EXPECT_FALSE(GameUtil::judgePolygonIntersect(square, far));
    EXPECT_TRUE(GameUtil::judgePolygonIntersect(square, wide));
    // The wide rectangle runs from x = -5 to 15 at heights 4 to 6, so its long edges cross the
    // square's sides at x = 0 and x = 10.
    EXPECT_TRUE(GameUtil::judgePolygonLineSegmentIntersect(square, wide));
    EXPECT_FALSE(GameUtil::judgePolygonLineSegmentIntersect(square, inner));  // no edges meet
}

TEST(GameUtilTest, PolygonBuilders) {
    auto rect = GameUtil::getPolygonOfRectangle(eng::Rect(1, 2, 3, 4));
    // The order is part of the result: from the corner at the origin along x first, with 1 + 3 = 4
    // and 2 + 4 = 6 for the opposite corner.
    EXPECT_EQ(rect, (std::vector<PointF>{{1, 2}, {4, 2}, {4, 6}, {1, 6}}));

    auto circle = GameUtil::getPolygonOfCircle(2.f, 4, PointF(10, 20));
    ASSERT_EQ(circle.size(), 4u);
    // Four points are a quarter turn apart, starting at angle 0: 10 + 2 = 12. A tolerance is
    // needed because float sines and cosines are not exactly zero at these angles.
    EXPECT_TRUE(circle[0].fuzzyEquals({12, 20}, 1e-5f));
    EXPECT_TRUE(circle[1].fuzzyEquals({10, 22}, 1e-5f));
    EXPECT_TRUE(circle[2].fuzzyEquals({8, 20}, 1e-5f));
    EXPECT_TRUE(circle[3].fuzzyEquals({10, 18}, 1e-5f));

    auto arc = GameUtil::getPolygonOfCircleArc(600.f, 30, -0.5f, 0.5f);
    // The count includes the centre: point 0 is the origin and the other 29 lie on the rim, with
    // both end angles among them.
    ASSERT_EQ(arc.size(), 30u);
    EXPECT_EQ(arc[0], PointF(0, 0));
    // The tolerance is wider than for the circle because neighbouring floats near 600 are about
    // 6e-5 apart, more than 1e-5.
    EXPECT_TRUE(arc[1].fuzzyEquals({600 * std::cos(-0.5f), 600 * std::sin(-0.5f)}, 1e-3f));
    EXPECT_TRUE(arc[29].fuzzyEquals({600 * std::cos(0.5f), 600 * std::sin(0.5f)}, 1e-3f));

    eng::LogCapture logs;
    EXPECT_TRUE(GameUtil::getPolygonOfCircleArc(1.f, 2, 0.f, 1.f).empty());
    EXPECT_TRUE(logs.contains("below 3"));
}

TEST(GameUtilTest, QuadraticRoots) {
    float x1 = -99, x2 = -99;
    // D = 9 - 8 = 1, so x1 = (1 + 3) / 2 = 2 and x2 = (-1 + 3) / 2 = 1.
    EXPECT_EQ(GameUtil::getDualSecondPowerRegulation(1, -3, 2, x1, x2), 2);
    EXPECT_FLOAT_EQ(x1, 2.f);
    EXPECT_FLOAT_EQ(x2, 1.f);

    // D = 16 - 16 = 0: one root is counted, yet both outputs are set to 4 / 2 = 2.
    EXPECT_EQ(GameUtil::getDualSecondPowerRegulation(1, -4, 4, x1, x2), 1);
    EXPECT_FLOAT_EQ(x1, 2.f);
    EXPECT_FLOAT_EQ(x2, 2.f);

    // Reset so that the next call, with D = -4, can be seen to leave both outputs alone when there
    // is no real root.
    x1 = x2 = -99;
    EXPECT_EQ(GameUtil::getDualSecondPowerRegulation(1, 0, 1, x1, x2), 0);
    EXPECT_EQ(x1, -99.f);
    EXPECT_EQ(x2, -99.f);

    // Negative leading term: x1 is still the (sqrt(D) - b) / 2a root.
    EXPECT_EQ(GameUtil::getDualSecondPowerRegulation(-1, 0, 4, x1, x2), 2);
    EXPECT_FLOAT_EQ(x1, -2.f);
    EXPECT_FLOAT_EQ(x2, 2.f);
}

}  // namespace

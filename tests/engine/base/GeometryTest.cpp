/*
 * Checks affine transforms and rectangles on values small enough to work out by hand.
 */
#include <gtest/gtest.h>

#include "engine/base/Geometry.h"

using namespace eng;

TEST(Geometry, TransformConcatAndInverseRoundTrip) {
    // Scale 2, rotate 90 degrees counter-clockwise, then move by (10, 5).
    AffineTransform scale{2.f, 0.f, 0.f, 2.f, 0.f, 0.f};
    AffineTransform rot{0.f, 1.f, -1.f, 0.f, 0.f, 0.f};
    // The right-hand operand of concat applies first: (1, 0) is scaled to (2, 0), rotated to (0,
    // 2) and moved to (10, 7).
    AffineTransform t = AffineTransform::translation(10.f, 5.f).concat(rot.concat(scale));
    Vec2 p = t.apply(Vec2(1.f, 0.f));
    EXPECT_FLOAT_EQ(p.x, 10.f);
    EXPECT_FLOAT_EQ(p.y, 7.f);
    Vec2 back = t.inverse().apply(p);
    EXPECT_NEAR(back.x, 1.f, 1e-5f);
    EXPECT_NEAR(back.y, 0.f, 1e-5f);
}

TEST(Geometry, RectContainsEdgesAndBoundsOfRotatedRect) {
    Rect r(0, 0, 10, 20);
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_FALSE(r.containsPoint({10.01f, 5}));
    AffineTransform rot{0.f, 1.f, -1.f, 0.f, 0.f, 0.f};
    // The rotation maps (x, y) to (-y, x), so x runs from -20 to 0 and y from 0 to 10.
    Rect b = rot.apply(r);
    EXPECT_FLOAT_EQ(b.getMinX(), -20.f);
    EXPECT_FLOAT_EQ(b.size.width, 20.f);
    EXPECT_FLOAT_EQ(b.size.height, 10.f);
}

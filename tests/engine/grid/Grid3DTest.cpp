/*
 * Checks the vertex grid without a renderer: its layout, the separation of current from original
 * vertices, the rounding of the picture size, and the inputs for which create answers null.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/grid/Grid3D.h"

using namespace eng;

TEST(Grid3D, VerticesSpanThePictureAndStartAtTheirOriginals) {
    Grid3D* grid = Grid3D::create(Size(20, 10), Size(2048, 1024));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getStep(), Vec2(102.4f, 102.4f));
    // Each axis has one vertex more than it has cells: 231 for 20 x 10.
    EXPECT_EQ(grid->getVertices().size(), 21u * 11u);
    EXPECT_EQ(grid->getOriginalVertex(Vec2(0, 0)), Vec3(0, 0, 0));
    EXPECT_EQ(grid->getOriginalVertex(Vec2(20, 10)), Vec3(2048, 1024, 0));
    EXPECT_EQ(grid->getOriginalVertex(Vec2(5, 3)), Vec3(5.f * (2048.f / 20.f), 3.f * (1024.f / 10.f), 0));
    EXPECT_EQ(grid->getVertex(Vec2(5, 3)), grid->getOriginalVertex(Vec2(5, 3)));

    grid->setVertex(Vec2(5, 3), Vec3(1, 2, 3));
    EXPECT_EQ(grid->getVertex(Vec2(5, 3)), Vec3(1, 2, 3));
    EXPECT_EQ(grid->getOriginalVertex(Vec2(5, 3)), Vec3(5.f * (2048.f / 20.f), 3.f * (1024.f / 10.f), 0));  // originals never move
    // Moving one vertex leaves its neighbour alone.
    EXPECT_EQ(grid->getVertex(Vec2(5, 4)), grid->getOriginalVertex(Vec2(5, 4)));
    // Outside positions clamp to the edge rather than reading past the grid.
    EXPECT_EQ(grid->getOriginalVertex(Vec2(99, -4)), Vec3(2048, 0, 0));
    grid->resetVertices();
    EXPECT_EQ(grid->getVertex(Vec2(5, 3)), grid->getOriginalVertex(Vec2(5, 3)));
}

TEST(Grid3D, PictureSizeIsTheWindowRoundedUpToPowersOfTwo) {
    EXPECT_EQ(Grid3D::textureSizeForWindow(Size(1136, 640)), Size(2048, 1024));
    EXPECT_EQ(Grid3D::textureSizeForWindow(Size(1024, 512)), Size(1024, 512));
    // A fraction counts as a further pixel, and 1 is already a power of two.
    EXPECT_EQ(Grid3D::textureSizeForWindow(Size(960.5f, 1)), Size(1024, 1));
    EXPECT_EQ(Grid3D::nextPowerOfTwo(0), 1);
    EXPECT_EQ(Grid3D::nextPowerOfTwo(513), 1024);
}

TEST(Grid3D, RefusesSizesThatAreNotWholeCells) {
    // The capture has to exist before the calls whose messages it collects.
    LogCapture logs;
    EXPECT_EQ(Grid3D::create(Size(0, 10), Size(64, 64)), nullptr);
    EXPECT_EQ(Grid3D::create(Size(2.5f, 10), Size(64, 64)), nullptr);
    // A whole number can still be refused for being too large.
    EXPECT_EQ(Grid3D::create(Size(5000, 10), Size(64, 64)), nullptr);
    EXPECT_EQ(Grid3D::create(Size(4, 4), Size(0, 64)), nullptr);
    EXPECT_TRUE(logs.contains("refused"));
}

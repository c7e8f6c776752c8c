/*
 * Checks drawing nodes without a window: what a DrawNode stores and covers, which points a
 * ClippingNode lets show, and how a ProgressTimer turns a percentage into a shown region. Each
 * test first builds its own HeadlessApp. Where nodes must run or actions must advance, the test
 * puts them in a scene, hands it to runScene and moves time on with app.step. The expected values
 * count 60 steps to a second, so 15 steps bring a one-second action a quarter of the way.
 */
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/HeadlessApp.h"

using namespace eng;

namespace {
const Color4F kWhite(1, 1, 1, 1);

Node* sizedNode(float w, float h) {
    Node* n = Node::create();
    n->setContentSize(Size(w, h));
    return n;
}
}  // namespace

TEST(DrawNode, KeepsPrimitivesUntilCleared) {
    testkit::HeadlessApp app;
    DrawNode* d = DrawNode::create();
    d->drawDot(Vec2(10, 10), 5, kWhite);
    d->drawSegment(Vec2(0, 0), Vec2(100, 0), 2, kWhite);
    d->drawSolidRect(Vec2(200, 200), Vec2(300, 250), kWhite);
    d->drawRect(Vec2(0, 0), Vec2(5, 5), kWhite);
    d->drawCircle(Vec2(0, 0), 10, 0, 12, true, kWhite);
    // Two segments are raised to three, which makes this a triangle with corners at 0, 120 and 240
    // degrees.
    d->drawSolidCircle(Vec2(-50, 0), 10, 0, 2, kWhite);  // at least 3 segments
    d->drawPolygon({Vec2(0, 0), Vec2(1, 1)}, kWhite, 1, kWhite);  // too few points: nothing
    // Seven draw calls leave six primitives, since the two-point polygon stores nothing. A fatal
    // check, because the next lines index into the list.
    ASSERT_EQ(d->getPrimitives().size(), 6u);
    EXPECT_EQ(d->getPrimitives()[4].points.size(), 12u + 1u + 1u);  // closed, plus the line to the centre
    EXPECT_EQ(d->getPrimitives()[5].points.size(), 3u);

    Rect b = d->getDrawnBounds();
    // The left corners sit at -50 + 10 * cos(120°) = -55; a full circle would have reached -60.
    EXPECT_FLOAT_EQ(b.getMinX(), -55.f);  // the solid triangle's left corner
    EXPECT_FLOAT_EQ(b.getMaxX(), 300.f);
    EXPECT_FLOAT_EQ(b.getMinY(), -11.f);  // the circle's outline, one point wide
    EXPECT_FLOAT_EQ(b.getMaxY(), 250.f);

    EXPECT_TRUE(d->coversPoint(Vec2(12, 12)));     // dot
    // The point is 1.5 off the line and still covered, so the 2 given to drawSegment reaches out
    // to each side rather than being the whole width.
    EXPECT_TRUE(d->coversPoint(Vec2(50, 1.5f)));   // thick segment
    EXPECT_TRUE(d->coversPoint(Vec2(250, 225)));   // solid rectangle
    // This point lies inside both the outlined rectangle and the outlined circle, but beyond the
    // reach of the segment and the dot.
    EXPECT_FALSE(d->coversPoint(Vec2(2, 4)));      // an outline covers nothing
    // Inside the drawn bounds yet on no shape: the shapes are tested, not their common box.
    EXPECT_FALSE(d->coversPoint(Vec2(150, 150)));

    d->clear();
    EXPECT_TRUE(d->getPrimitives().empty());
    EXPECT_EQ(d->getDrawnBounds(), Rect::ZERO);
}

TEST(ClippingNode, StencilDecidesWhatShowsAndInvertedCutsAHole) {
    testkit::HeadlessApp app;
    Scene* scene = Scene::create();
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect(Vec2(0, 0), Vec2(100, 50), kWhite);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(Vec2(200, 100));
    clip->addChild(sizedNode(500, 500));
    scene->addChild(clip);
    app.runScene(scene);

    EXPECT_EQ(clip->getStencil(), stencil);
    EXPECT_TRUE(stencil->isRunning());  // enters with the clipping node
    EXPECT_EQ(clip->getAlphaThreshold(), 1.f);
    // Points are given in scene coordinates. Less the clip's position (200, 100), this one is (50,
    // 20), inside the 100 x 50 stencil; the next is (150, 20), outside it.
    EXPECT_TRUE(clip->isPointVisible(Vec2(250, 120)));
    EXPECT_FALSE(clip->isPointVisible(Vec2(350, 120)));
    clip->setInverted(true);
    EXPECT_FALSE(clip->isPointVisible(Vec2(250, 120)));
    EXPECT_TRUE(clip->isPointVisible(Vec2(350, 120)));

    // A colour layer stencil counts by its rectangle, moved by its position.
    LayerColor* hole = LayerColor::create(Color4B(255, 255, 255, 255), 0, 0);
    // The test's own reference keeps the old stencil valid for the isRunning check after it has
    // been replaced.
    stencil->retain();
    clip->setStencil(hole);
    EXPECT_FALSE(stencil->isRunning());  // the old stencil left with its place
    stencil->release();
    EXPECT_TRUE(hole->isRunning());
    // The clip is still inverted, so a stencil that covers nothing lets everything show.
    EXPECT_TRUE(clip->isPointVisible(Vec2(210, 110)));  // size 0: no hole yet
    // The hole now spans 10 to 50 on both axes of the clip. (230, 130) is (30, 30) there and is
    // cut out; (205, 105) is (5, 5) and still shows.
    hole->setContentSize(Size(40, 40));
    hole->setPosition(Vec2(10, 10));
    EXPECT_FALSE(clip->isPointVisible(Vec2(230, 130)));
    EXPECT_TRUE(clip->isPointVisible(Vec2(205, 105)));

    // Values above 1 are clamped to 1.
    clip->setAlphaThreshold(3.f);
    EXPECT_EQ(clip->getAlphaThreshold(), 1.f);
    clip->setAlphaThreshold(0.05f);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.05f);

    // The stencil's own actions run with the clipping node in the scene.
    hole->runAction(MoveBy::create(0.1f, Vec2(100, 0)));
    // Six steps make up the 0.1 s of the move, which carries x from 10 to 110.
    app.step(6);
    EXPECT_FLOAT_EQ(hole->getPositionX(), 110.f);
    // Held across the removal so that the clip, and the stencil set on it, can still be asked
    // afterwards.
    clip->retain();
    clip->removeFromParent();
    EXPECT_FALSE(hole->isRunning());  // leaves with the clipping node
    clip->release();
}

TEST(ProgressTimer, PercentageFollowsAProgressToAction) {
    testkit::HeadlessApp app;
    Scene* scene = Scene::create();
    ProgressTimer* timer = ProgressTimer::create(sizedNode(200, 20));
    ASSERT_NE(timer, nullptr);
    // The timer takes its size from its picture.
    EXPECT_EQ(timer->getContentSize(), Size(200, 20));
    timer->setType(ProgressTimer::Type::BAR);
    // A midpoint x of 0 pins the bar's left edge, and the rate (1, 0) lets only the width change.
    // At 25 percent the 200 wide picture therefore shows 50 points from the origin.
    timer->setMidpoint(Vec2(0, 1));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(100);
    scene->addChild(timer);
    app.runScene(scene);

    timer->setPercentage(0);
    timer->runAction(ProgressTo::create(1.f, 100));
    app.step(15);
    EXPECT_NEAR(timer->getPercentage(), 25.f, 1e-3);
    EXPECT_NEAR(timer->getBarRegion().size.width, 50.f, 1e-3);
    EXPECT_EQ(timer->getBarRegion().origin, Vec2(0, 0));
    app.step(30);
    EXPECT_NEAR(timer->getPercentage(), 75.f, 1e-3);
    app.step(15);
    EXPECT_EQ(timer->getPercentage(), 100.f);  // lands exactly
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);

    // ProgressTo starts from whatever the timer shows when it begins.
    timer->setPercentage(40);
    // From 40 down to 20 in 30 steps, so the halfway value after 15 steps is 30.
    timer->runAction(ProgressTo::create(0.5f, 20));
    app.step(15);
    EXPECT_NEAR(timer->getPercentage(), 30.f, 1e-3);
    app.step(15);
    EXPECT_EQ(timer->getPercentage(), 20.f);

    // Unlike ProgressTo, this action brings its own start value, so the 20 now shown plays no
    // part.
    timer->runAction(ProgressFromTo::create(0.5f, 100, 0));
    app.step(30);
    EXPECT_EQ(timer->getPercentage(), 0.f);

    // Percentages outside 0 to 100 are clamped at both ends.
    timer->setPercentage(250);
    EXPECT_EQ(timer->getPercentage(), 100.f);
    timer->setPercentage(-1);
    EXPECT_EQ(timer->getPercentage(), 0.f);
}

TEST(ProgressTimer, RadialRegionAndItsPicture) {
    testkit::HeadlessApp app;
    Node* picture = sizedNode(100, 100);
    ProgressTimer* timer = ProgressTimer::create(picture);
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::RADIAL);
    EXPECT_TRUE(timer->getRadialRegion().empty());
    timer->setPercentage(25);
    auto fan = timer->getRadialRegion();
    // A quarter turn from the top gives the centre, the top middle, the passed corner and the end
    // point. The timer reports them in the picture's points, so the end is (100, 50) and not (1,
    // 0.5). Reversed, it mirrors to (0, 50).
    ASSERT_EQ(fan.size(), 4u);
    EXPECT_TRUE(fan[3].fuzzyEquals(Vec2(100, 50), 1e-3));
    timer->setReverseDirection(true);
    EXPECT_TRUE(timer->getRadialRegion()[3].fuzzyEquals(Vec2(0, 50), 1e-3));

    // Opacity and colour set on the timer are passed on to the picture.
    timer->setOpacity(100);
    timer->setColor(Color3B(10, 20, 30));
    EXPECT_EQ(picture->getOpacity(), 100);
    EXPECT_EQ(picture->getColor(), Color3B(10, 20, 30));

    // Must exist before the failing create call, or its message would not be captured.
    LogCapture logs;
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
    EXPECT_TRUE(logs.contains("no picture"));
}

TEST(ProgressTimer, ProgressToOnAnotherNodeDoesNothingButSaysSo) {
    testkit::HeadlessApp app;
    Scene* scene = Scene::create();
    Node* plain = Node::create();
    scene->addChild(plain);
    app.runScene(scene);
    LogCapture logs;
    plain->runAction(ProgressTo::create(0.1f, 50));
    // Ten steps outlast the 0.1 s action, so the message is looked for after the action has run
    // its whole time.
    app.step(10);
    EXPECT_TRUE(logs.contains("not a progress timer"));
}

/*
 * Checks the positions that LayoutUtil gives to nodes, how it fits a picture to the screen, and
 * how ComponentsUtil sets anchors and scales. The layout tests share a fixture with a 20 x 10 node
 * inside a 100 x 50 parent. Each calls a layout function and compares the position the node ends
 * up with, which depends on its anchor point, its scale and the offsets passed. The screen and
 * component tests stand outside the fixture and build their own headless app, because the screen
 * cases need a different frame size each time.
 */
#include "utils/LayoutUtil.h"

#include <gtest/gtest.h>

#include "common/Screen.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/testkit/HeadlessApp.h"
#include "utils/ComponentsUtil.h"

namespace {

using eng::Node;
using eng::Size;
using eng::Vec2;

// The app is a member, so it exists before SetUp creates the nodes and goes away only after
// TearDown has released them.
class LayoutUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent = Node::create();
        // Paired with the release in TearDown. The child has no retain of its own, since it is
        // added to this parent.
        parent->retain();
        parent->setContentSize(Size(100, 50));
        node = Node::create();
        node->setContentSize(Size(20, 10));
        parent->addChild(node);
    }
    void TearDown() override { parent->release(); }

    eng::testkit::HeadlessApp app;
    Node* parent = nullptr;
    Node* node = nullptr;
};

// With the anchor at (0, 0) the position is the node's lower left corner: 100 / 2 - 20 / 2 = 40
// and 50 / 2 - 10 / 2 = 20.
TEST_F(LayoutUtilTest, ParentCentreOfABottomLeftAnchoredNode) {
    node->setAnchorPoint(Vec2(0, 0));
    LayoutUtil::layoutParentCenter(node);
    EXPECT_EQ(node->getPosition(), Vec2(40, 20));  // its middle at (50, 25)
}

TEST_F(LayoutUtilTest, ParentSidesAndCornersWithScaleAndOffsets) {
    using Fn = void (*)(Node*, float, float);
    struct Case {
        const char* what;
        Fn fn;
        Vec2 position;
    };
    // Centre-anchored node of 20 x 10 at scale 2 (40 x 20 on screen) in a
    // parent of 100 x 50, moved by (3, -4).
    const Case cases[] = {
        {"left", &LayoutUtil::layoutParentLeft, {20 + 3, 25 - 4}},
        {"right", &LayoutUtil::layoutParentRight, {80 + 3, 25 - 4}},
        {"top", &LayoutUtil::layoutParentTop, {50 + 3, 40 - 4}},
        {"bottom", &LayoutUtil::layoutParentBottom, {50 + 3, 10 - 4}},
        {"centre", &LayoutUtil::layoutParentCenter, {50 + 3, 25 - 4}},
        {"left top", &LayoutUtil::layoutParentLeftTop, {20 + 3, 40 - 4}},
        {"right top", &LayoutUtil::layoutParentRightTop, {80 + 3, 40 - 4}},
        {"left bottom", &LayoutUtil::layoutParentLeftBottom, {20 + 3, 10 - 4}},
        {"right bottom", &LayoutUtil::layoutParentRightBottom, {80 + 3, 10 - 4}},
    };
    // A centred anchor makes the position the node's middle, so each side keeps half the scaled
    // size away from the edge: left is 40 / 2 = 20, right is 100 - 20 = 80, top is 50 - 10 = 40.
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setScale(2.f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting far away shows that both coordinates are set, and that no result is left over
        // from the case before.
        node->setPosition(-999, -999);
        c.fn(node, 3, -4);
        EXPECT_TRUE(node->getPosition().fuzzyEquals(c.position, 1e-4f))
            << node->getPosition().x << ", " << node->getPosition().y;
    }
}

TEST_F(LayoutUtilTest, SiblingSidesPlaceTheNodeJustOutside) {
    using Fn = void (*)(Node*, Node*, float, float);
    Node* target = Node::create();
    target->setContentSize(Size(50, 30));
    target->setAnchorPoint(Vec2(0.5f, 0.5f));
    target->setPosition(200, 100);  // spans x 175..225, y 85..115
    // Node and target share a parent, so both positions are in the same coordinates.
    parent->addChild(target);
    node->setAnchorPoint(Vec2(0, 0));
    struct Case {
        const char* what;
        Fn fn;
        Vec2 position;
    };
    // The node touches the target's edge on one axis and is centred on the other. For left that is
    // x = 175 - 20 = 155 and y = 100 - 10 / 2 = 95.
    const Case cases[] = {
        {"left", &LayoutUtil::layoutLeft, {175 - 20, 100 - 5}},
        {"right", &LayoutUtil::layoutRight, {225, 100 - 5}},
        {"top", &LayoutUtil::layoutTop, {200 - 10, 115}},
        {"bottom", &LayoutUtil::layoutBottom, {200 - 10, 85 - 10}},
        {"centre", &LayoutUtil::layoutCenter, {200 - 10, 100 - 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.fn(node, target, 0, 0);
        EXPECT_TRUE(node->getPosition().fuzzyEquals(c.position, 1e-4f))
            << node->getPosition().x << ", " << node->getPosition().y;
        // Offsets are added with their sign whichever side is chosen: left moves from (155, 95) to
        // (150, 102).
        c.fn(node, target, -5, 7);
        EXPECT_TRUE(node->getPosition().fuzzyEquals(c.position + Vec2(-5, 7), 1e-4f));
    }
    // A scaled target counts with its scaled size.
    target->setScale(2.f);  // spans x 150..250
    // Leaving the offsets out counts as zero: the scaled right edge is 200 + 50 = 250.
    LayoutUtil::layoutRight(node, target);
    EXPECT_TRUE(node->getPosition().fuzzyEquals({250, 95}, 1e-4f));
}

TEST_F(LayoutUtilTest, GeneralFormWithOddFractions) {
    node->setAnchorPoint(Vec2(0.25f, 0.75f));
    // The fractions pick a point in the parent, 0.2 * 100 = 20 and 0.8 * 50 = 40. For y the anchor
    // lies above the middle: 40 - (0.5 - 0.75) * 10 + 1 = 43.5.
    LayoutUtil::layout(node, 0.5f, 0.5f, parent, 0.2f, 0.8f, true, 1, 1);
    // Parent point (20, 40); node middle there: x = 20 - (0.5 - 0.25) * 20 + 1.
    EXPECT_TRUE(node->getPosition().fuzzyEquals({16, 43.5f}, 1e-4f));
}

// Calls that cannot be carried out return quietly, leave positions alone and report the reason in
// the log. The three kinds are a null target, a null node and a node without a parent.
TEST_F(LayoutUtilTest, MissingNodeTargetOrParentChangesNothing) {
    eng::LogCapture logs;
    node->setPosition(7, 7);
    LayoutUtil::layout(node, 0, 0, nullptr, 0, 0, false);
    LayoutUtil::layoutLeft(nullptr, node);
    LayoutUtil::layoutParentCenter(nullptr);
    Node* orphan = Node::create();
    orphan->setPosition(3, 3);
    LayoutUtil::layoutParentCenter(orphan);
    EXPECT_EQ(node->getPosition(), Vec2(7, 7));
    EXPECT_EQ(orphan->getPosition(), Vec2(3, 3));
    EXPECT_TRUE(logs.contains("missing"));
    EXPECT_TRUE(logs.contains("no parent"));
}

TEST(LayoutUtilFitScreenTest, ScalesOnlyWhenTheFrameIsWideEnough) {
    struct Case {
        Size frame;
        bool scaled;
    };
    // The frames that scale have width to height ratios of about 1.78 and 1.67; both that do not
    // have 1.33.
    const Case cases[] = {{{1920, 1080}, true}, {{1024, 614}, true}, {{1024, 768}, false}, {{2048, 1536}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame.width);
        // The screen comes first, because the app takes its design size from it.
        Screen* screen = Screen::init(c.frame.width, c.frame.height);
        eng::testkit::HeadlessApp app(c.frame, Size(screen->getScaledDesignedWidth(), screen->getScaledDesignedHeight()));
        Node* picture = Node::create();
        // The fit must replace this scale, not multiply it; in the narrow cases it must survive
        // untouched.
        picture->setScale(0.5f);
        LayoutUtil::fitScreen(picture);
        if (c.scaled) {
            EXPECT_FLOAT_EQ(picture->getScaleX(), screen->getFitScreenScaleX());
            EXPECT_FLOAT_EQ(picture->getScaleY(), screen->getFitScreenScaleY());
        } else {
            EXPECT_EQ(picture->getScaleX(), 0.5f);
            EXPECT_EQ(picture->getScaleY(), 0.5f);
        }
    }
}

TEST(ComponentsUtilTest, AnchorsByTypeAndScaling) {
    eng::testkit::HeadlessApp app;
    Node* n = Node::create();
    // Types 0 to 7 have their own anchors, while the out-of-range 8 and -1 fall back to the
    // centre.
    const std::pair<int, Vec2> anchors[] = {{0, {0, 0}},   {1, {1, 0}},     {2, {0.5f, 0.5f}}, {3, {1, 1}},
                                            {4, {0, 1}},   {5, {0, 0.5f}}, {6, {1, 0.5f}},    {7, {0.5f, 0}},
                                            {8, {0.5f, 0.5f}}, {-1, {0.5f, 0.5f}}};
    for (auto [type, anchor] : anchors) {
        // An anchor that matches no expected value, so a call that did nothing would fail.
        n->setAnchorPoint(Vec2(0.3f, 0.3f));
        ComponentsUtil::setAnchorPoint(n, type);
        EXPECT_EQ(n->getAnchorPoint(), anchor) << type;
    }
    n->setScale(2.f, 3.f);
    // The factor multiplies each axis separately, so unequal scales keep their ratio: 2 and 3
    // become 1 and 1.5.
    ComponentsUtil::scaleComp(n, 0.5f);
    EXPECT_FLOAT_EQ(n->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 1.5f);
}

}  // namespace

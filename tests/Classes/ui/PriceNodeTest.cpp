// The price read-out in each of its forms, and the bar cut from one picture
// at the widths that matter.
#include <gtest/gtest.h>

#include <string>

#include "WidgetFixture.h"
#include "common/ResourceManager.h"
#include "common/TexturesConst.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/DrawNode.h"
#include "engine/sprite/Sprite.h"
#include "ui/PriceNode.h"
#include "ui/ProgressBar.h"

using widget_test::WidgetTest;

namespace {

class PriceNodeTest : public WidgetTest {};

struct PriceCase {
    const char* name;
    emPriceType type;
    // For real money this counts cents, so 405 reads "$ 4.05"; for the other types it is the
    // amount shown.
    int number;
    bool mark;
    bool strike;
    const char* text;
    bool iconShown;
    eng::Color3B numberColor;
};

// When a price is both marked and struck, both signs are visible but the number takes the struck
// colour.
TEST_F(PriceNodeTest, EachFormShowsItsTextIconAndColour) {
    const PriceCase cases[] = {
        {"coins", PRICE_TYPE_COIN, 1250, false, false, "1250", true, eng::Color3B::WHITE},
        {"crystals", PRICE_TYPE_CRYSTAL, 35, false, false, "35", true, eng::Color3B::WHITE},
        {"money", PRICE_TYPE_MONEY, 499, false, false, "$ 4.99", false, eng::Color3B::WHITE},
        {"money with a zero in the cents", PRICE_TYPE_MONEY, 405, false, false, "$ 4.05", false, eng::Color3B::WHITE},
        {"money under a dollar", PRICE_TYPE_MONEY, 99, false, false, "$ 0.99", false, eng::Color3B::WHITE},
        {"marked", PRICE_TYPE_COIN, 3, true, false, "3", true, PriceNode::MARK_COLOR},
        {"struck", PRICE_TYPE_CRYSTAL, 80, false, true, "80", true, PriceNode::STRUCK_COLOR},
        {"marked and struck", PRICE_TYPE_CRYSTAL, 80, true, true, "80", true, PriceNode::STRUCK_COLOR},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The added 0.75 shows that the fraction is cut off and not rounded: 1250.75 must read
        // 1250, where rounding would give 1251.
        PriceNode* node = PriceNode::create(float(c.number) + 0.75f, c.type, c.mark, c.strike);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getLabel()->getString(), c.text);
        EXPECT_EQ(node->getNumber(), c.number) << "the whole part is shown";
        EXPECT_EQ(node->getIcon()->isVisible(), c.iconShown);
        EXPECT_EQ(node->getMark()->isVisible(), c.mark);
        EXPECT_EQ(node->getStrikeLine()->isVisible(), c.strike);
        EXPECT_EQ(node->getLabel()->getColor(), c.numberColor);

        // Width: the number, plus the icon and the mark with their gaps.
        float width = float(int(node->getLabel()->getContentSize().width));
        if (c.iconShown) width = float(int(width + node->getIcon()->getContentSize().width + 4.f));
        if (c.mark) width = float(int(width + node->getMark()->getContentSize().width + 4.f));
        EXPECT_FLOAT_EQ(node->getContentSize().width, width);
        // The height is the icon's even for real money, where the icon is hidden.
        EXPECT_FLOAT_EQ(node->getContentSize().height, node->getIcon()->getContentSize().height);
        // The strike line spans the node.
        const auto& line = node->getStrikeLine()->getPrimitives();
        // Exactly one segment, so a new width replaces the line and does not add to it. The line
        // is kept up to date even while it is hidden.
        ASSERT_EQ(line.size(), 1u);
        EXPECT_FLOAT_EQ(line[0].points[1].x, width);
    }
}

// The setters skip the work when the value is the one already held, and the colour is worked out
// again whenever the strike or the mark changes.
TEST_F(PriceNodeTest, SettersChangeOnlyWhatDiffers) {
    PriceNode* node = PriceNode::create(0.f, PRICE_TYPE_COIN, false, false);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getLabel()->getString(), "0");
    node->setNumber(0);
    EXPECT_EQ(node->getLabel()->getString(), "0");

    node->setNumber(42);
    const float width = node->getContentSize().width;
    // Writing to the label directly makes a skipped update visible: had setNumber(42) refreshed
    // the label, this text would be gone.
    node->getLabel()->setString("changed behind its back");
    node->setNumber(42);  // the number shown: nothing happens
    EXPECT_EQ(node->getLabel()->getString(), "changed behind its back");
    node->setNumber(43);
    EXPECT_EQ(node->getLabel()->getString(), "43");
    // Holds as 42 and 43 take the same room; the width follows the label, not the number.
    EXPECT_FLOAT_EQ(node->getContentSize().width, width);

    // A red price stays red under the strike's removal, unless marked.
    node->setColor(eng::Color3B(255, 0, 0));
    EXPECT_EQ(node->getLabel()->getColor(), eng::Color3B(255, 0, 0));
    EXPECT_EQ(node->getMark()->getColor(), eng::Color3B(255, 0, 0));
    // Striking covers the red but does not forget it, so removing the strike can bring it back.
    node->setDeleteEnable(true);
    EXPECT_EQ(node->getLabel()->getColor(), PriceNode::STRUCK_COLOR);
    node->setDeleteEnable(false);
    EXPECT_EQ(node->getLabel()->getColor(), eng::Color3B(255, 0, 0));
    // With the mark on, the mark's colour comes back instead of the red. Struck goes before
    // marked, and marked before the node's own colour.
    node->setXEnable(true);
    node->setDeleteEnable(true);
    node->setDeleteEnable(false);
    EXPECT_EQ(node->getLabel()->getColor(), PriceNode::MARK_COLOR);

    // Switching to real money drops the icon from the size.
    node->setXEnable(false);
    node->setPriceType(PRICE_TYPE_MONEY);
    EXPECT_FALSE(node->getIcon()->isVisible());
    EXPECT_FLOAT_EQ(node->getContentSize().width, float(int(node->getLabel()->getContentSize().width)));
}

TEST_F(PriceNodeTest, GivesBackItsIconsTextures) {
    ResourceManager* rm = ResourceManager::getInstance();
    const int before = rm->getTextureCount(TexturesConst::ASSET_CRYSTAL_ICON);
    PriceNode* node = PriceNode::create(5.f, PRICE_TYPE_CRYSTAL, false, false);
    // Without this the step below would let the pool free the node, and there would be no loaded
    // icon to count. It also makes release() the last reference, so the textures are given back
    // right there.
    node->retain();
    app->step();
    EXPECT_GT(rm->getTextureCount(TexturesConst::ASSET_CRYSTAL_ICON), before);
    node->release();
    EXPECT_EQ(rm->getTextureCount(TexturesConst::ASSET_CRYSTAL_ICON), before);
}

// The bar's picture: 240 wide with caps of 10 (an upgrade bar of the pack).
constexpr const char* BAR_FILE = "images/ui/archery/upgrade/upgrade_progress_green.png";
constexpr int CAP = 10;

struct BarCase {
    const char* name;
    float width;
    // Half the bar's width, up to the full cap of 10: at width 12 each end shows 6, and from 20 on
    // each shows 10.
    float capShown;
    // What is left between the caps, divided by the middle's own width of 220 and not below zero.
    // At 120 that is 100 / 220, about 0.45.
    float middleScale;
};

// One bar goes through all the widths, starting at zero, so the rows also show that it recovers
// after being squeezed to nothing.
TEST_F(PriceNodeTest, ProgressBarKeepsBothCapsAtEveryWidth) {
    eng::ProgressBar* bar = eng::ProgressBar::create(BAR_FILE, CAP);
    ASSERT_NE(bar, nullptr);
    // Read before any resizing, when the bar still has its picture's own size.
    const eng::Size full = bar->getContentSize();
    ASSERT_FLOAT_EQ(full.width, 240.f);
    // Content size does not include scale, so this stays 220 while the middle is stretched or
    // shrunk.
    const float middleWidth = bar->getMiddle()->getContentSize().width;
    EXPECT_FLOAT_EQ(middleWidth, 240.f - 2.f * CAP);
    const BarCase cases[] = {
        {"empty", 0.f, 0.f, 0.f},
        {"narrower than its caps", 12.f, 6.f, 0.f},
        {"exactly both caps", 2.f * CAP, float(CAP), 0.f},
        {"half", 120.f, float(CAP), (120.f - 2.f * CAP) / middleWidth},
        {"full", full.width, float(CAP), 1.f},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        bar->setContentSize(eng::Size(c.width, full.height));
        EXPECT_FLOAT_EQ(bar->getContentSize().width, c.width);
        EXPECT_FLOAT_EQ(bar->getMiddle()->getScaleX(), c.middleScale);
        EXPECT_FLOAT_EQ(bar->getLeftClip()->getContentSize().width, c.capShown);
        EXPECT_FLOAT_EQ(bar->getRightClip()->getContentSize().width, c.capShown);
        // The clips sit at the two ends, the caps at the clips' outer edges.
        EXPECT_FLOAT_EQ(bar->getLeftClip()->getBoundingBox().getMinX(), 0.f);
        EXPECT_FLOAT_EQ(bar->getRightClip()->getBoundingBox().getMaxX(), c.width);
        EXPECT_FLOAT_EQ(bar->getLeftCap()->getBoundingBox().getMinX(), 0.f);
        // The cap's box is measured inside its clip, so its right end is the clip's width and not
        // the bar's.
        EXPECT_FLOAT_EQ(bar->getRightCap()->getBoundingBox().getMaxX(), c.capShown);
        // Each stencil is the shown rectangle.
        const eng::Rect drawn = static_cast<eng::DrawNode*>(bar->getLeftClip()->getStencil())->getDrawnBounds();
        EXPECT_FLOAT_EQ(drawn.size.width, c.capShown);
        // Below the width of both caps the middle is scaled to nothing, and its position is left
        // unchecked.
        if (c.width >= 2.f * CAP) {
            EXPECT_FLOAT_EQ(bar->getMiddle()->getBoundingBox().getMinX(), float(CAP));
        }
    }
}

// Two caps of 121 need 242 of the 240 there are. This, a cap of zero and a missing picture all
// make create() return null, so its result has to be checked before use.
TEST_F(PriceNodeTest, ProgressBarRefusesCapsWiderThanItsPicture) {
    EXPECT_EQ(eng::ProgressBar::create(BAR_FILE, 121), nullptr);
    EXPECT_EQ(eng::ProgressBar::create(BAR_FILE, 0), nullptr);
    EXPECT_EQ(eng::ProgressBar::create("images/no/such/picture.png", 4), nullptr);
}

}  // namespace

/*
 * Checks how Screen turns a window size into a design resolution, fit scales and margins. A window
 * wider than 1024 x 614 keeps the design height and widens the design width, while a taller one
 * keeps the width and raises the height. Screen::init replaces the current screen, so the checks
 * go through the pointer from the latest init.
 */
#include "common/Screen.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace {

TEST(ScreenTest, MetricsForCommonWindowSizes) {
    struct Case {
        float w, h;
        float designW, designH, fitX, fitY, margin, content, contentScale;
    };
    // The 4 : 3 row in numbers: 5 : 3 at a width of 1024 is 614.4 high, which leaves (768 - 614.4)
    // / 2 = 76.8 above and below.
    const Case cases[] = {
        {1024, 614, 1024, 614, 1, 1, 0, 614, 1},
        // 16 : 9, wider than 5 : 3: the height is the design height, no margin.
        {1920, 1080, 1920.f / (1080.f / 614.f), 614, (1920.f / (1080.f / 614.f)) / 1024.f, 1, 0, 614, 1},
        // 4 : 3, taller: the width is the design width, a margin above and below.
        {1024, 768, 1024, 768, 1, 768.f / 614.f, 76.8f, 614.4f, 614.4f / 614.f},
        // Twice the design size: same design resolution.
        {2048, 1228, 1024, 614, 1, 1, 0, 614, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        Screen* s = Screen::init(c.w, c.h);
        ASSERT_EQ(s, Screen::getCurrentScreen());
        EXPECT_EQ(s->getScreenWidth(), c.w);
        EXPECT_EQ(s->getScreenHeight(), c.h);
        EXPECT_FLOAT_EQ(s->getScaledDesignedWidth(), c.designW);
        EXPECT_FLOAT_EQ(s->getScaledDesignedHeight(), c.designH);
        EXPECT_FLOAT_EQ(s->getFitScreenScaleX(), c.fitX);
        EXPECT_FLOAT_EQ(s->getFitScreenScaleY(), c.fitY);
        EXPECT_NEAR(s->getMarginHeight(), c.margin, 1e-3);
        EXPECT_NEAR(s->getContentHeight(), c.content, 1e-3);
        EXPECT_NEAR(s->getContentHeightScale(), c.contentScale, 1e-6);
        EXPECT_FLOAT_EQ(s->getScaledX(100), 100 * c.fitX);
        EXPECT_FLOAT_EQ(s->getScaledY(100), 100 * c.fitY);
    }
}

TEST(ScreenTest, SixteenByNineValuesOfTheWorkedExample) {
    Screen* s = Screen::init(1920, 1080);
    EXPECT_NEAR(s->getScaledDesignedWidth(), 1091.56f, 0.01f);
    EXPECT_NEAR(s->getFitScreenScaleX(), 1.0660f, 1e-4f);
    EXPECT_EQ(s->getMarginHeight(), 0.f);
}

TEST(ScreenTest, MarginUsesFiveToThreeNotTheDesignRatio) {
    // 1024 x 615 is taller than the design ratio, so the width fits, but it
    // is still wider than 5 : 3 (614.4 high): no margin.
    Screen* s = Screen::init(1024, 614.3f);
    EXPECT_EQ(s->getMarginHeight(), 0.f);
    EXPECT_FLOAT_EQ(s->getContentHeight(), 614.3f);
    // Here the height exceeds 614.4 by 1.6, split into two margins of 0.8.
    s = Screen::init(1024, 616);
    EXPECT_NEAR(s->getMarginHeight(), 0.8f, 1e-4f);
}

TEST(ScreenTest, ReplacesTheCurrentScreen) {
    Screen* first = Screen::init(1024, 614);
    EXPECT_EQ(Screen::getCurrentScreen(), first);
    Screen* second = Screen::init(2048, 1536);
    // From here on first is not read again, so nothing relies on the replaced pointer.
    EXPECT_EQ(Screen::getCurrentScreen(), second);
    EXPECT_FLOAT_EQ(second->getScaledDesignedHeight(), 768);
}

TEST(ScreenTest, UnusableWindowSizeFallsBackToTheDesignSize) {
    eng::LogCapture logs;
    // Zero width, zero height and negative sizes. Only the first element names std::pair, which is
    // enough to deduce the type of the list.
    for (auto [w, h] : {std::pair{0.f, 614.f}, {1024.f, 0.f}, {-5.f, -5.f}}) {
        Screen* s = Screen::init(w, h);
        EXPECT_EQ(s->getScaledDesignedWidth(), 1024.f);
        EXPECT_EQ(s->getScaledDesignedHeight(), 614.f);
        EXPECT_EQ(s->getFitScreenScaleX(), 1.f);
    }
    EXPECT_TRUE(logs.contains("not usable"));
}

}  // namespace

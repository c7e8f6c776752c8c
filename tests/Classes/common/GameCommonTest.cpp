/*
 * Checks that battle depth and battle area follow the design size of the running app.
 */
#include "common/GameCommon.h"

#include <gtest/gtest.h>

#include "engine/testkit/HeadlessApp.h"

namespace {

TEST(GameCommonTest, DepthAndBattleAreaFollowTheWindow) {
    {
        eng::testkit::HeadlessApp app;  // 1024 x 614
        // 614 + 10 - 100 = 524.
        EXPECT_EQ(GameCommon::getBattleZOrder(100.f), 524);
        // 624 - 100.7 = 523.3, cut to 523.
        EXPECT_EQ(GameCommon::getBattleZOrder(100.7f), 523);  // truncated
        EXPECT_LT(GameCommon::getBattleZOrder(300.f), GameCommon::getBattleZOrder(120.f));  // lower in front
        EXPECT_EQ(GameCommon::getBattleArea(), eng::Rect(166, 106, 1024 - 166, 400));
    }
    {
        // The second size is the one that counts: the width is 1200 - 166 = 1034.
        eng::testkit::HeadlessApp app(eng::Size(1920, 1080), eng::Size(1200, 614));
        EXPECT_EQ(GameCommon::getBattleArea(), eng::Rect(166, 106, 1200 - 166, 400));
        EXPECT_EQ(GameCommon::getBattleZOrder(0.f), 624);
    }
}

}  // namespace

/*
 * Drives a SpeedManager with hand-fed update steps and pins down how its rate forms: a base that
 * add multiplies, times the rates of the items still running. update spends each item's time,
 * moves a recovering item toward 1 and drops items that reach 0. Each test builds its own manager,
 * so no state passes between them.
 */
#include "common/SpeedManager.h"

#include <gtest/gtest.h>

namespace {

TEST(SpeedManagerTest, NoItemsAnswersTheBase) {
    SpeedManager s;
    EXPECT_FLOAT_EQ(s.getRate(), 1.f);
    EXPECT_FLOAT_EQ(s.add(1.5f), 1.5f);
    EXPECT_FLOAT_EQ(s.add(2.f), 3.f);
    EXPECT_FLOAT_EQ(s.getRate(), 3.f);
}

TEST(SpeedManagerTest, ItemsMultiplyUntilTheirTimeRunsOut) {
    SpeedManager s;
    s.addItem(0.5f, 1.f, SpeedManager::SPEED_CONSTANT);
    s.addItem(0.5f, 2.f, SpeedManager::SPEED_CONSTANT);
    EXPECT_FLOAT_EQ(s.getRate(), 0.25f);
    s.update(0.5f);
    EXPECT_FLOAT_EQ(s.getRate(), 0.25f);  // a constant item keeps its rate
    s.update(0.5f);                         // the first reaches 0 and goes in this update
    EXPECT_FLOAT_EQ(s.getRate(), 0.5f);
    ASSERT_EQ(s.getItems().size(), 1u);
    EXPECT_FLOAT_EQ(s.getItems()[0].time, 1.f);
    s.update(1.5f);  // overshoot: gone as well
    EXPECT_FLOAT_EQ(s.getRate(), 1.f);
    EXPECT_TRUE(s.getItems().empty());
}

TEST(SpeedManagerTest, RecoveringItemClimbsBackToFullSpeed) {
    SpeedManager s;
    s.addItem(0.f, 0.3f, SpeedManager::SPEED_RECOVER);  // a monster resuming after a pause
    EXPECT_FLOAT_EQ(s.getRate(), 0.f);
    // A recovering item closes its gap to 1 evenly over the time left: 0 + 0.1 x (1 - 0) / 0.3 =
    // 1/3.
    s.update(0.1f);
    EXPECT_NEAR(s.getRate(), 1.f / 3.f, 1e-5f);
    s.update(0.1f);
    EXPECT_NEAR(s.getRate(), 2.f / 3.f, 1e-5f);
    // Slightly more than the 0.1 left, so float rounding cannot leave the item a sliver of time.
    s.update(0.11f);
    EXPECT_FLOAT_EQ(s.getRate(), 1.f);
    EXPECT_TRUE(s.getItems().empty());
}

TEST(SpeedManagerTest, RemovalKeepsTheOrderOfTheRest) {
    SpeedManager s;
    s.addItem(0.9f, 5.f, SpeedManager::SPEED_CONSTANT);
    s.addItem(0.8f, 0.1f, SpeedManager::SPEED_CONSTANT);
    s.addItem(0.7f, 5.f, SpeedManager::SPEED_RECOVER);
    s.addItem(0.6f, 0.1f, SpeedManager::SPEED_CONSTANT);
    // Ends the second and fourth items in one update; the survivors must close up in the order
    // they were added.
    s.update(0.1f);
    ASSERT_EQ(s.getItems().size(), 2u);
    EXPECT_FLOAT_EQ(s.getItems()[0].rate, 0.9f);
    EXPECT_NEAR(s.getItems()[1].rate, 0.7f + 0.1f * (0.3f / 5.f), 1e-6f);
}

TEST(SpeedManagerTest, ClearKeepsTheBaseAndZeroDurationEndsAtOnce) {
    SpeedManager s;
    s.add(2.f);
    s.addItem(0.5f, 1.f, SpeedManager::SPEED_CONSTANT);
    s.clear();
    EXPECT_FLOAT_EQ(s.getRate(), 2.f);

    s.addItem(0.f, 0.f, SpeedManager::SPEED_RECOVER);
    EXPECT_FLOAT_EQ(s.getRate(), 0.f);
    s.update(0.f);
    EXPECT_FLOAT_EQ(s.getRate(), 2.f);
}

}  // namespace

// The bow: its cool-down from agility, its cadence under a held touch, the
// spread of a volley, the nocked arrow, and the record of its shots.
#include <gtest/gtest.h>

#include <filesystem>

#include "Model/EquipAttribute.h"
#include "support/WeaponFixture.h"
#include "sprite/bullet/Arrow.h"

namespace weapon_test {
namespace {

// The result is in milliseconds: one million divided by the agility after its bonus, where the
// bonus counts in thousandths. Agility 1000 with 250 becomes 1250, which gives 800 ms; 500 with
// -500 becomes 250, which gives 4000 ms. Fractions are cut off, so agility 3 gives 333333. In the
// last row two negative factors would multiply to a positive 800, yet the fallback is still
// expected, so a check on the product alone would not be enough.
TEST(BowCoolDownTest, FromAgilityAndItsBonus) {
    const struct {
        int agility, speedRate, coolDown;
        bool logged;
    } cases[] = {
        {800, 0, 1250, false},
        {1000, 250, 800, false},
        {500, -500, 4000, false},
        {3, 0, 333333, false},
        // A damaged table or record: no rate to divide by.
        {0, 0, Bow::FALLBACK_COOL_DOWN_MS, true},
        {-40, 0, Bow::FALLBACK_COOL_DOWN_MS, true},
        {800, -1000, Bow::FALLBACK_COOL_DOWN_MS, true},
        {-800, -2000, Bow::FALLBACK_COOL_DOWN_MS, true},
    };
    for (const auto& c : cases) {
        EquipAttribute attribute;
        attribute.agility = c.agility;
        attribute.speed_rate = c.speedRate;
        // A new capture for each row, so that a message logged by an earlier row cannot satisfy
        // this one.
        eng::LogCapture log;
        EXPECT_EQ(Bow::calcCoolDown(attribute), c.coolDown) << c.agility << " " << c.speedRate;
        EXPECT_EQ(log.contains("no shooting rate"), c.logged) << c.agility << " " << c.speedRate;
    }
}

class BowTest : public WeaponTest {
protected:
    // Agility 800 without bonus: 1250 ms between shots.
    Bow* placeSteadyBow(int multiple = 1) {
        // This is the same attribute object the bow hands out from getAttribute(). It is filled in
        // before placeBow() because the tests expect the cool-down to be there as soon as the bow
        // is placed.
        EquipAttribute* attribute = bowAttribute();
        attribute->agility = 800;
        attribute->speed_rate = 0;
        attribute->multiple = multiple;
        return placeBow();
    }
    // Returns a reference to the live record, so a repeated call sees the shots added since; a
    // count that must stay fixed has to be copied out first.
    const std::vector<BattleRecordModel::Shot>& shots() { return battle()->getBattleRecordModel()->getShootArrowRecord(); }
};

TEST_F(BowTest, CreateNeedsAnEquippedBow) {
    EXPECT_EQ(Bow::createBow(0, false), nullptr);
    // Not equipped: no battle attribute.
    EXPECT_EQ(Bow::createBow(12, false), nullptr);
    Bow* bow = placeBow();
    ASSERT_NE(bow, nullptr);
    EXPECT_EQ(bow->getBowID(), BOW_ID);
    EXPECT_EQ(bow->getAttribute(), bowAttribute());
    EXPECT_FLOAT_EQ(bow->getShootSpeed(), 1300.f);
    EXPECT_FLOAT_EQ(bow->getScale(), Bow::BOW_SCALE);
    // 60 - half the picture's width, at the lane of the wall's middle.
    EXPECT_EQ(bow->getHomePosition(), PointF(40.f, 305.f));
    EXPECT_EQ(bow->getPosition(), PointF(40.f, 305.f));
}

TEST_F(BowTest, DamagedAgilityGivesTheFallbackCoolDown) {
    bowAttribute()->agility = 0;
    eng::LogCapture log;
    Bow* bow = placeBow();
    ASSERT_NE(bow, nullptr);
    EXPECT_EQ(bow->getCoolDown(), Bow::FALLBACK_COOL_DOWN_MS);
    EXPECT_TRUE(log.contains("no shooting rate"));
    // It still shoots, at that pace.
    app.touchDown(0, eng::Vec2(900.f, 305.f));
    // The first shot waits out a whole cool-down as well, so two shots in 2.5 s means that both
    // waits fit and a third does not.
    app.stepSeconds(2.5f);
    app.touchUp(0, eng::Vec2(900.f, 305.f));
    EXPECT_EQ(shots().size(), 2u);
}

TEST_F(BowTest, HeldTouchFiresAtTheCadenceOfAgility) {
    Bow* bow = placeSteadyBow();
    ASSERT_NE(bow, nullptr);
    EXPECT_EQ(bow->getCoolDown(), 1250);
    // Cooling down from the battle's start: the touch turns the bow only.
    app.touchDown(0, eng::Vec2(900.f, 405.f));
    app.stepSeconds(0.5f);
    EXPECT_TRUE(shots().empty());
    EXPECT_FALSE(bow->isTurning());
    EXPECT_NEAR(bow->getRotation(), -6.64f, 0.05f);  // atan(100 / 860), clockwise
    // The first frame after the cool-down fires while the touch holds.
    ASSERT_TRUE(stepUntil([&] { return !shots().empty(); }, 1.f));
    EXPECT_NEAR(field->getGameTime(), 1.25f, 1.f / 60.f + 1e-4f);
    // Four more gaps of 1.25 s take 5 s. Each shot can come up to one frame late, about 17 ms,
    // which adds up to 5.07 s at worst, so 5.1 s holds exactly four further shots and the total is
    // five.
    app.stepSeconds(5.1f);
    ASSERT_EQ(shots().size(), 5u);
    for (size_t i = 1; i < shots().size(); ++i) {
        const int gap = shots()[i].time - shots()[i - 1].time;
        EXPECT_GE(gap, 1250);
        EXPECT_LE(gap, 1250 + 17);
        // Comparing old shots with the present rotation works because the touch has not moved
        // since the first one.
        EXPECT_NEAR(shots()[i].angle, bow->getRotation(), 1e-3f);
    }
    // Let go and touch again at once: the bow turns but waits out the cool-down.
    app.touchUp(0, eng::Vec2(900.f, 405.f));
    const size_t before = shots().size();
    // Taken before the second touch, so that the wait below is measured from the last shot and not
    // from the moment of touching.
    const float last = bow->getLastShotTime();
    app.touchDown(0, eng::Vec2(900.f, 205.f));
    app.stepSeconds(0.2f);
    EXPECT_NEAR(bow->getRotation(), 6.64f, 0.05f);
    ASSERT_TRUE(stepUntil([&] { return shots().size() > before; }, 2.f));
    EXPECT_GE(field->getGameTime() - last, 1.25f - 1e-4f);
}

TEST_F(BowTest, NockedArrowWaitsForTheCoolDownAndAnOpenHand) {
    Bow* bow = placeSteadyBow();
    ASSERT_NE(bow, nullptr);
    ASSERT_NE(bow->getDisplayArrow(), nullptr);
    // Just past the 1250 ms cool-down with no finger down, so both conditions for showing the
    // arrow are met.
    app.stepSeconds(1.3f);
    EXPECT_TRUE(bow->getDisplayArrow()->isVisible());
    app.touchDown(0, eng::Vec2(900.f, 305.f));
    // A few frames for the touch to be handled and the shot to go; the cool-down is already over,
    // so nothing else delays it.
    app.step(4);
    ASSERT_EQ(shots().size(), 1u);
    EXPECT_FALSE(bow->getDisplayArrow()->isVisible());
    app.touchUp(0, eng::Vec2(900.f, 305.f));
    // Released but still cooling down.
    app.stepSeconds(1.f);
    EXPECT_FALSE(bow->getDisplayArrow()->isVisible());
    // With the second before it, this makes at least 1.3 s since the shot, past the 1250 ms, and
    // the hand is open.
    app.stepSeconds(0.3f);
    EXPECT_TRUE(bow->getDisplayArrow()->isVisible());
}

TEST_F(BowTest, VolleySpreadByMultiple) {
    const struct {
        int multiple;
        std::vector<float> spread;
    } cases[] = {
        {1, {0.f}},
        {2, {-1.5f, 1.5f}},
        {3, {-3.f, 0.f, 3.f}},
        {4, {-4.5f, -1.5f, 1.5f, 4.5f}},
        {5, {-6.f, -3.f, 0.f, 3.f, 6.f}},
        {0, {}},
        {6, {}},
    };
    Bow* bow = placeSteadyBow();
    ASSERT_NE(bow, nullptr);
    size_t recorded = 0;
    for (const auto& c : cases) {
        // Changed on the shared attribute after the bow was made: the number of arrows is read
        // when shooting, not stored at creation.
        bowAttribute()->multiple = c.multiple;
        app.stepSeconds(1.3f);
        bow->setRotation(-10.f);
        bow->shootTask();
        std::vector<Arrow*> arrows = bow->getArrows();
        ASSERT_EQ(arrows.size(), c.spread.size()) << c.multiple;
        for (size_t i = 0; i < arrows.size(); ++i) {
            EXPECT_FLOAT_EQ(arrows[i]->getRotation(), -10.f + c.spread[i]) << c.multiple;
            EXPECT_EQ(arrows[i]->getParent(), bow->getParent());
            EXPECT_EQ(arrows[i]->getLocalZOrder(), bow->getLocalZOrder() - 1);
            EXPECT_EQ(arrows[i]->getArrowStatus(), ARROW_FLYING);
            EXPECT_EQ(arrows[i]->getEquipAttribute(), bowAttribute());
            EXPECT_TRUE(arrows[i]->isPhysicalAttack());
        }
        for (Arrow* arrow : arrows) arrow->release();
        // Every volley is recorded with its centre, arrows or not.
        ASSERT_EQ(shots().size(), ++recorded);
        EXPECT_FLOAT_EQ(shots().back().angle, -10.f);
        // Empties the bow's list, so that the next row finds nothing but its own volley in it.
        bow->removeArrows(bow->getArrows());
        EXPECT_EQ(bow->getArrowCount(), 0u);
    }
}

TEST_F(BowTest, VirtualBowFiresOnEveryCallAndRecordsNothing) {
    // The opponent's record: this player's own versus battle, saved and read back.
    battle()->initBattleInfo(101, 1, 1);
    ASSERT_TRUE(battle()->init());
    ASSERT_TRUE(battle()->save());
    // The battle just saved stands in for the opponent's by being copied to where downloads are
    // read. copy_file without options throws if the target already exists, so the download path
    // must be empty beforehand.
    std::filesystem::copy_file(BattleService::getInstance()->getUploadPath(),
                               BattleService::getInstance()->getDownloadPath());
    ASSERT_TRUE(battle()->parse(true));
    EquipAttribute* remote = battle()->getEquipAttr(BOW_ID, true);
    ASSERT_NE(remote, nullptr);
    // One arrow per volley, so that three calls must give exactly three arrows.
    remote->multiple = 1;
    Bow* bow = Bow::createBow(BOW_ID, true);
    ASSERT_NE(bow, nullptr);
    field->setBow(bow);
    EXPECT_EQ(bow->getAttribute(), remote);
    // No frame passes between the calls, so a cool-down, if it were applied here, would hold back
    // the second and third.
    for (int i = 0; i < 3; ++i) bow->shootTask();
    EXPECT_EQ(bow->getArrowCount(), 3u);
    EXPECT_TRUE(shots().empty());
    EXPECT_TRUE(battle()->getBattleVirtualModel()->getShootArrowRecord().empty());
}

TEST_F(BowTest, BrightenFlashFadesInAFifthOfASecond) {
    Bow* bow = placeSteadyBow();
    ASSERT_NE(bow, nullptr);
    bow->startBrightenEffect();
    EXPECT_FLOAT_EQ(bow->getBrightenValue(), 5.f);
    // The flash must still be running after 5 steps and be over after 11, with the value back at
    // exactly 1.
    app.step(5);
    EXPECT_TRUE(bow->isBrightening());
    app.step(6);
    EXPECT_FALSE(bow->isBrightening());
    EXPECT_FLOAT_EQ(bow->getBrightenValue(), 1.f);
}

}  // namespace
}  // namespace weapon_test

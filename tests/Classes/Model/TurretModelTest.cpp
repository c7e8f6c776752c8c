/*
 * Checks that TurretModel::setTurretId finds the turret's document and fills the model id and
 * bullet attributes from the tables, and what remains when the parameter row, the document or the
 * opponent's record is missing.
 */
#include "Model/TurretModel.h"

#include <gtest/gtest.h>

#include "support/BattleFixture.h"

namespace {

using battle_test::json;

class TurretModelTest : public battle_test::BattleTest {};

TEST_F(TurretModelTest, BulletsByKind) {
    const struct {
        int id;
        TurretBulletAttr expected;
    } cases[] = {
        // bounce count, bounce range, splash, targets, debuff ms, damage rate
        {21, {3, 400, 0, 1, 0, 800}},
        {22, {0, 0, 0, 1, 1500, 1000}},
        {23, {0, 0, 0, 4, 0, 600}},
        {24, {0, 0, 120, 1, 0, 900}},
        {25, {0, 0, 0, 1, 0, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("turret " + std::to_string(c.id));
        TurretModel turret;
        // The second argument chooses the side: false for the player's own turret, true for the
        // opponent's.
        turret.setTurretId(c.id, false);
        ASSERT_NE(turret.getTurretDoc(), nullptr);
        // Turret 21, for example, has model id 2101.
        EXPECT_EQ(turret.getModelId(), c.id * 100 + 1);
        const TurretBulletAttr& b = *turret.getBulletAttr();
        EXPECT_EQ(b.bounceCount, c.expected.bounceCount);
        EXPECT_EQ(b.bounceRange, c.expected.bounceRange);
        EXPECT_EQ(b.splashRadius, c.expected.splashRadius);
        EXPECT_EQ(b.targetsPerVolley, c.expected.targetsPerVolley);
        EXPECT_EQ(b.debuffDuration, c.expected.debuffDuration);
        EXPECT_EQ(b.damageRate, c.expected.damageRate);
    }
    // A form without a parameter row keeps the defaults.
    json t = battle_test::tables();
    t["tower_param"] = json::array();
    config_test::loadFresh(t);
    TurretModel plain;
    plain.setTurretId(21, false);
    // The document is still found, so the defaults are one target and a rate of 1000, not zeros.
    EXPECT_EQ(plain.getBulletAttr()->targetsPerVolley, 1);
    EXPECT_EQ(plain.getBulletAttr()->damageRate, 1000);
    EXPECT_EQ(plain.getBulletAttr()->bounceRange, 0);
    // No document: nothing set.
    TurretModel none;
    none.setTurretId(29, false);
    EXPECT_EQ(none.getTurretDoc(), nullptr);
    EXPECT_FALSE(none.initBulletAttr(29));
    // Without a document not even the defaults are filled in: the rate stays 0, and initBulletAttr
    // reports this by returning false.
    EXPECT_EQ(none.getBulletAttr()->damageRate, 0);
    // The opponent's turret without a record.
    TurretModel remote;
    remote.setTurretId(21, true);
    // Turret 21 was found on the player's side above, so the two sides are looked up separately.
    EXPECT_EQ(remote.getTurretDoc(), nullptr);
}

}  // namespace

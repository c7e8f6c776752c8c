// The scripted player on the headless field: through injected touches alone
// it aims at the nearest monster, holds and lets go on its rhythm, and the
// bow's arrows clear the wave before it reaches the wall.
#include <gtest/gtest.h>

#include "Model/EquipAttribute.h"
#include "support/ScriptedPlayer.h"
#include "support/WeaponFixture.h"

namespace weapon_test {
namespace {

class ScriptedPlayerTest : public WeaponTest {};

TEST_F(ScriptedPlayerTest, ClearsAWaveThroughTouchesOnly) {
    Bow* bow = placeBow();
    ASSERT_NE(bow, nullptr);
    for (PointF at : {PointF(700.f, 150.f), PointF(850.f, 330.f), PointF(1000.f, 420.f), PointF(1100.f, 250.f)})
        ASSERT_NE(spawn(9011, at), nullptr);
    ScriptedPlayer player(app, bow, [this] { return field->monsters(); });
    const bool cleared = player.playUntil([&] { return field->monsters().empty(); }, 30.f);
    EXPECT_TRUE(cleared);
    EXPECT_EQ(field->dead.size(), 4u);
    EXPECT_TRUE(wall.blows.empty());
    EXPECT_GE(player.presses(), 1);
    EXPECT_EQ(player.presses(), player.releases());
    EXPECT_FALSE(bow->isShooting());
    const auto& shots = battle()->getBattleRecordModel()->getShootArrowRecord();
    ASSERT_FALSE(shots.empty());
    // Never faster than the bow's cadence.
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_GE(shots[i].time - shots[i - 1].time, bow->getCoolDown());
}

}  // namespace
}  // namespace weapon_test

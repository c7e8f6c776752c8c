// A boss or special monster taken back from the pool starts a clean life:
// the pictures its death cleared are on it again, its speed is its kind's,
// and nothing of the last life's skill is left.
#include <gtest/gtest.h>

#include "sprite/monster/particular/Beamon.h"
#include "sprite/monster/particular/FieryDragon.h"
#include "sprite/monster/particular/FieryDragonSprite.h"
#include "sprite/monster/particular/NightGhost.h"
#include "support/BossFixture.h"

using namespace boss_test;

namespace {

class BossPoolTest : public BossFieldTest {
protected:
    // Kills the monster and answers the next one of its kind, from the pool.
    Monster* reborn(Monster* m, int kind) {
        m->die();
        EXPECT_TRUE(stepUntil([&] { return m->getParent() == nullptr; }, 5.f));
        Monster* next = enter(kind, GRADE_30);
        EXPECT_EQ(next, m);
        return next;
    }
};

TEST_F(BossPoolTest, APooledBossStartsACleanLife) {
    auto* d = enter<FieryDragon>(DRAGON, GRADE_30);
    app.stepSeconds(3.f);  // hovers at a random speed
    ASSERT_NE(d->getMove(), 100);
    auto* d2 = dynamic_cast<FieryDragon*>(reborn(d, DRAGON));
    ASSERT_NE(d2, nullptr);
    EXPECT_EQ(d2->getMove(), 100);
    auto* sprite = dynamic_cast<FieryDragonSprite*>(d2->getSprite());
    EXPECT_EQ(sprite->getEnergyBall()->getParent(), sprite);
    EXPECT_EQ(sprite->getEnergyBall()->getOpacity(), 0);
    EXPECT_EQ(d2->getActionMode(), FieryDragon::ACTION_CHOOSING);

    auto* g = enter<NightGhost>(GHOST, GRADE_30);
    app.stepSeconds(3.f);
    auto* g2 = dynamic_cast<NightGhost*>(reborn(g, GHOST));
    ASSERT_NE(g2, nullptr);
    EXPECT_EQ(g2->getMove(), 100);
    EXPECT_EQ(g2->getChargeBall()->getParent(), g2->getSprite());
    EXPECT_FALSE(g2->isFadedOut());
    EXPECT_TRUE(g2->getCanHit());

    auto* b = enter<Beamon>(BEAMON, GRADE_30);
    b->beHit(80, false);
    ASSERT_TRUE(b->isLeaping());
    auto* b2 = dynamic_cast<Beamon*>(reborn(b, BEAMON));
    ASSERT_NE(b2, nullptr);
    EXPECT_FALSE(b2->isLeaping());
    EXPECT_EQ(b2->getNextThreshold(), 70);
    EXPECT_EQ(b2->getHp(), 100);
}

}  // namespace

// A boss or special monster of the opponent's replayed scene draws only
// from the opponent's streams: the player's streams stay where they were,
// so the player's own battle plays out the same beside the replay.
#include <gtest/gtest.h>

#include "support/BossFixture.h"

using namespace boss_test;

namespace {

class BossStreamsTest : public BossFieldTest {
protected:
    static std::vector<int> peekRemoteStreams() {
        std::vector<int> out;
        for (const Random* r : {&RandomManager::_remoteBattleRandom, &RandomManager::_remoteMonsterLocationRandom,
                                &RandomManager::_remoteBossLocationRandom, &RandomManager::_remoteBossActionRandom}) {
            Random copy = *r;
            out.push_back(copy.nextInt(1 << 30));
        }
        return out;
    }
};

TEST_F(BossStreamsTest, AVirtualOneNeverMovesThePlayersStreams) {
    for (int kind : {BARBARIAN, BEAMON, DRAGON, GHOST, CHOMPER, FROG}) {
        SCOPED_TRACE(kind);
        const std::vector<int> player = peekPlayerStreams();
        const std::vector<int> remote = peekRemoteStreams();
        Monster* m = spawn(kind, PointF(600.f, 200.f), 1000, 10);
        ASSERT_NE(m, nullptr);
        m->setVirtual(true);
        m->setBossParam(GRADE_30);
        EquipAttribute e = bow(20);
        SkillAttribute breaking = skill(5, true);
        for (int second = 0; second < 15; ++second) {
            app.stepSeconds(1.f);
            m->beHitByEquip(&e, 1.f);
            if (second % 4 == 1) m->beHitBySkill(&breaking, 0.f);
            if (second == 2) m->beHit(700, false);  // a beamon's charge
        }
        EXPECT_EQ(peekPlayerStreams(), player);
        if (kind != FROG) {
            EXPECT_NE(peekRemoteStreams(), remote);
        }
        m->die();
        app.stepSeconds(3.f);
    }
}

}  // namespace

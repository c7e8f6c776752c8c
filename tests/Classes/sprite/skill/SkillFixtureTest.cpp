// The skill fixture's field: the stage's waves are stopped, placed monsters
// stand still where they were put and take a skill's hits.
#include "support/SkillFixture.h"

namespace skill_test {
namespace {

TEST_F(SkillTest, PlacedMonstersStandStillAndAreTheOnlyOnes) {
    Monster* m = spawn(PointF(600.f, 300.f));
    ASSERT_NE(m, nullptr);
    run(3.f);
    EXPECT_EQ(scene->getMonsterCtrl()->getMonsters().size(), 1u);
    EXPECT_EQ(m->getPosition(), eng::Vec2(600.f, 300.f));
    Skill* skill = makeSkill(122, 1);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->getLevel(), 1);
    const int hp = m->getHp();
    m->beHitBySkill(skill->getAttribute(), 0.f);
    app.step(2);
    EXPECT_LT(m->getHp(), hp);
}

}  // namespace
}  // namespace skill_test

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

namespace skill_test {
namespace {

// A skill made at a stage is at that stage, with the numbers of that stage's
// row of the skill table.
TEST_F(SkillTest, MadeSkillsTakeTheirStageAndItsRow) {
    for (const int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        Skill* skill = makeSkill(141, level);
        ASSERT_NE(skill, nullptr);
        EXPECT_EQ(skill->getLevel(), level);
        EXPECT_EQ(skill->getInfo()->evo_id, 1410 + level);
        std::unique_ptr<SkillAttribute> row = SkillController::getInstance()->getAttribute(1410 + level, 1);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(skill->getAttribute()->value, row->value);
    }
}

}  // namespace
}  // namespace skill_test

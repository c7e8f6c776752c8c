// The factory's kinds: each active skill id makes its own kind, aiming with
// its shape at each evolution stage; a stage outside 1..3 (a recorded
// opponent can carry any number) is read as the nearest one.
#include <typeinfo>

#include "sprite/skill/AcidRain.h"
#include "sprite/skill/FireArrowRain.h"
#include "sprite/skill/FirePikeSkill.h"
#include "sprite/skill/IceBombArrow.h"
#include "sprite/skill/Lightening.h"
#include "sprite/skill/SeaOfFire.h"
#include "sprite/skill/StoneFall.h"
#include "sprite/skill/StonePicks.h"
#include "sprite/skill/StoneWallSkill.h"
#include "sprite/skill/ThrowHugeIces.h"
#include "sprite/skill/TornadoSkill.h"
#include "sprite/skill/WindBladeSkill.h"
#include "support/SkillFixture.h"

namespace skill_test {
namespace {

TEST_F(SkillTest, EachActiveSkillIsItsKindAimingWithItsShapeAtEachStage) {
    constexpr int C = Skill::CAST_CIRCLE, F = Skill::CAST_FAN, R = Skill::CAST_RECT, A = Skill::CAST_ARROW,
                  W = Skill::CAST_ROW, L = Skill::CAST_WALL;
    const struct {
        int id;
        const std::type_info& kind;
        int byStage[3];
    } kinds[] = {
        {111, typeid(WindBladeSkill), {A, F, F}}, {112, typeid(TornadoSkill), {W, W, R}},
        {113, typeid(Lightening), {C, R, R}},     {121, typeid(StoneWallSkill), {L, L, L}},
        {122, typeid(StonePicks), {C, C, C}},     {123, typeid(StoneFall), {C, R, R}},
        {131, typeid(IceBombArrow), {C, C, C}},   {132, typeid(AcidRain), {R, R, R}},
        {133, typeid(ThrowHugeIces), {C, W, R}},  {141, typeid(FirePikeSkill), {A, A, A}},
        {142, typeid(FireArrowRain), {C, C, C}},  {143, typeid(SeaOfFire), {R, R, R}},
    };
    for (const auto& k : kinds) {
        for (const int stage : {1, 2, 3, 0, 7}) {
            Skill* skill = makeSkill(k.id, stage);
            ASSERT_NE(skill, nullptr) << k.id << " stage " << stage;
            EXPECT_EQ(typeid(*skill), k.kind) << k.id;
            EXPECT_EQ(skill->getCastType(), k.byStage[std::clamp(stage, 1, 3) - 1]) << k.id << " stage " << stage;
        }
    }
    // Ids next to the active ones make nothing.
    for (const int id : {110, 114, 124, 144, 151, 211, 0, -111})
        EXPECT_EQ(SkillFactory::createSkill(id, false), nullptr) << id;
}

}  // namespace
}  // namespace skill_test

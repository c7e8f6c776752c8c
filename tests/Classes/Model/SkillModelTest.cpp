/*
 * Checks two steps that turn skill numbers into battle effects. SkillModel::initDebuff fills the
 * lasting-effect fields of a SkillAttribute by skill id, and PassiveSkillModel::process applies a
 * passive either to other skills held by BattleModel or to the piece given to setEquipAttribute. A
 * test adds its skills with addSkill, sets the piece and then calls process with the passive's id.
 * The models are singletons that keep their state between tests, so the fixture empties
 * BattleModel and drops the piece before and after each test.
 */
#include "Model/SkillModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/controllers/EquipFixture.h"
#include "Model/BattleModel.h"
#include "Model/EquipAttribute.h"
#include "Model/PassiveSkillModel.h"
#include "controllers/SkillAttribute.h"
#include "controllers/SkillController.h"
#include "engine/base/Log.h"

using equip_test::json;

namespace {

// Compares field by field, with exact floats, which suits a copy that should not have changed. A
// field added to SkillAttribute goes unnoticed until it is compared here too.
bool sameAttribute(const SkillAttribute& a, const SkillAttribute& b) {
    return a.element == b.element && a.value == b.value && a.damageRate == b.damageRate && a.cdWhole == b.cdWhole &&
           a.cd == b.cd && a.cost == b.cost && a.breakFlag == b.breakFlag && a.hasDebuff == b.hasDebuff &&
           a.debuffType == b.debuffType && a.duration == b.duration && a.damageFreq == b.damageFreq &&
           a.damage == b.damage;
}

class SkillModelTest : public equip_test::EquipTest {
protected:
    void SetUp() override {
        EquipTest::SetUp();
        BattleModel::getInstance()->clear();
        passives()->setEquipAttribute(nullptr);
    }
    void TearDown() override {
        // Test bodies hand over the address of a local EquipAttribute, which is gone by now.
        // Dropping the pointer keeps a later process from reaching it.
        passives()->setEquipAttribute(nullptr);
        BattleModel::getInstance()->clear();
        EquipTest::TearDown();
    }
    static PassiveSkillModel* passives() { return PassiveSkillModel::getInstance(); }

    // A skill of the battle with that value, its debuff set up as the battle would.
    SkillAttribute* addSkill(int id, int value) {
        SkillAttribute made;
        made.value = value;
        SkillAttribute* attr = BattleModel::getInstance()->setSkillAttrForTests(id, made);
        // The debuff goes on the entry BattleModel returned, not on the local, because the tests
        // watch that entry change. Tests use these pointers after adding further skills, so
        // entries must not move when others are added.
        SkillModel::getInstance()->initDebuff(id, attr);
        return attr;
    }
};

TEST_F(SkillModelTest, LastingEffectsBySkill) {
    const struct {
        int id, evo;
        // The expected debuffType: 4 for 113, 5 for 122 and 123, 3 for 131 and 133, 2 for 142 and
        // 143. Of these, only the last two carry damage.
        int type;
        float duration, freq;
        int damage;
    } cases[] = {
        {113, 3, 4, 6.0f, 1.0f, 0}, {113, 1, 4, 4.0f, 1.0f, 0}, {122, 2, 5, 3.0f, 1.0f, 0},
        {123, 2, 5, 4.0f, 1.0f, 0}, {131, 1, 3, 2.0f, 1.0f, 0}, {133, 3, 3, 5.0f, 1.0f, 0},
        // value 1000: 1000 x 0.05 x 0.3f and 1000 x 0.2 x 0.4f, with the float constants widened.
        {142, 1, 2, 3.0f, 0.3f, 15}, {143, 3, 2, 4.0f, 0.4f, 80},
    };
    json t = equip_test::tables();
    // The rows have to be in the tables before loadFresh, and the document is started anew
    // afterwards, on the extended tables.
    for (int id : {122, 123, 131, 133, 142, 143}) t["skill_show"].push_back({{"skill_id", id}});
    config_test::loadFresh(t);
    doc()->initNewDoc();
    for (const auto& c : cases) {
        SCOPED_TRACE("skill " + std::to_string(c.id) + " evolution " + std::to_string(c.evo));
        // The second argument is id x 10 + evolution, so 113 at evolution 3 gives 1133. initDebuff
        // receives just the id and the attribute, so the evolution must be stored beforehand; for
        // 113 it moves the duration from 4 to 6.
        setSkill(c.id, c.id * 10 + c.evo, c.evo, 1);
        SkillAttribute attr;
        attr.value = 1000;
        SkillModel::getInstance()->initDebuff(c.id, &attr);
        EXPECT_TRUE(attr.hasDebuff);
        EXPECT_EQ(attr.debuffType, c.type);
        EXPECT_EQ(attr.duration, c.duration);
        EXPECT_EQ(attr.damageFreq, c.freq);
        EXPECT_EQ(attr.damage, c.damage);
        // The value is only an input to the damage and must come out unchanged.
        EXPECT_EQ(attr.value, 1000);
    }
    // The burn's integer part: 1 x 0.05 x 0.3 is 0.015; 999 for 143 is 79.92.
    SkillAttribute small;
    // The product is cut, not rounded: 79.92 becomes 79, where rounding would give 80, the same as
    // for a value of 1000.
    small.value = 999;
    SkillModel::getInstance()->initDebuff(143, &small);
    EXPECT_EQ(small.damage, 79);
}

TEST_F(SkillModelTest, OtherSkillsAreLeftAlone) {
    setSkill(111, 1111, 1, 3);
    for (int id : {111, 112, 116, 141, 241, 404}) {
        // The attribute is made from 111 whichever id is tried, since initDebuff goes by the id it
        // is passed. A copy is altered, so *made stays as the reference.
        const auto made = SkillController::getInstance()->getAttribute(111);
        SkillAttribute attr = *made;
        SkillModel::getInstance()->initDebuff(id, &attr);
        EXPECT_TRUE(sameAttribute(attr, *made)) << id;
    }
    SkillModel::getInstance()->initDebuff(113, nullptr);  // nothing to set: no crash
}

TEST_F(SkillModelTest, DebuffPassivesLengthenOrStrengthenEveryMatchingSkill) {
    setSkill(113, 1133, 3, 1);
    SkillAttribute* paralysis = addSkill(113, 300);
    // The value counts in thousandths on top of the whole: 500 makes 6 x (1 + 500 / 1000) = 9.
    SkillAttribute* passive = addSkill(116, 500);
    ASSERT_EQ(paralysis->duration, 6.0f);
    EquipAttribute turret;
    // process wants a piece even for passives that work on skills. This turret must stay
    // untouched, which the last check of the test confirms.
    passives()->setEquipAttribute(&turret);
    passives()->process(116);
    EXPECT_EQ(paralysis->duration, 9.0f);
    EXPECT_FALSE(passive->hasDebuff);
    // A second piece with the same passive compounds.
    passives()->process(116);
    // The second pass works on the already lengthened 9, giving 9 x 1.5 = 13.5; adding half of the
    // original 6 again would give 12.
    EXPECT_EQ(paralysis->duration, 13.5f);

    // Stun and freeze lengthen only their own kind.
    SkillAttribute* stun = addSkill(122, 0);
    SkillAttribute* freeze = addSkill(131, 0);
    addSkill(126, 1000);
    addSkill(136, 250);
    // No evolution is set for these two skills here, so the results are compared with the
    // durations they start from: value 1000 doubles one, 250 adds a quarter to the other.
    const float stunBefore = stun->duration, freezeBefore = freeze->duration;
    passives()->process(126);
    EXPECT_EQ(stun->duration, stunBefore * 2);
    EXPECT_EQ(freeze->duration, freezeBefore);
    EXPECT_EQ(paralysis->duration, 13.5f);
    passives()->process(136);
    EXPECT_EQ(freeze->duration, freezeBefore * 1.25f);

    // The burn's damage, truncated: 15 x 1.5 is 22.5.
    SkillAttribute* burn = addSkill(142, 1000);
    addSkill(146, 500);
    passives()->process(146);
    EXPECT_EQ(burn->damage, 22);
    EXPECT_EQ(burn->duration, 3.0f) << "burns last as long as before";
    EXPECT_EQ(turret.damageRate + turret.speed_rate + turret.pierce + turret.poison, 0);
}

TEST_F(SkillModelTest, EquipmentPassivesRaiseThePiece) {
    const struct {
        int id;
        // A pointer to member names the one field each passive should raise, so a single loop can
        // check all four.
        int EquipAttribute::*field;
    } cases[] = {{141, &EquipAttribute::damageRate},
                 {241, &EquipAttribute::speed_rate},
                 {341, &EquipAttribute::pierce},
                 {441, &EquipAttribute::poison}};
    for (const auto& c : cases) {
        EquipAttribute bow;
        bow.damageRate = bow.speed_rate = bow.pierce = bow.poison = 10;
        addSkill(c.id, 70);
        passives()->setEquipAttribute(&bow);
        passives()->process(c.id);
        EXPECT_EQ(bow.*c.field, 80) << c.id;
        // The chosen field goes from 10 to 80, so the sum is 3 x 10 + 80 = 110. A passive that
        // touched a second field would show up here.
        EXPECT_EQ(bow.damageRate + bow.speed_rate + bow.pierce + bow.poison, 110) << "one field only, " << c.id;
        // The bow ends with this pass of the loop, so the pointer must not outlast it.
        passives()->setEquipAttribute(nullptr);
    }
    // Unknown passives and skills the battle does not hold change nothing.
    EquipAttribute bow;
    passives()->setEquipAttribute(&bow);
    addSkill(999, 70);
    passives()->process(999);
    // The battle holds 999, but no passive has that id; 1441 was never added at all.
    passives()->process(441 + 1000);
    EXPECT_EQ(bow.damageRate + bow.speed_rate + bow.pierce + bow.poison, 0);
}

TEST_F(SkillModelTest, ProcessNeedsAPiece) {
    SkillAttribute* paralysis = addSkill(113, 300);
    addSkill(116, 500);
    addSkill(141, 70);
    const float before = paralysis->duration;
    // SetUp left no piece set, so both calls are turned down. That includes 116, although it would
    // change a skill and not the piece.
    eng::LogCapture log;
    passives()->process(116);
    passives()->process(141);
    EXPECT_TRUE(log.contains("must setting bow attribute"));
    EXPECT_EQ(paralysis->duration, before);
}

TEST_F(SkillModelTest, HelpersAddTheCurrentValue) {
    EquipAttribute bow;
    bow.atk = 100;
    bow.agility = 1000;
    passives()->setEquipAttribute(&bow);
    addSkill(241, 25);
    passives()->process(241);
    // The helpers take no amount. They add the value picked up when 241 was processed, so process
    // has to run first.
    passives()->addDamage();
    passives()->addSpeed();
    passives()->addAgainstDamage(3);
    // The value is added as plain points, not as a rate: 100 + 25 and 1000 + 25. The kind passed
    // in is kept next to its bonus.
    EXPECT_EQ(bow.atk, 125);
    EXPECT_EQ(bow.agility, 1025);
    EXPECT_EQ(bow.kindAtk, 25);
    EXPECT_EQ(bow.favouredKind, 3);
}

}  // namespace

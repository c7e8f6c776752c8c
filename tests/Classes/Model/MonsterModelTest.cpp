/*
 * Checks the damage a MonsterModel works out for bows, turrets and skills, and what that damage
 * then does to its hp. A table row becomes a config item, the item fills the model, and an attack
 * record is passed in to get a number back; beHit is the separate step that applies such a number.
 * The remaining tests cover immunities, critical draws from seeded random streams, and the lookup
 * of boss skill parameters.
 */
#include "Model/MonsterModel.h"

#include <gtest/gtest.h>

#include <memory>

#include "Model/EquipAttribute.h"
#include "battle/RandomManager.h"
#include "config/MonsterConfigItem.h"
#include "controllers/MonsterController.h"
#include "controllers/SkillAttribute.h"
#include "engine/base/Log.h"
#include "support/BattleFixture.h"

namespace {

using battle_test::json;

class MonsterModelTest : public battle_test::BattleTest {
protected:
    // A monster on the field made from a table row.
    std::unique_ptr<MonsterModel> monster(const json& row) {
        JSONNode node;
        EXPECT_TRUE(JSONNode::parse(row.dump(), node));
        // The item is destroyed when this helper returns, so whatever the tests read later must
        // already have been copied into the model by initWithConfig.
        std::unique_ptr<MonsterConfigItem> item(MonsterConfigItem::create(node));
        auto m = std::make_unique<MonsterModel>();
        m->initWithConfig(item.get());
        // Moving is a status in which beHit counts; a waiting or dead monster ignores it.
        m->setMonsterStatus(MONSTER_STATUS_MOVING);
        m->setFullHp(1000);
        m->setHp(1000);
        return m;
    }
    // Bow 11 or turret 21 with plain numbers.
    static EquipAttribute attack(int id, int atk) {
        EquipAttribute a;
        a.id = id;
        a.atk = atk;
        // The total damage is divided by this count, so 1 leaves the plain attack value whole.
        a.multiple = 1;
        return a;
    }
};

TEST_F(MonsterModelTest, CopiesTheRowAndStartsReady) {
    auto m = monster({{"monster_id", 7},   {"model_id", 304},  {"mdef_fire", 1},    {"mdef_earth", 2},
                      {"mdef_wind", 3},    {"move", 4},        {"repel_res", 5},    {"atk", 6},
                      {"burning_res", 8},  {"body_rate", 1.5}, {"range", 9},        {"mdef_water", 10},
                      {"blood", 11},       {"department", 12}, {"attack_spd", 13},  {"stun_res", 14},
                      {"paralysis_res", 15}, {"def", 16},      {"frozen_res", 17}});
    EXPECT_EQ(m->getConfigId(), 7);
    EXPECT_EQ(m->getModelId(), 304);
    // Each sum adds up distinct row values, here 1 + 2 + 3 + 10, so a field that was not copied
    // changes the total.
    EXPECT_EQ(m->getMdefFire() + m->getMdefEarth() + m->getMdefWind() + m->getMdefWater(), 16);
    EXPECT_EQ(m->getMove() + m->getRepelRes() + m->getAtk() + m->getBurningRes(), 23);
    EXPECT_FLOAT_EQ(m->getBodyRate(), 1.5f);
    EXPECT_EQ(m->getRange() + m->getBlood() + m->getDepartment() + m->getAttackSpd(), 45);
    EXPECT_EQ(m->getStunRes() + m->getParalysisRes() + m->getDef() + m->getFrozenRes(), 62);
    // No row is loaded here: the flags and managers checked below come from construction alone.
    MonsterModel fresh;
    EXPECT_TRUE(fresh.getCanHit());
    EXPECT_FALSE(fresh.isPhysicalImmune() || fresh.isMagicImmune() || fresh.isRepelImmune() ||
                 fresh.isNoSlowAfterRepel());
    EXPECT_NE(fresh.getMoveSpdMgr(), nullptr);
    // Damage and attack speed need separate managers, or a change meant for one would also reach
    // the other.
    EXPECT_NE(fresh.getDamageMgr(), fresh.getAttackSpdMgr());
    EXPECT_TRUE(MonsterModel::isRangedAttack(104));
    EXPECT_TRUE(MonsterModel::isRangedAttack(404));
    EXPECT_FALSE(MonsterModel::isRangedAttack(105));
}

TEST_F(MonsterModelTest, EquipmentHits) {
    // Rates and defences are in thousandths. Pierce is subtracted from defence, so 100 - 300 =
    // -200 turns 100 into 120. A damage rate of 55 gives 101 x 1.055 = 106.555, cut to 106. Three
    // arrows share 300 x 1.5 = 450, which is 150 each. A favoured kind adds its flat part before
    // its rate: (100 + 50) x 1.1 = 165. Turrets ignore def and use only the defence of their own
    // element.
    const struct {
        const char* name;
        int def, department, mdefFire;
        EquipAttribute hit;
        int expected;
    } cases[] = {
        {"bow on no defence", 0, 0, 0, attack(11, 100), 100},
        {"bow on defence 200", 200, 0, 0, attack(11, 100), 80},
        // 100 x (1 - 0.333) = 66.7, truncated.
        {"defence truncates", 333, 0, 0, attack(11, 100), 66},
        {"pierce above defence raises", 100, 0, 0, [] { auto a = attack(11, 100); a.pierce = 300; return a; }(), 120},
        {"damage rate, base truncated", 0, 0, 0, [] { auto a = attack(11, 101); a.damageRate = 55; return a; }(), 106},
        {"multi-shot spreads", 0, 0, 0,
         [] { auto a = attack(11, 300); a.multiple = 3; a.multipleRate = 500; return a; }(), 150},
        {"favoured kind adds both", 0, 2, 0,
         [] { auto a = attack(11, 100); a.favouredKind = 2; a.kindAtk = 50; a.kindRate = 100; return a; }(), 165},
        {"other kind adds neither", 0, 3, 0,
         [] { auto a = attack(11, 100); a.favouredKind = 2; a.kindAtk = 50; a.kindRate = 100; return a; }(), 100},
        {"turret on fire defence", 900, 0, 250, [] { auto a = attack(21, 100); a.element = 4; return a; }(), 75},
        {"turret without that defence", 900, 0, 0, [] { auto a = attack(21, 100); a.element = 4; return a; }(), 100},
        {"turret of no element", 900, 0, 250, attack(21, 100), 100},
        {"defence above 1000 heals", 0, 0, 1500, [] { auto a = attack(21, 100); a.element = 4; return a; }(), -50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = monster({{"def", c.def}, {"department", c.department}, {"mdef_fire", c.mdefFire}});
        EquipAttribute hit = c.hit;
        EXPECT_EQ(m->getDamageByEquip(&hit), c.expected);
    }
}

TEST_F(MonsterModelTest, ElementalDefenceBySkillAndElement) {
    // Elements 1 to 4 meet wind, earth, water and fire defence in that order; 0 and 5 meet none.
    // The negative fire value raises damage: 100 x 1.5 = 150.
    auto m = monster({{"mdef_wind", 100}, {"mdef_earth", 200}, {"mdef_water", 300}, {"mdef_fire", -500}});
    const struct {
        int element, value, damageRate, expected;
    } cases[] = {
        {1, 100, 0, 90}, {2, 100, 0, 80}, {3, 100, 0, 70}, {4, 100, 0, 150}, {0, 100, 0, 100}, {5, 100, 0, 100},
        // 77 x 1.5 = 115.5 -> 115; then wind: 115 x 0.9 = 103.5 -> 103.
        {1, 77, 500, 103},
    };
    for (const auto& c : cases) {
        SkillAttribute s;
        s.element = c.element;
        s.value = c.value;
        s.damageRate = c.damageRate;
        EXPECT_EQ(m->getDamageBySkill(&s), c.expected) << "element " << c.element;
    }
}

// Physical immunity stops bows only, while magic immunity stops both turrets and skills. A blocked
// hit is worth exactly 0.
TEST_F(MonsterModelTest, ImmunitiesByKindOfHit) {
    auto m = monster({{"def", 0}});
    EquipAttribute bow = attack(11, 100), turret = attack(21, 100);
    SkillAttribute skill;
    skill.value = 100;
    m->setPhysicalImmune(true);
    EXPECT_EQ(m->getDamageByEquip(&bow), 0);
    EXPECT_EQ(m->getDamageByEquip(&turret), 100);
    EXPECT_EQ(m->getDamageBySkill(&skill), 100);
    // The first flag is cleared so that the bow's 100 below shows magic immunity acting alone.
    m->setPhysicalImmune(false);
    m->setMagicImmune(true);
    EXPECT_EQ(m->getDamageByEquip(&bow), 100);
    EXPECT_EQ(m->getDamageByEquip(&turret), 0);
    EXPECT_EQ(m->getDamageBySkill(&skill), 0);
}

TEST_F(MonsterModelTest, NoArrowsCountAsOne) {
    auto m = monster({{"def", 0}});
    EquipAttribute bow = attack(11, 100);
    // As the damage is shared among the arrows, a count of 0 cannot be used as a divisor; it is
    // taken as 1, which keeps the full 100.
    bow.multiple = 0;
    // The capture has to exist before the hit, because the message is logged during the damage
    // calculation.
    eng::LogCapture log;
    EXPECT_EQ(m->getDamageByEquip(&bow), 100);
    EXPECT_TRUE(log.contains("shoots 0 arrows")) << log.text();
}

TEST_F(MonsterModelTest, TakingDamage) {
    // Hp stops at 0 when damage exceeds it, and negative damage heals: 100 - (-20) = 120. The last
    // two rows keep their 100 because the status rules the hit out.
    const struct {
        MonsterStatus status;
        int hp, damage, expected;
    } cases[] = {
        {MONSTER_STATUS_MOVING, 100, 30, 70},     {MONSTER_STATUS_MOVING, 100, 130, 0},
        {MONSTER_STATUS_ATTACK_RAISE, 100, -20, 120}, {MONSTER_STATUS_MOVING, 100, 0, 100},
        {MONSTER_STATUS_WAITING, 100, 30, 100},   {MONSTER_STATUS_DEAD, 100, 30, 100},
    };
    for (const auto& c : cases) {
        MonsterModel m;
        m.setMonsterStatus(c.status);
        m.setHp(c.hp);
        m.beHit(c.damage);
        EXPECT_EQ(m.getHp(), c.expected) << "status " << c.status << " damage " << c.damage;
    }
    MonsterModel m;
    m.setMonsterStatus(MONSTER_STATUS_ATTACK_CLOSE);
    EXPECT_TRUE(m.isAttacking());
    m.setMonsterStatus(MONSTER_STATUS_DEAD);
    EXPECT_TRUE(m.isDead());
    EXPECT_FALSE(m.isAttacking());
}

TEST_F(MonsterModelTest, CriticalHitsDrawFromTheMonstersSide) {
    EquipAttribute bow = attack(11, 100);
    bow.fatal = 500;
    for (bool isVirtual : {false, true}) {
        // Both streams restart on each pass, so the model and the expected generator begin at the
        // same point of the same sequence.
        RandomManager::seedBattleStreams(11, 22);
        // Real monsters draw from the stream of the first seed, virtual ones from that of the
        // second.
        Random expected(isVirtual ? 22 : 11);
        MonsterModel m;
        m.setVirtual(isVirtual);
        // Each call must consume exactly one draw; an extra or skipped one would put the two
        // sequences out of step. A fatal value of 500 makes draws 0 to 499 critical.
        for (int i = 0; i < 20; ++i) EXPECT_EQ(m.getFatalAttack(&bow), expected.nextInt(1000) < 500);
    }
}

TEST_F(MonsterModelTest, BossSkillParameters) {
    json t = battle_test::tables();
    // Two rows share id 3 on purpose: the first one wins, giving 40, and an id with no row gives
    // -1.
    t["boss_param"] = json::array({{{"param_id", 3}, {"skill_param", 40}}, {{"param_id", 3}, {"skill_param", 50}}});
    config_test::loadFresh(t);
    EXPECT_EQ(MonsterController::getSkillParam(3), 40);
    EXPECT_EQ(MonsterController::getSkillParam(4), -1);
}

}  // namespace

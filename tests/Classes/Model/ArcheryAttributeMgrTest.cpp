/*
 * Checks the attribute lines shown for bows, turrets and research pieces, each with its present
 * value, its maximum and its value at the next level. The fixture loads tables with two edited
 * skill rows before each test. A test then sets equipment or skill levels for the player and asks
 * the manager for the lines again, because a list fetched earlier is not relied on after a change.
 */
#include "Model/ArcheryAttributeMgr.h"

#include <gtest/gtest.h>

#include "support/BattleFixture.h"

namespace {

using battle_test::json;

class ArcheryAttributeMgrTest : public battle_test::BattleTest {
protected:
    // The base set-up runs first, then the edited tables replace the loaded ones. The growth of 20
    // and the show rate of 500 thousandths give row 2111 numbers that can be followed by hand in
    // the research test.
    void SetUp() override {
        BattleTest::SetUp();
        json t = battle_test::tables();
        battle_test::setRow(t["skill"], "skill_id", 2111, {{"param1_growth", 20}, {"des_show_rate", 500}});
        battle_test::setRow(t["skill"], "skill_id", 2121, {{"des_show_rate", 1000}});
        config_test::loadFresh(t);
    }
    static ArcheryAttributeMgr* mgr() { return ArcheryAttributeMgr::getInstance(); }
    static void expectItem(const ArcheryAttributeItem& item, ArcheryAttributeType type, int value, int max, int next) {
        EXPECT_EQ(item.type, type);
        EXPECT_EQ(item.value, value);
        EXPECT_EQ(item.maxValue, max);
        EXPECT_EQ(item.nextValue, next);
    }
};

TEST_F(ArcheryAttributeMgrTest, WeaponLinesNowAtTheTopAndNext) {
    setEquip(11, 111, 2, 7);
    auto bow = mgr()->getArcheryAttribute(1, 11);
    ASSERT_NE(bow, nullptr);
    // Two lines grow with the level, damage and attack speed. The forging experience comes after
    // them and is not counted.
    EXPECT_EQ(bow->growingCount, 2);
    // Damage rises by 5 a level: 55 at level 2, 60 at level 3 and 70 at level 5, the top of this
    // form.
    expectItem(bow->items[0], ARCHERY_ATTR_BOW_DAMAGE, 55, 70, 60);
    expectItem(bow->items[1], ARCHERY_ATTR_ATTACK_SPEED, 1205, 1220, 1210);
    EXPECT_EQ(bow->items[2].type, ARCHERY_ATTR_FORGING_EXP);
    EXPECT_EQ(bow->items[2].value, 7);
    EXPECT_EQ(bow->items[2].nextValue, 7);

    // At the form's highest level the next value is the value.
    setEquip(11, 111, 5);
    bow = mgr()->getBowAttribute(11);
    expectItem(bow->items[0], ARCHERY_ATTR_BOW_DAMAGE, 70, 70, 70);

    auto turret = mgr()->getArcheryAttribute(2, 21);
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->items[0].type, ARCHERY_ATTR_TOWER_DAMAGE);
    EXPECT_EQ(turret->items[0].value, 30);
}

TEST_F(ArcheryAttributeMgrTest, ResearchLinesFromTheirSkills) {
    // Locked: value 0, the full maximum scaled by the show rate: 300 + 9 x 20, halved.
    auto magic = mgr()->getArcheryAttribute(3, 32);
    ASSERT_NE(magic, nullptr);
    // One growing line here, against two for a bow, although three lines are filled in.
    EXPECT_EQ(magic->growingCount, 1);
    EXPECT_EQ(magic->items[0].type, ARCHERY_ATTR_TOWER_DAMAGE);
    EXPECT_EQ(magic->items[0].value, 40);
    expectItem(magic->items[1], ARCHERY_ATTR_MANA, 0, 240, 0);
    // Mana regeneration never shows less than 10.
    expectItem(magic->items[2], ARCHERY_ATTR_MANA_RECOVER, 10, 15, 10);

    setSkill(211, 2111, 1, 3);
    setSkill(212, 2121, 1, 1);
    magic = mgr()->getResearchAttribute(32);
    // At level 3 the skill gives 300 + 2 x 20 = 340, and the show rate halves it to 170. The next
    // value repeats the present one.
    expectItem(magic->items[1], ARCHERY_ATTR_MANA, 170, 240, 170);
    expectItem(magic->items[2], ARCHERY_ATTR_MANA_RECOVER, 15, 15, 15);

    auto wall = mgr()->getResearchAttribute(31);
    EXPECT_EQ(wall->items[0].type, ARCHERY_ATTR_HP);
    EXPECT_EQ(wall->items[0].value, 1000);
    EXPECT_EQ(wall->items[0].nextValue, 1100);
    EXPECT_EQ(wall->items[1].type, ARCHERY_ATTR_DEF);
    EXPECT_EQ(wall->items[2].type, ARCHERY_ATTR_HP_RECOVER);
    auto bowResearch = mgr()->getResearchAttribute(33);
    EXPECT_EQ(bowResearch->items[0].type, ARCHERY_ATTR_BOW_DAMAGE);
    EXPECT_EQ(bowResearch->items[1].type, ARCHERY_ATTR_REPEL);
    EXPECT_EQ(bowResearch->items[2].type, ARCHERY_ATTR_CRITICAL);

    EXPECT_EQ(mgr()->getArcheryAttribute(3, 34), nullptr);
    // Piece 11 exists, but kind 4 does not, so the kind alone is enough to refuse the request.
    EXPECT_EQ(mgr()->getArcheryAttribute(4, 11), nullptr);
    EXPECT_EQ(mgr()->getArcheryAttribute(1, 19), nullptr) << "no document";
}

TEST_F(ArcheryAttributeMgrTest, NamesAndIcons) {
    const ArcheryAttributeMgr::Info* fatal = mgr()->getArcheryAttributeInfo(ARCHERY_ATTR_CRITICAL);
    ASSERT_NE(fatal, nullptr);
    EXPECT_EQ(fatal->icon, "images/ui/icons/attribute/attr_icon_fatal.png");
    EXPECT_EQ(mgr()->getArcheryAttributeInfo(ARCHERY_ATTR_TOWER_DAMAGE)->icon,
              "images/ui/icons/attribute/attr_icon_tower_atk.png");
    // A type without an entry gives a null pointer, so a caller must test the result before
    // reading the icon.
    EXPECT_EQ(mgr()->getArcheryAttributeInfo(static_cast<ArcheryAttributeType>(11)), nullptr);
}

}  // namespace

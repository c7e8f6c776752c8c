/*
 * Checks how SkillController reads skill numbers from the config tables, prices and performs
 * upgrades and evolutions, and unlocks skills through the equipment that carries them. Two kinds
 * of id appear: a skill id such as 111 finds the player's document, while a row id such as 1111 or
 * 1112 finds one form of that skill in the tables. The document tests set a state with setSkill,
 * setEquip and holdMaterial, call the controller, then read back the document, the announced event
 * or the save file. Expected figures rest on the fixture's tables, so a change there means working
 * them out again.
 */
#include "controllers/SkillController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/controllers/EquipFixture.h"
#include "controllers/EquipController.h"

using equip_test::json;

namespace {

class SkillControllerTest : public equip_test::EquipTest {
protected:
    SkillController* rules() { return SkillController::getInstance(); }
};

TEST_F(SkillControllerTest, AttributeOfARowAtALevel) {
    // Row 1111 gains 17 value and 2 cost per level above the first: level 4 gives 100 + 3 * 17 =
    // 151 and 20 + 3 * 2 = 26. Levels below 1 read as level 1, hence 0 and -3 in the table.
    const struct {
        int row, level, value, cost;
    } cases[] = {
        {1111, 1, 100, 20}, {1111, 4, 151, 26}, {1111, 0, 100, 20}, {1112, 2, 220, 25}, {1121, -3, 40, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + " level " + std::to_string(c.level));
        const auto attr = rules()->getAttribute(c.row, c.level);
        // Stops the test here on a missing row, because the lines below dereference the result.
        ASSERT_NE(attr, nullptr);
        EXPECT_EQ(attr->value, c.value);
        EXPECT_EQ(attr->cost, c.cost);
        EXPECT_EQ(attr->damageRate, 0);
        EXPECT_FALSE(attr->hasDebuff);
        EXPECT_EQ(attr->debuffType, 0);
        EXPECT_EQ(attr->duration, 0.0f);
        EXPECT_EQ(attr->damage, 0);
    }
    const auto first = rules()->getAttribute(1111, 1);
    EXPECT_EQ(first->element, 1);
    EXPECT_EQ(first->cdWhole, 6);
    EXPECT_EQ(first->cd, 6.0f);
    EXPECT_TRUE(first->breakFlag);
    EXPECT_FALSE(rules()->getAttribute(1112, 1)->breakFlag);
    EXPECT_EQ(rules()->getAttribute(9991, 1), nullptr);
}

TEST_F(SkillControllerTest, AttributeOfThePlayersSkill) {
    // A locked skill (level 0) shows its level-1 numbers.
    EXPECT_EQ(rules()->getAttribute(111)->value, 100);
    // The arguments are skill id, form row, form number and level. Level 3 of row 1111 gives 100 +
    // 2 * 17 = 134.
    setSkill(111, 1111, 1, 3);
    EXPECT_EQ(rules()->getAttribute(111)->value, 134);
    EXPECT_EQ(rules()->getMaxAttribute(111)->value, 168) << "level 5 of the current form";
    setSkill(111, 1112, 2, 1);
    // The maximum follows the form, not the current level: the skill is at level 1, yet row 1112
    // is read at level 5, 200 + 4 * 20 = 280.
    EXPECT_EQ(rules()->getMaxAttribute(111)->value, 280);
    // A form whose highest level is 0 shows its level-1 numbers.
    EXPECT_EQ(rules()->getMaxAttribute(112)->value, 40);
    EXPECT_EQ(rules()->getAttribute(404), nullptr);
    EXPECT_EQ(rules()->getMaxAttribute(404), nullptr);
}

TEST_F(SkillControllerTest, TableLookupsAndTheirDefaults) {
    EXPECT_EQ(rules()->getMaxLevel(1111), 5);
    EXPECT_EQ(rules()->getEvoTarget(1111), 1112);
    EXPECT_EQ(rules()->getElementId(1211), 2);
    EXPECT_EQ(rules()->getShowRate(1111), 800);
    EXPECT_EQ(rules()->getShowRate(1112), 0) << "a row without the key reads 0";
    EXPECT_EQ(rules()->getShowRate(9991), 1000) << "only a missing row gives 1000";
    EXPECT_EQ(rules()->getMaxLevel(9991), 0);
    EXPECT_EQ(rules()->getEvoTarget(9991), 0);
    EXPECT_EQ(rules()->getElementId(9991), 0);
    // Starting at -1 shows that the lookup writes both outputs.
    int rank = -1, level = -1;
    EXPECT_TRUE(rules()->getSkillUnlock(1121, rank, level));
    EXPECT_EQ(rank, 1);
    EXPECT_EQ(level, 3);
    EXPECT_FALSE(rules()->getSkillUnlock(9991, rank, level));
    // The call before left 1 and 3 here, so a sum of 0 shows that a failed lookup overwrites the
    // outputs instead of leaving old values.
    EXPECT_EQ(rank + level, 0);

    for (int id : {111, 112, 113, 121, 122, 123, 131, 132, 133, 141, 142, 143}) EXPECT_TRUE(rules()->isActiveSkill(id)) << id;
    // Near misses: a third digit past 3, a leading 2, and row ids, which have four digits (141 *
    // 10 + 1 is 1411).
    for (int id : {0, 114, 116, 141 * 10 + 1, 201, 241, 1111}) EXPECT_FALSE(rules()->isActiveSkill(id)) << id;
}

TEST_F(SkillControllerTest, UnlockedMeansADocumentAtLevelOne) {
    EXPECT_FALSE(rules()->isUnlocked(111, false));
    setSkill(111, 1111, 1, 1);
    EXPECT_TRUE(rules()->isUnlocked(111, false));
    EXPECT_FALSE(rules()->isUnlocked(404, false));
    // The flag selects whose record is read, so the player's own unlocked 111 does not count for
    // the opponent.
    EXPECT_FALSE(rules()->isUnlocked(111, true)) << "no opponent record";
}

TEST_F(SkillControllerTest, UpgradeCostGrowsUpToItsCap) {
    // The price is 100 + 50 * (level - 1), held at 250: level 4 gives exactly 250, level 5 would
    // give 300. Level 9 lies past the form's highest level and still gets the capped price.
    const struct {
        int level, price;
    } cases[] = {{1, 100}, {2, 150}, {4, 250}, {5, 250} /* 300 capped */, {9, 250}};
    for (const auto& c : cases) {
        setSkill(111, 1111, 1, c.level);
        const auto cost = rules()->getUpgradeCost(111);
        ASSERT_NE(cost, nullptr);
        EXPECT_EQ(cost->price, c.price) << "level " << c.level;
        EXPECT_EQ(cost->priceType, 0);
        // The slots have a fixed number and 0 marks an empty one; materialCount counts the filled
        // slots only.
        EXPECT_EQ(cost->materials, (std::array<int, 3>{3101, 3201, 0}));
        EXPECT_EQ(cost->amounts, (std::array<int, 3>{1, 2, 0}));
        EXPECT_EQ(cost->materialCount, 2);
    }
    setSkill(111, 1112, 2, 3);
    // A form without a material list still yields a cost, with zeroed slots; only an unknown skill
    // yields null.
    const auto noList = rules()->getUpgradeCost(111);
    EXPECT_EQ(noList->price, 300) << "no cap on this form";
    EXPECT_EQ(noList->materialCount, 0);
    EXPECT_EQ(noList->materials, (std::array<int, 3>{}));
    EXPECT_EQ(rules()->getUpgradeCost(404), nullptr);

    setSkill(111, 1111, 1, 5);
    const auto evolve = rules()->getEvolveCost(111);
    ASSERT_NE(evolve, nullptr);
    EXPECT_EQ(evolve->price, 5);
    EXPECT_EQ(evolve->priceType, 1);
    // Empty slots can lie between filled ones: 3102 sits in the fourth after two zeros. A reader
    // has to skip zeros, not stop at the first.
    EXPECT_EQ(evolve->materials, (std::array<int, 5>{3501, 0, 0, 3102, 0}));
    EXPECT_EQ(evolve->amounts, (std::array<int, 5>{1, 0, 0, 2, 0}));
}

TEST_F(SkillControllerTest, ChecksNameWhatIsMissing) {
    // Each failing row breaks a single condition, so its code can come from that condition alone.
    // At level 2 an upgrade costs 150 coins, so 149 is one short, and the 99 crystals held do not
    // help. Evolving asks for the form's highest level, 5, and for 5 crystals.
    const struct {
        const char* what;
        bool evolve;
        int level, coins, crystals, held3101, held3501;
        int code;
        bool ok;
    } cases[] = {
        {"upgrade: all in place", false, 2, 150, 0, 1, 0, 30, true},
        {"upgrade: coins short", false, 2, 149, 99, 1, 0, 28, false},
        {"upgrade: a material short", false, 2, 150, 0, 0, 0, 22, false},
        {"upgrade: at the highest level", false, 5, 1000, 0, 1, 0, 14, false},
        {"evolve: all in place", true, 5, 0, 5, 0, 1, 30, true},
        {"evolve: one level below, all held", true, 4, 0, 5, 0, 1, 14, false},
        {"evolve: crystals short, coins plenty", true, 5, 1000, 4, 0, 1, 26, false},
        {"evolve: a material short", true, 5, 0, 5, 0, 0, 22, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one document, so each pass sets every amount again. holdMaterial must
        // replace the count: the third row holds none of 3101 after two rows that held one.
        setSkill(111, 1111, 1, c.level);
        doc()->setCoin(c.coins);
        doc()->setCrystal(c.crystals);
        holdMaterial(3101, c.held3101);
        // 3201 and 3102 are held in exactly the amount needed, which leaves 3101 and 3501 to
        // decide the material rows.
        holdMaterial(3201, 2);
        holdMaterial(3501, c.held3501);
        holdMaterial(3102, 2);
        EXPECT_EQ(c.evolve ? rules()->isSatisfiedEvolve(111) : rules()->isSatisfiedUpgrade(111), c.ok);
        // Read after the check, since the check is what sets the code.
        EXPECT_EQ(rules()->getLastErrorCode(), c.code);
    }
    EXPECT_FALSE(rules()->isSatisfiedUpgrade(404));
    // The last row left 22, so 0 shows that an unknown skill clears the code.
    EXPECT_EQ(rules()->getLastErrorCode(), 0);
    EXPECT_FALSE(rules()->isSatisfiedEvolve(404));
}

TEST_F(SkillControllerTest, UpgradeTakesPriceAndMaterials) {
    // Going from level 2 to 3 costs 150 coins, one 3101 and two 3201: 200 coins leave 50, three
    // 3101 leave two, and 3201 is used up.
    setSkill(111, 1111, 1, 2);
    doc()->setCoin(200);
    holdMaterial(3101, 3);
    holdMaterial(3201, 2);
    ASSERT_TRUE(rules()->isSatisfiedUpgrade(111));
    model_test::EventCounter events;
    rules()->upgrade(111);
    EXPECT_EQ(skill(111).level, 3);
    EXPECT_EQ(skill(111).evo_id, 1111);
    EXPECT_EQ(doc()->getCoin(), 50);
    EXPECT_EQ(data()->getMaterialCount(3101), 2);
    EXPECT_EQ(data()->getMaterialCount(3201), 0);
    EXPECT_EQ(doc()->getMaterials().count(0), 0u) << "the empty third slot adds nothing";
    EXPECT_EQ(events.count(Constants::DATAUPDATE_SKILL), 1);
    EXPECT_EQ(savedEntry("skill", 111)["level"], 3);
    // A material that runs out stays in the save with count 0; its entry is not dropped.
    EXPECT_EQ(savedData()["material"]["3201"], 0);
    EXPECT_EQ(savedData()["info"]["coin"], 50);

    rules()->upgrade(404);  // no such skill: nothing happens
    EXPECT_EQ(doc()->getCoin(), 50);
}

TEST_F(SkillControllerTest, EvolutionMovesToTheTargetForm) {
    setSkill(111, 1111, 1, 5);
    // Evolving costs 5 crystals, so 3 of the 8 remain.
    doc()->setCrystal(8);
    holdMaterial(3501, 1);
    holdMaterial(3102, 2);
    ASSERT_TRUE(rules()->isSatisfiedEvolve(111));
    model_test::EventCounter events;
    rules()->evolve(111);
    // Kept as a copy, so the three checks below see one state. Evolving puts the level back to 1
    // in the new form.
    const EquipDoc after = skill(111);
    EXPECT_EQ(after.evo_id, 1112);
    EXPECT_EQ(after.evo_lv, 2);
    EXPECT_EQ(after.level, 1);
    EXPECT_EQ(doc()->getCrystal(), 3);
    EXPECT_EQ(data()->getMaterialCount(3501), 0);
    EXPECT_EQ(data()->getMaterialCount(3102), 0);
    EXPECT_EQ(events.count(Constants::DATAUPDATE_SKILL), 1);
    EXPECT_EQ(rules()->getAttribute(111)->value, 200) << "the next attribute comes from the new row";
    const json saved = savedEntry("skill", 111);
    EXPECT_EQ(saved["evo_id"], 1112);
    EXPECT_EQ(saved["evo_lv"], 2);
    EXPECT_EQ(saved["level"], 1);

    // The last form, or a level below the highest, changes nothing.
    setSkill(111, 1112, 2, 5);
    rules()->evolve(111);
    EXPECT_EQ(skill(111).evo_id, 1112);
    setSkill(111, 1111, 1, 4);
    rules()->evolve(111);
    EXPECT_EQ(skill(111).evo_id, 1111);
    EXPECT_EQ(skill(111).level, 4);
}

TEST_F(SkillControllerTest, EquipmentUnlocksItsSkillsByRankAndLevel) {
    // Bow 11 carries 111 (rank 1, level 1), 112 (rank 1, level 3) and 241 (rank 2, level 1).
    const struct {
        // The piece's form and level, then which skills this row should newly unlock, then the
        // expected return value.
        int form, level;
        bool s111, s112, s241, any;
    } cases[] = {
        {111, 0, false, false, false, false}, {111, 1, true, false, false, true}, {111, 2, false, false, false, false},
        {111, 3, false, true, false, true},   {112, 1, false, false, true, true},
    };
    // The rows build on each other: 111, unlocked by the second row, stays unlocked, so level 3
    // reports 112 alone.
    for (const auto& c : cases) {
        setEquip(11, c.form, c.level);
        // Copies taken before the call; a difference of 1 below means the skill went up one level
        // in this row.
        const EquipDoc before111 = skill(111), before112 = skill(112), before241 = skill(241);
        EXPECT_EQ(rules()->checkEquipSkillUnlock(11), c.any) << c.form << " level " << c.level;
        EXPECT_EQ(skill(111).level - before111.level, c.s111 ? 1 : 0);
        EXPECT_EQ(skill(112).level - before112.level, c.s112 ? 1 : 0);
        EXPECT_EQ(skill(241).level - before241.level, c.s241 ? 1 : 0);
    }
    EXPECT_EQ(savedEntry("skill", 241)["level"], 1) << "an unlock saves";
    EXPECT_FALSE(rules()->checkEquipSkillUnlock(99)) << "no such piece";

    // An unlocked skill is not unlocked again.
    setSkill(111, 1111, 1, 4);
    rules()->checkEquipSkillUnlock(11);
    EXPECT_EQ(skill(111).level, 4);

    // Rank and level must both be met. Level 5 of the first form does not open row 1112, and the
    // second form at level 1 does not open 1121, which asks for level 3 although its rank is only
    // 1. A missing row stays closed, even though getSkillUnlock gives zeros for it.
    const struct {
        int form, level, row;
        bool unlocked;
    } evolveCases[] = {{111, 5, 1112, false}, {112, 1, 1112, true}, {112, 1, 1121, false}, {112, 3, 1121, true},
                       {112, 3, 9991, false}};
    for (const auto& c : evolveCases) {
        setEquip(11, c.form, c.level);
        EXPECT_EQ(rules()->isEvolveUnlock(11, c.row), c.unlocked) << c.form << " level " << c.level << " row " << c.row;
    }
    EXPECT_FALSE(rules()->isEvolveUnlock(99, 1111)) << "no such piece";
}

TEST_F(SkillControllerTest, CheckingEveryPiece) {
    setEquip(21, 211, 10);
    setEquip(12, 121, 1);
    // 0 checks all pieces in one call, while a piece's id checks that piece alone.
    EXPECT_TRUE(rules()->checkSkillUnlock(0));
    EXPECT_EQ(skill(113).level, 1);
    EXPECT_EQ(skill(116).level, 1);
    EXPECT_EQ(skill(121).level, 1);
    EXPECT_EQ(skill(111).level, 1) << "bow 11 starts at level 1";
    EXPECT_FALSE(rules()->checkSkillUnlock(0)) << "nothing left";
    EXPECT_FALSE(rules()->checkSkillUnlock(21));

    // A save document without equipment unlocks nothing.
    for (auto& [id, entry] : doc()->getEquips()) delete entry;
    // The loop above freed the entries, so the map must be emptied before the controller walks it.
    doc()->getEquips().clear();
    EXPECT_FALSE(rules()->checkSkillUnlock(0));
}

TEST_F(SkillControllerTest, SkillsMapToTheirEquipment) {
    rules()->init();
    EXPECT_EQ(rules()->getEquipIdBySkillId(112), 11);
    EXPECT_EQ(rules()->getEquipIdBySkillId(116), 21);
    EXPECT_EQ(rules()->getEquipIdBySkillId(121), 12);
    EXPECT_EQ(rules()->getEquipIdBySkillId(404), 0);

    // A skill listed twice belongs to the later piece; init starts afresh.
    json t = equip_test::tables();
    t["project_show"][3]["skill_1"] = 112;
    // init() builds the skill-to-piece map from the loaded tables, so it has to run after each
    // loadFresh to pick up the change.
    config_test::loadFresh(t);
    rules()->init();
    EXPECT_EQ(rules()->getEquipIdBySkillId(112), 31);
    // A table with one row, bow 11, and no skill keys: 112 must disappear from the map, not keep
    // its earlier owner.
    t["project_show"] = json::array({{{"project_id", 11}, {"position", 1}}});
    config_test::loadFresh(t);
    rules()->init();
    EXPECT_EQ(rules()->getEquipIdBySkillId(112), 0);
}

TEST_F(SkillControllerTest, UpgradingEquipmentUnlocksItsSkills) {
    setEquip(21, 211, 9, 0);
    doc()->setCoin(100);
    holdMaterial(3201, 1);
    const EquipController::MaterialSlots one{3201, 0, 0, 0, 0};
    // The test does not call the skill check itself; reaching level 10 through EquipController has
    // to trigger it.
    EquipController::getInstance()->upgrade(21, &one);
    EXPECT_EQ(equip(21).level, 10);
    EXPECT_EQ(skill(113).level, 1);
    EXPECT_EQ(skill(116).level, 1) << "116 asks for level 10";
}

}  // namespace

/*
 * Checks the rules for equipment pieces: attributes, slot locks, prices, feeding, evolution and
 * unlocking by stage, against small test tables and, in the last test, the shipped ones. A test
 * puts the player's document into a known state, calls the shared EquipController and compares its
 * answer, or the changed document, with fixed numbers. Where a rule spends something, the tests
 * look at the currency and materials as well as the piece, and in several places at the saved
 * file. The controller keeps the code of its last check between calls, so some expectations depend
 * on the calls before them.
 */
#include "controllers/EquipController.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Classes/controllers/EquipFixture.h"
#include "Model/MaterialModel.h"
#include "controllers/SkillController.h"
#include "engine/base/Log.h"

using equip_test::json;

namespace {

using Slots = EquipController::MaterialSlots;

// Adds only a short name for the controller; the document, the tables and helpers such as setEquip
// and holdMaterial come from the base fixture.
class EquipControllerTest : public equip_test::EquipTest {
protected:
    EquipController* rules() { return EquipController::getInstance(); }
};

TEST_F(EquipControllerTest, AttributeOfAFormGrowsWithTheLevel) {
    // Attack, agility and needed experience of form 111 start at 50, 1200 and 10 and gain 5 a
    // level, so level 3 gives 50 + 2 x 5 = 60, 1210 and 20.
    const struct {
        int form, level;
        int atk, agility, levelExp, favouredKind, kindRate;
    } cases[] = {
        {111, 1, 50, 1200, 10, 2, 50},
        {111, 3, 60, 1210, 20, 2, 50},
        {111, 0, 50, 1200, 10, 2, 50},   // below level 1 counts as level 1
        {111, -7, 50, 1200, 10, 2, 50},
        {123, 1, 0, 0, 0, 3, 150},       // bow 12, evolution 3
        {125, 1, 0, 0, 0, 3, 300},       // the last evolution has its own bonus
        {211, 40, 30, 0, 10, 0, 0},      // turrets favour no kind
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("form " + std::to_string(c.form) + " level " + std::to_string(c.level));
        const auto attr = rules()->getAttribute(c.form, c.level);
        ASSERT_NE(attr, nullptr);
        // The id is that of the piece, which is the form number without its last digit: form 111
        // belongs to piece 11.
        EXPECT_EQ(attr->id, c.form / 10);
        EXPECT_EQ(attr->atk, c.atk);
        EXPECT_EQ(attr->agility, c.agility);
        EXPECT_EQ(attr->levelExp, c.levelExp);
        EXPECT_EQ(attr->favouredKind, c.favouredKind);
        EXPECT_EQ(attr->kindRate, c.kindRate);
        EXPECT_EQ(attr->multiple, 1);
        EXPECT_EQ(attr->damageRate + attr->speed_rate + attr->pierce + attr->poison + attr->range, 0);
    }
    // atkMax and agilityMax are the values at the form's highest level, 5 here: 50 + 4 x 5 = 70
    // and 1200 + 4 x 5 = 1220.
    const auto top = rules()->getAttribute(111, 5);
    EXPECT_EQ(top->atkMax, 70);
    EXPECT_EQ(top->agilityMax, 1220);
    EXPECT_EQ(top->element, 1);
    EXPECT_EQ(rules()->getAttribute(119, 1), nullptr) << "no such form";

    // The overload with one argument takes a piece, not a form, and reads form and level from the
    // document: level 4 gives 50 + 3 x 5 = 65.
    setEquip(11, 111, 4);
    EXPECT_EQ(rules()->getAttribute(11)->atk, 65) << "the document's form and level";
    EXPECT_EQ(rules()->getAttribute(77), nullptr) << "no document";
}

TEST_F(EquipControllerTest, LookupsOfPiecesAndForms) {
    EXPECT_EQ(rules()->getPosId(21), 2);
    EXPECT_EQ(rules()->getElementId(12), 2);
    EXPECT_EQ(rules()->getUnlockStageId(21), 5);
    EXPECT_TRUE(rules()->isLegalEquipId(31));
    EXPECT_EQ(rules()->getModelId(112), 1102);
    EXPECT_EQ(rules()->getMaxLevel(211), 100);
    EXPECT_EQ(rules()->getEvoTarget(111), 112);
    EXPECT_EQ(rules()->getMaxLevel(999), 0);

    // The order matters from here on: the getters for piece 99 write the message, so its absence
    // after isLegalEquipId has to be checked before they run.
    eng::LogCapture log;
    EXPECT_FALSE(rules()->isLegalEquipId(99));
    EXPECT_FALSE(log.contains("cann't find bow data")) << "asking whether it exists is not a fault";
    EXPECT_EQ(rules()->getPosId(99), 0);
    EXPECT_EQ(rules()->getElementId(99), 0);
    EXPECT_EQ(rules()->getUnlockStageId(99), 0);
    EXPECT_TRUE(log.contains("cann't find bow data"));

    // The soul attributes come back as a plain value, so an unknown id shows as zeros and not as
    // the null pointer that getAttribute returns.
    const auto soul = rules()->getBowSoulAttribute(1002);
    EXPECT_EQ(soul.atk, 20);
    EXPECT_EQ(soul.spd, 10);
    EXPECT_EQ(soul.special, 30);
    const auto none = rules()->getBowSoulAttribute(1003);
    EXPECT_EQ(none.atk + none.spd + none.special, 0);
}

TEST_F(EquipControllerTest, SlotsOpenByStage) {
    // INT_MAX marks a slot that no stage opens, which is why kind 3 is still locked at stage
    // 100000 below.
    const struct {
        int kind, slot, unlockStage;
    } cases[] = {{1, 0, 0}, {1, 1, 100}, {2, 0, 5}, {2, 1, 50}, {1, 2, INT_MAX}, {3, 0, INT_MAX}, {0, 1, INT_MAX}};
    for (const auto& c : cases) EXPECT_EQ(rules()->getUnlockStageId(c.kind, c.slot), c.unlockStage) << c.kind << "/" << c.slot;

    // The slot stays closed while its stage is not behind the player.
    const struct {
        int stageId, kind, slot;
        bool locked;
    } locks[] = {{1, 1, 0, false}, {1, 2, 0, true},  {5, 2, 0, true},   {6, 2, 0, false},
                 {50, 2, 1, true}, {51, 2, 1, false}, {100, 1, 1, true}, {101, 1, 1, false},
                 {100000, 3, 0, true}};
    // The player's stage must be greater than the slot's unlock stage: a slot of stage 5 is locked
    // at 5 and open at 6, and one of stage 0 is open from stage 1.
    for (const auto& c : locks) {
        doc()->setStageId(c.stageId);
        EXPECT_EQ(rules()->isEquipPositionLock(c.kind, c.slot), c.locked)
            << "stage " << c.stageId << " kind " << c.kind << " slot " << c.slot;
    }
}

TEST_F(EquipControllerTest, PiecesByPositionSlotsAndSkills) {
    setEquip(11, 112, 2, 9);
    const std::vector<EquipDoc> bows = rules()->getEquips(1);
    ASSERT_EQ(bows.size(), 2u);
    EXPECT_EQ(bows[0].id, 11);
    EXPECT_EQ(bows[0].evo_id, 112) << "plain values, not masked";
    EXPECT_EQ(bows[0].level, 2);
    EXPECT_EQ(bows[0].exp, 9);
    EXPECT_EQ(bows[1].id, 12);
    EXPECT_EQ(rules()->getEquips(3).size(), 2u);
    EXPECT_TRUE(rules()->getEquips(4).empty());

    // The arguments are slot, position and piece. The two calls build on each other: with 11
    // placed, 12 is the free bow, and once 12 is placed too the answer is 0.
    doc()->setPositionEquip(0, 1, 11);
    EXPECT_EQ(rules()->getUnequipId(1), 12);
    doc()->setPositionEquip(1, 1, 12);
    EXPECT_EQ(rules()->getUnequipId(1), 0) << "both bows are in slots";
    EXPECT_EQ(rules()->getUnequipId(2), 21);

    // With the last argument true only unlocked skills are listed, so the same bow gives three
    // skills, then none, then 112 alone after setSkill opens it.
    EXPECT_EQ(rules()->getSkills(11, false, false), (std::vector<int>{111, 112, 241}));
    EXPECT_TRUE(rules()->getSkills(11, false, true).empty()) << "no skill unlocked yet";
    setSkill(112, 1121, 1, 1);
    EXPECT_EQ(rules()->getSkills(11, false, true), (std::vector<int>{112}));
    EXPECT_TRUE(rules()->getSkills(99, false, false).empty());
}

TEST_F(EquipControllerTest, UpgradeCostGrowsWithTheLevelUpToItsCap) {
    // Form 311 costs 100 and 20 more a level, so level 10 costs 100 + 9 x 20 = 280. The price does
    // not stop at the form's highest level: 311 is priced at level 10, although the upgrade check
    // treats level 3 as its top.
    const struct {
        int form, level, cost;
    } cases[] = {
        {311, 1, 100}, {311, 10, 280}, {311, 0, 100},  // a locked level counts as 1
        {312, 5, 180}, {312, 10, 250},                 // capped at 250
        {321, 2, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("form " + std::to_string(c.form) + " level " + std::to_string(c.level));
        const int id = c.form < 320 ? 31 : 32;
        setEquip(id, c.form, c.level);
        const auto cost = rules()->getUpgradeCost(id);
        ASSERT_NE(cost, nullptr);
        EXPECT_EQ(cost->cost, c.cost);
        // Type 0 is paid in coins and type 1 in crystals.
        EXPECT_EQ(cost->costType, c.form == 321 ? 1 : 0);
        EXPECT_EQ(cost->materials, (std::array<int, 4>{3201, 0, 0, 0}));
        EXPECT_EQ(cost->counts, (std::array<int, 4>{2, 0, 0, 0}));
    }
    // Null covers two cases, an unknown piece and a known piece whose form has no row, so a caller
    // must test the pointer before reading the price.
    EXPECT_EQ(rules()->getUpgradeCost(99), nullptr);
    setEquip(31, 319, 1);
    EXPECT_EQ(rules()->getUpgradeCost(31), nullptr) << "no row of the form";
}

TEST_F(EquipControllerTest, EvolveCostListsFiveSlotsInTheUpgradeCurrency) {
    setEquip(11, 111, 5);
    const auto cost = rules()->getEvolveCost(11);
    ASSERT_NE(cost, nullptr);
    // Unused slots stay in place as id 0 with count 0, and the fifth can be filled while the third
    // and fourth are empty. Code that walks the list must skip zeros, not stop at the first one.
    EXPECT_EQ(cost->materials, (std::array<int, 5>{3101, 3501, 0, 0, 3201}));
    EXPECT_EQ(cost->counts, (std::array<int, 5>{2, 1, 0, 0, 3}));
    EXPECT_EQ(cost->cost, 500);
    EXPECT_EQ(cost->costType, 0) << "the row's upgrade currency, not its evo_cost_type";
    setEquip(11, 112, 3);
    const auto last = rules()->getEvolveCost(11);
    // A last form still yields a cost object, only with five zero ids, so a null test alone does
    // not tell that the piece cannot evolve.
    EXPECT_EQ(last->materials, (std::array<int, 5>{}));
}

TEST_F(EquipControllerTest, ExperienceToTheTopLevel) {
    // Form 111: levels 1 to 4 need 10, 15, 20 and 25.
    const struct {
        int form, level, exp, need;
    } cases[] = {
        {111, 1, 0, 70}, {111, 1, 7, 63}, {111, 3, 4, 41}, {111, 4, 0, 25}, {111, 5, 0, 0},
        {313, 1, 0, 0},  // a highest level of 0 does not count backwards
        {313, 3, 6, 0},
    };
    // Kept experience is taken off the sum of the levels still to climb: level 3 with 4 kept needs
    // 20 + 25 - 4 = 41, and the highest level needs 0.
    for (const auto& c : cases) {
        setEquip(c.form / 100 == 1 ? 11 : 31, c.form, c.level, c.exp);
        EXPECT_EQ(rules()->getUpgradeTopLevelExp(c.form / 100 == 1 ? 11 : 31), c.need)
            << c.form << " level " << c.level << " exp " << c.exp;
    }
    EXPECT_EQ(rules()->getUpgradeTopLevelExp(99), 0);
}

TEST_F(EquipControllerTest, ExperienceToTheTopLevelIsHeldToTheIntRangeForHugeTables) {
    // A downloaded table with a huge growth: the sum is far beyond 64 bits.
    json t = equip_test::tables();
    // With this growth the second level alone needs 10 + INT_MAX, which no longer fits an int, so
    // the result has to stop at INT_MAX and not wrap. In the next row the needs turn negative from
    // the second level on, and the total is held at 0.
    t["project"].push_back({{"arrow_id", 314}, {"max_lv", 70000}, {"upg_exp", 10}, {"upg_exp_growth", INT_MAX}});
    t["project"].push_back({{"arrow_id", 315}, {"max_lv", 100000}, {"upg_exp", 10}, {"upg_exp_growth", INT_MIN}});
    config_test::loadFresh(t);
    setEquip(31, 314, 1);
    EXPECT_EQ(rules()->getUpgradeTopLevelExp(31), INT_MAX);
    setEquip(31, 315, 1);
    EXPECT_EQ(rules()->getUpgradeTopLevelExp(31), 0);
}

TEST_F(EquipControllerTest, ResearchUpgradeCheckNamesWhatIsMissing) {
    // The code adds up what is in place: 2 for coins, 4 for crystals, 8 for materials, 16 for a
    // level below the highest; 30 is all four. One coin short gives 30 - 2 = 28, too few materials
    // 30 - 8 = 22. With everything short 4 remains, because a price in coins leaves the crystal
    // part fulfilled.
    const struct {
        const char* what;
        int equip, form, level, coins, crystals, materials;
        int code;
        bool ok;
    } cases[] = {
        {"all in place", 31, 311, 1, 100, 0, 2, 30, true},
        {"coins short", 31, 311, 1, 99, 50, 2, 28, false},
        {"materials short", 31, 311, 1, 100, 0, 1, 22, false},
        {"at the highest level", 31, 311, 3, 1000, 0, 2, 14, false},
        {"everything short", 31, 311, 3, 0, 0, 0, 4, false},
        {"crystal price held", 32, 321, 1, 0, 5, 2, 30, true},
        {"crystal price short, coins plenty", 32, 321, 1, 1000, 4, 2, 26, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setEquip(c.equip, c.form, c.level);
        doc()->setCoin(c.coins);
        doc()->setCrystal(c.crystals);
        holdMaterial(3201, c.materials);
        EXPECT_EQ(rules()->isSatisfiedUpgrade(c.equip), c.ok);
        EXPECT_EQ(rules()->getLastErrorCode(), c.code);
    }
    EXPECT_FALSE(rules()->isSatisfiedUpgrade(99));
    EXPECT_EQ(rules()->getLastErrorCode(), 0) << "nothing is in place for an unknown piece";
}

TEST_F(EquipControllerTest, EvolveCheckNeedsTheHighestLevel) {
    // The parts of the code are those of the upgrade check, but 16 now stands for being at the
    // highest level: level 4 of 5 gives 30 - 16 = 14.
    const struct {
        const char* what;
        int level, coins;
        bool materials;
        int code;
        bool ok;
    } cases[] = {
        {"all in place", 5, 500, true, 30, true},
        {"one level below", 4, 500, true, 14, false},
        {"coins short", 5, 499, true, 28, false},
        {"materials short", 5, 500, false, 22, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setEquip(11, 111, c.level);
        doc()->setCoin(c.coins);
        holdMaterial(3101, 2);
        holdMaterial(3501, 1);
        // Only the fifth slot's material runs short, so a check that stopped at the empty third
        // and fourth slots would wrongly pass.
        holdMaterial(3201, c.materials ? 3 : 2);
        EXPECT_EQ(rules()->isSatisfiedEvolve(11), c.ok);
        EXPECT_EQ(rules()->getLastErrorCode(), c.code);
    }
    // A last form has no evolution list: false, and the code is left alone.
    setEquip(11, 112, 3);
    EXPECT_FALSE(rules()->isSatisfiedEvolve(11));
    // The 22 was left by the last row of the table above; a different last row changes the value
    // expected here.
    EXPECT_EQ(rules()->getLastErrorCode(), 22);
}

TEST_F(EquipControllerTest, FedMaterialsMustBeHeldAndPaidForAtBaseExperience) {
    setEquip(11, 111, 3);  // price 4 per base experience point
    // Units are counted for each material over all slots, so the mixed row needs two of 3501 and
    // one of 3101. Its price is (100 + 15 + 100) x 4 = 860 coins.
    const struct {
        const char* what;
        Slots slots;
        int held3101, held3501, coins;
        bool ok;
    } cases[] = {
        {"no slot used", {0, 0, 0, 0, 0}, 5, 5, 100000, false},
        {"five copies need five units", {3101, 3101, 3101, 3101, 3101}, 4, 0, 100000, false},
        {"five units held", {3101, 3101, 3101, 3101, 3101}, 5, 0, 300, true},
        // 15 base experience a unit (the element bonus does not count): 5 x 15 x 4.
        {"one coin short", {3101, 3101, 3101, 3101, 3101}, 5, 0, 299, false},
        {"mixed slots", {0, 3501, 3101, 0, 3501}, 1, 2, 860, true},
        {"mixed slots, one unit short", {0, 3501, 3101, 0, 3501}, 1, 1, 860, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        holdMaterial(3101, c.held3101);
        holdMaterial(3501, c.held3501);
        doc()->setCoin(c.coins);
        // This check answers through its return value alone and must leave the code of the last
        // upgrade or evolve check as it was.
        const int before = rules()->getLastErrorCode();
        EXPECT_EQ(rules()->isWeaponSatisfiedUpgrade(11, &c.slots), c.ok);
        EXPECT_EQ(rules()->getLastErrorCode(), before);
    }
    EXPECT_FALSE(rules()->isWeaponSatisfiedUpgrade(11, nullptr));
    const Slots one{3101, 0, 0, 0, 0};
    EXPECT_FALSE(rules()->isWeaponSatisfiedUpgrade(99, &one));
}

TEST_F(EquipControllerTest, FeedingMaterialsRaisesLevelsAndPays) {
    // Form 111 needs 10, 15, 20, 25 experience for levels 1 to 4; 3101 gives
    // bow 11 (wind) 22, 3201 (earth) 10 and 3501 100.
    const struct {
        const char* what;
        int level, exp;
        Slots slots;
        int newLevel, newExp, price;
    } cases[] = {
        {"part of a level", 1, 0, {3201, 0, 0, 0, 0}, 2, 0, 20},
        {"short of the next level", 2, 0, {3201, 0, 0, 0, 0}, 2, 10, 30},
        {"the element bonus", 1, 0, {3101, 0, 0, 0, 0}, 2, 12, 30},
        {"kept experience counts", 2, 8, {3101, 0, 0, 0, 0}, 3, 15, 45},
        {"two levels at once", 1, 0, {3101, 3201, 0, 0, 0}, 3, 7, 50},
        {"stops at the top with nothing kept", 1, 0, {3501, 0, 0, 0, 3501}, 5, 0, 400},
    };
    // The price uses base experience and the level before feeding, at level + 1 coins a point. For
    // two levels at once that is (15 + 10) x 2 = 50 coins, while 22 + 10 = 32 experience pays for
    // levels of 10 and 15 and leaves 7. Two units of 3501 give 200 where 70 are enough: the
    // surplus is lost, yet all 200 x 2 = 400 coins are charged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setEquip(11, 111, c.level, c.exp);
        doc()->setCoin(1000);
        holdMaterial(3101, 3);
        holdMaterial(3201, 3);
        holdMaterial(3501, 3);
        // Must exist before the upgrade to count its event. One event is expected for each call,
        // however many levels it gains.
        model_test::EventCounter events;
        rules()->upgrade(11, &c.slots);
        const EquipDoc after = equip(11);
        EXPECT_EQ(after.level, c.newLevel);
        EXPECT_EQ(after.exp, c.newExp);
        EXPECT_EQ(after.evo_id, 111);
        EXPECT_EQ(doc()->getCoin(), 1000 - c.price);
        int fed3101 = 0, fed3201 = 0, fed3501 = 0;
        // Each comparison adds 1 when it matches, so a material placed in two slots must drop by
        // two units.
        for (int id : c.slots) {
            fed3101 += id == 3101;
            fed3201 += id == 3201;
            fed3501 += id == 3501;
        }
        EXPECT_EQ(data()->getMaterialCount(3101), 3 - fed3101);
        EXPECT_EQ(data()->getMaterialCount(3201), 3 - fed3201);
        EXPECT_EQ(data()->getMaterialCount(3501), 3 - fed3501);
        EXPECT_EQ(events.count(Constants::DATAUPDATE_WEAPON), 1);
        const json saved = savedEntry("equip", 11);
        EXPECT_EQ(saved["level"], c.newLevel);
        EXPECT_EQ(saved["exp"], c.newExp);
        EXPECT_EQ(savedData()["material"]["3201"], 3 - fed3201) << "the saved file holds the whole upgrade";
        EXPECT_EQ(savedData()["info"]["coin"], 1000 - c.price);
    }
    EXPECT_EQ(doc()->getMaterials().count(0), 0u) << "empty slots add no material 0";

    const EquipDoc before = equip(11);
    rules()->upgrade(11, nullptr);
    EXPECT_EQ(equip(11).level, before.level) << "no materials: nothing happens";
    // The coins are those left by the last row of the table, which paid 400.
    EXPECT_EQ(doc()->getCoin(), 1000 - 400);
}

TEST_F(EquipControllerTest, ResearchUpgradeTakesItsPriceAndItsMaterials) {
    setEquip(31, 311, 2);
    doc()->setCoin(500);
    holdMaterial(3201, 5);
    ASSERT_TRUE(rules()->isSatisfiedUpgrade(31));
    // Research pieces are not fed through the slots: the array stays empty, and the two units of
    // 3201 come from the form's own price list. Level 2 costs 100 + 20 = 120 coins, so 500 becomes
    // 380.
    const Slots none{};
    rules()->upgrade(31, &none);
    EXPECT_EQ(equip(31).level, 3);
    EXPECT_EQ(doc()->getCoin(), 380);
    EXPECT_EQ(data()->getMaterialCount(3201), 3) << "the two units the check asked for";
    EXPECT_EQ(savedEntry("equip", 31)["level"], 3);
    EXPECT_EQ(savedData()["material"]["3201"], 3);

    // A research item priced in crystals is paid in crystals.
    setEquip(32, 321, 1);
    doc()->setCoin(100);
    doc()->setCrystal(9);
    // Piece 32 also asks for two units of 3201, which the three left over from the first upgrade
    // cover.
    ASSERT_TRUE(rules()->isSatisfiedUpgrade(32));
    rules()->upgrade(32, &none);
    EXPECT_EQ(equip(32).level, 2);
    EXPECT_EQ(doc()->getCrystal(), 4);
    EXPECT_EQ(doc()->getCoin(), 100);
}

TEST_F(EquipControllerTest, ReachingLevelNinetyNineCountsOnce) {
    // Two feeds of 10 lead from 97 to 99; the achievement must stay at 0 on reaching 98 and move
    // on reaching 99.
    setEquip(21, 211, 97, 0);
    holdMaterial(3201, 10);
    doc()->setCoin(1000);
    const Slots one{3201, 0, 0, 0, 0};  // 10 experience against the turret's 10 a level
    rules()->upgrade(21, &one);
    EXPECT_EQ(equip(21).level, 98);
    EXPECT_EQ(achvProgress(116), 0);
    rules()->upgrade(21, &one);
    EXPECT_EQ(equip(21).level, 99);
    EXPECT_EQ(achvProgress(116), 1);
    const Slots half{3102, 0, 0, 0, 0};  // 6 experience with the wind bonus
    holdMaterial(3102, 1);
    // Six points are short of the ten for the next level, so the piece stays at 99, below its
    // highest level of 100. The count follows the arrival at 99, not each upgrade made there.
    rules()->upgrade(21, &half);
    EXPECT_EQ(equip(21).level, 99);
    EXPECT_EQ(achvProgress(116), 1) << "feeding at 99 does not count again";
    EXPECT_EQ(achvProgress(115), 0);
}

TEST_F(EquipControllerTest, EvolutionResetsTheLevelAndPays) {
    setEquip(11, 111, 5, 0);
    doc()->setCoin(600);
    holdMaterial(3101, 2);
    holdMaterial(3501, 1);
    // One unit more than the price, so the remaining 1 shows that exactly three are taken.
    holdMaterial(3201, 4);
    ASSERT_TRUE(rules()->isSatisfiedEvolve(11));
    model_test::EventCounter events;
    rules()->evolve(11);
    const EquipDoc after = equip(11);
    EXPECT_EQ(after.evo_id, 112);
    EXPECT_EQ(after.evo_lv, 2);
    EXPECT_EQ(after.level, 1);
    EXPECT_EQ(after.exp, 0);
    EXPECT_EQ(doc()->getCoin(), 100);
    EXPECT_EQ(data()->getMaterialCount(3101), 0);
    EXPECT_EQ(data()->getMaterialCount(3501), 0);
    EXPECT_EQ(data()->getMaterialCount(3201), 1) << "the fifth slot is taken too";
    EXPECT_EQ(doc()->getMaterials().count(0), 0u);
    EXPECT_EQ(achvProgress(113), 1) << "112 is the last form";
    EXPECT_EQ(events.count(Constants::DATAUPDATE_WEAPON), 1);
    EXPECT_EQ(skill(241).level, 1) << "evolution rank 2 unlocks the passive skill";
    const json saved = savedEntry("equip", 11);
    EXPECT_EQ(saved["evo_id"], 112);
    EXPECT_EQ(saved["evo_lv"], 2);

    // Nothing happens below the highest level or at the last form.
    rules()->evolve(11);
    EXPECT_EQ(equip(11).evo_id, 112);
    setEquip(32, 321, 2);
    rules()->evolve(32);
    EXPECT_EQ(equip(32).evo_id, 321);
    EXPECT_EQ(equip(32).level, 2);
}

TEST_F(EquipControllerTest, ResearchEvolutionPaysInTheUpgradeCurrencyAndRecordsNoAchievement) {
    setEquip(32, 321, 3);
    // Exactly the price: the row's upgrade currency is crystals, so the evolution takes all 7.
    doc()->setCrystal(7);
    holdMaterial(3501, 1);
    ASSERT_TRUE(rules()->isSatisfiedEvolve(32));
    rules()->evolve(32);
    EXPECT_EQ(equip(32).evo_id, 322);
    EXPECT_EQ(doc()->getCrystal(), 7 - 7);
    EXPECT_EQ(achvProgress(113) + achvProgress(114), 0) << "research pieces have no evolution achievement";
}

TEST_F(EquipControllerTest, StageUnlocksLockedPieces) {
    // Level 0 means locked, and unlocking sets level 1. The result tells whether this call opened
    // a piece: stage 4 opens none, stage 5 opens piece 21, and a second call for stage 5 finds it
    // open already.
    EXPECT_FALSE(rules()->checkStageEquipUnlock(4));
    EXPECT_TRUE(rules()->checkStageEquipUnlock(5));
    EXPECT_EQ(equip(21).level, 1);
    EXPECT_EQ(equip(12).level, 0);
    EXPECT_FALSE(rules()->checkStageEquipUnlock(5)) << "already unlocked";
    EXPECT_TRUE(rules()->checkStageEquipUnlock(300));
    EXPECT_EQ(equip(12).level, 1);
}

TEST_F(EquipControllerTest, TheShippedTablesFollowTheRules) {
    config_test::loadFresh(equip_test::shippedTables());
    // The expectations below rely on the new document's start, with bow 11 in its first form at
    // level 1 and no experience.
    doc()->initNewDoc();
    EXPECT_EQ(rules()->getAttribute(125, 1)->kindRate, 300);
    EXPECT_EQ(rules()->getAttribute(123, 1)->kindRate, 150);
    // Bow 11's first form: 20 levels needing 10, 15, 20, ...
    EXPECT_EQ(rules()->getUpgradeTopLevelExp(11), 19 * 10 + 19 * 18 * 5 / 2);
    // The wall research: 100 coins, 30 more a level, at most 4000.
    setEquip(31, 311, 10);
    EXPECT_EQ(rules()->getUpgradeCost(31)->cost, 370);
    setEquip(31, 311, 99);
    // 100 + 98 x 30 = 3040 is still under the cap, so the price is the uncut one.
    EXPECT_EQ(rules()->getUpgradeCost(31)->cost, 3040);
    // Wind material on the wind bow, and on the earth bow.
    EXPECT_EQ(MaterialModel::getInstance()->getExpForEquip(3101, 11), 15);
    EXPECT_EQ(MaterialModel::getInstance()->getExpForEquip(3101, 12), 10);
    SkillController::getInstance()->init();
    // The owner cannot be read off the skill's number: 116 starts with 11 but belongs to turret
    // 21.
    EXPECT_EQ(SkillController::getInstance()->getEquipIdBySkillId(116), 21);
    EXPECT_EQ(SkillController::getInstance()->getEquipIdBySkillId(223), 33);
    EXPECT_TRUE(SkillController::getInstance()->checkSkillUnlock(0)) << "bow 11 at level 1 opens skill 111";
    EXPECT_EQ(skill(111).level, 1);
}

}  // namespace

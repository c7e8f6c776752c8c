#include "controllers/GameDataChecker.h"

#include <gtest/gtest.h>

#include "Classes/controllers/EquipFixture.h"
#include "controllers/SkillController.h"
#include "utils/SecurityUtil.h"

namespace {

class GameDataCheckerTest : public equip_test::EquipTest {
protected:
    // Puts raw values into the document, masked as the document holds them.
    void store(int id, int evoLv, int level, bool isSkill = false) {
        auto& docs = isSkill ? doc()->getSkills() : doc()->getEquips();
        ASSERT_TRUE(docs.count(id)) << id;
        EquipDoc* d = docs.at(id);
        d->evo_lv = SecurityUtil::doXor(evoLv);
        d->evo_id = SecurityUtil::doXor(id * 10 + evoLv);
        d->level = SecurityUtil::doXor(level);
    }
};

// Evolution levels within what each kind reaches, forms that match them, and
// levels within the form's highest; a masked document comes back masked.
TEST_F(GameDataCheckerTest, EquipmentIsRepairedToFitTheTables) {
    const struct {
        int id, evoLv, level;
        int wantEvoLv, wantLevel;
    } cases[] = {
        {11, 7, 2, 5, 2},  // a bow reaches 5; form 115 has no row: the level stays
        {11, 0, 9, 1, 5},  // form 111 has 5 levels
        {11, 2, 3, 2, 3},  // nothing to repair
        {21, 4, 3, 3, 3},  // a turret reaches 3
        {31, 3, 1, 1, 1},  // the wall research stays at its first form
        {32, -2, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " evo " + std::to_string(c.evoLv));
        store(c.id, c.evoLv, c.level);
        GameDataChecker().checkLoaded(doc());
        const EquipDoc got = equip(c.id);
        EXPECT_EQ(got.evo_lv, c.wantEvoLv);
        EXPECT_EQ(got.evo_id, c.id * 10 + c.wantEvoLv);
        EXPECT_EQ(got.level, c.wantLevel);
    }
}

TEST_F(GameDataCheckerTest, SkillLevelsStayWithinTheirForm) {
    const int highest = SkillController::getInstance()->getMaxLevel(1111);
    ASSERT_GT(highest, 0);
    store(111, 1, highest + 4, true);
    GameDataChecker().checkLoaded(doc());
    EXPECT_EQ(skill(111).level, highest);
    store(111, 1, highest, true);
    GameDataChecker().checkLoaded(doc());
    EXPECT_EQ(skill(111).level, highest);
}

// The start-up load hands the checker the unmasked document.
TEST_F(GameDataCheckerTest, TheStartUpLoadIsRepaired) {
    store(11, 9, 1);
    doc()->save(false);
    doc()->resetForTests();
    doc()->init();
    EXPECT_EQ(equip(11).evo_lv, 5);
    EXPECT_EQ(equip(11).evo_id, 115);
}

}  // namespace

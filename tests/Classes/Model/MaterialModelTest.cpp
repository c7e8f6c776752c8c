/*
 * Checks how much experience and what price the shared MaterialModel reports for a material,
 * reading both from the loaded configuration tables. Experience depends on the pair of material
 * and equipment, since a shared element adds half again, while the base experience and the price
 * depend on the material alone. An unknown material yields 0 throughout.
 */
#include "Model/MaterialModel.h"

#include <gtest/gtest.h>

#include "Classes/controllers/EquipFixture.h"
#include "controllers/EquipController.h"

namespace {

using MaterialModelTest = equip_test::EquipTest;

TEST_F(MaterialModelTest, ExperienceWithTheElementBonus) {
    const struct {
        int item, equip, exp;
    } cases[] = {
        {3101, 11, 22},  // 15 to its own element (wind): 22.5 truncated
        {3101, 12, 15},  // to an earth bow
        {3101, 21, 22},  // a wind turret
        {3102, 11, 6},
        {3201, 12, 15},
        {3201, 31, 15},  // research items have elements too
        {3501, 11, 100},
        {9999, 11, 0},   // no such material
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MaterialModel::getInstance()->getExpForEquip(c.item, c.equip), c.exp) << c.item << " -> " << c.equip;
    }
    EXPECT_EQ(MaterialModel::getInstance()->getBaseExp(3101), 15) << "the base has no bonus";
    EXPECT_EQ(MaterialModel::getInstance()->getBaseExp(9999), 0);
    EXPECT_EQ(MaterialModel::getInstance()->getPrice(3501), 20);
    EXPECT_EQ(MaterialModel::getInstance()->getPrice(9999), 0);
}

TEST_F(MaterialModelTest, AHugeExperienceStaysAnInt) {
    equip_test::json t = equip_test::tables();
    t["item"].push_back({{"item_id", 3199}, {"type", 1}, {"exp", 2000000000}});
    config_test::loadFresh(t);
    // With the bonus, 2000000000 x 1.5 = 3000000000 no longer fits an int, so the result stops at
    // 2147483647 instead of wrapping.
    EXPECT_EQ(MaterialModel::getInstance()->getExpForEquip(3199, 11), 2147483647);
    EXPECT_EQ(MaterialModel::getInstance()->getExpForEquip(3199, 12), 2000000000);
}

}  // namespace

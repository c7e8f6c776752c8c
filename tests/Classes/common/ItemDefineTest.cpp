/*
 * Checks the string keys ItemDefine makes from numeric ids: material ids follow a prefix, and bow
 * souls 11 to 14 have names, their neighbours empty text.
 */
#include "common/ItemDefine.h"

#include <gtest/gtest.h>

namespace {

TEST(ItemDefineTest, MaterialAndBowSoulKeys) {
    EXPECT_EQ(ItemDefine::getMaterialId(3501), "material_3501");
    EXPECT_EQ(ItemDefine::getMaterialId(0), "material_0");
    const std::pair<int, const char*> souls[] = {
        {11, "sylph"}, {12, "gnome"}, {13, "undine"}, {14, "salamander"}, {10, ""}, {15, ""}, {21, ""}};
    for (auto [id, key] : souls) EXPECT_EQ(ItemDefine::getBowSoulId(id), key) << id;
}

}  // namespace

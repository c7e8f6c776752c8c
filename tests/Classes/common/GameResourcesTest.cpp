/*
 * Checks the resource paths made from ids, from index tables and from a search for existing files.
 * The first three tests compare strings and need no assets, while the last runs on a temporary
 * asset root because its result depends on which files exist. A lookup that finds nothing answers
 * in one of two ways: an empty string for an id or index without a picture, or a default texture
 * when a turret or arrow file is missing.
 */
#include "common/GameResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/TexturesConst.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/testkit/TempDir.h"

namespace {

// The first argument of getWeaponIcon picks the kind: 1 gives the bow picture, 2 the turret icon
// and 3 the research icon. Other kinds, here 0 and 4, give an empty path. The extension belongs to
// the pattern, so .jpg and .png are not interchangeable.
TEST(GameResourcesTest, PatternsByIdAreDecimalWithoutLeadingZeros) {
    struct Case {
        std::string got, want;
    };
    const Case cases[] = {
        {GameResources::getBowShineImg(11), "images/game/bows/shine/bow_shine_11.png"},
        {GameResources::getAchvIcon(3), "images/ui/icons/achieve/achieve_icon_3.png"},
        {GameResources::getGoodsIcon(101), "images/ui/icons/goods/goods_icon_101.jpg"},
        {GameResources::getItemBg(2), "images/ui/archery/panel/chooseitem_bgs/item_bg_2.jpg"},
        {GameResources::getMagicStone(4), "images/game/turrets/magic_stone/magic_stone_4.png"},
        {GameResources::getBowImg(14), "images/game/bows/bow_14.png"},
        {GameResources::getTurretIcon(21), "images/ui/icons/weapon/turret_icon_21.png"},
        {GameResources::getResearchIcon(31), "images/ui/icons/research/research_icon_31.png"},
        {GameResources::getSkillIcon(111), "images/ui/icons/skill/skill_icon_111.jpg"},
        {GameResources::getQuestImg(5), "images/ui/quest/quest_type_5.jpg"},
        {GameResources::getRankIcon(2, 7), "images/ui/icons/cups/rank_badge/badge_2_7.png"},
        {GameResources::getWeaponIcon(1, 12), "images/game/bows/bow_12.png"},
        {GameResources::getWeaponIcon(2, 22), "images/ui/icons/weapon/turret_icon_22.png"},
        {GameResources::getWeaponIcon(3, 33), "images/ui/icons/research/research_icon_33.png"},
        {GameResources::getWeaponIcon(4, 11), ""},
        {GameResources::getWeaponIcon(0, 11), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Ids 10 to 12 and 20 to 22 share the goods icons, numbered 100 + 2 * units + tens: 12 gives 100 +
// 4 + 1 = 105 and 21 gives 100 + 2 + 2 = 104. The other two-digit ids tested have no icon, while 9
// and 100, just outside that range, use the general .png pattern. Only 3501 and 3502 are .jpg, as
// 3503 shows.
TEST(GameResourcesTest, MaterialIcons) {
    struct Case {
        int id;
        std::string want;
    };
    const Case cases[] = {
        {10, "images/ui/icons/goods/goods_icon_101.jpg"},  {11, "images/ui/icons/goods/goods_icon_103.jpg"},
        {12, "images/ui/icons/goods/goods_icon_105.jpg"},  {20, "images/ui/icons/goods/goods_icon_102.jpg"},
        {21, "images/ui/icons/goods/goods_icon_104.jpg"},  {22, "images/ui/icons/goods/goods_icon_106.jpg"},
        {3501, "images/ui/icons/material/item_3501.jpg"}, {3502, "images/ui/icons/material/item_3502.jpg"},
        {13, ""}, {19, ""}, {23, ""}, {99, ""},
        {9, "images/ui/icons/material/item_9.png"},        {100, "images/ui/icons/material/item_100.png"},
        {3503, "images/ui/icons/material/item_3503.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameResources::getMaterialIcon(c.id), c.want) << c.id;
}

TEST(GameResourcesTest, TablesByIndexAndOutsideThem) {
    EXPECT_EQ(GameResources::getBattleBg(0), "images/game/scenes/forest/forest_bg.jpg");
    EXPECT_EQ(GameResources::getBattleBg(4), "images/game/scenes/devil/devil_bg.jpg");
    // Indexes 0 and 1 both give wind, so the word list repeats it.
    const char* words[] = {"wind", "wind", "soil", "water", "fire", "light", "dark"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(GameResources::getElementIcon(i),
                  std::string("images/ui/icons/element/element_icon_") + words[i] + ".png");
    }
    EXPECT_EQ(GameResources::getElementTurretBullet(0), "");
    EXPECT_EQ(GameResources::getElementTurretBullet(1), "effects/turret/tower_bullet_wind.plist");
    EXPECT_EQ(GameResources::getElementTurretBullet(4), "effects/turret/tower_bullet_fire.plist");

    // Capturing starts after the valid lookups, so the message has to come from the calls below.
    // They step just past the tables: 5 backgrounds (0 to 4), 7 elements (0 to 6) and bullets up
    // to 4, with -1 for the lower side.
    eng::LogCapture logs;
    EXPECT_EQ(GameResources::getBattleBg(5), "");
    EXPECT_EQ(GameResources::getBattleBg(-1), "");
    EXPECT_EQ(GameResources::getElementIcon(7), "");
    EXPECT_EQ(GameResources::getElementTurretBullet(5), "");
    EXPECT_TRUE(logs.contains("outside"));
}

// The asset root is shared by the whole process, so the previous one is kept and put back after
// each test.
class GameResourcesAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        old = eng::FileUtils::getInstance()->getAssetRoot();
        eng::FileUtils::getInstance()->setAssetRoot(assets.path());
    }
    void TearDown() override { eng::FileUtils::getInstance()->setAssetRoot(old); }
    // Writes a few letters, not a real picture: the lookups tested here need the file to exist,
    // not to decode. The stream is a temporary, so the file is closed when the statement ends.
    void touch(const std::string& name) {
        std::filesystem::create_directories(std::filesystem::path(assets.file(name)).parent_path());
        std::ofstream(assets.file(name)) << "png";
    }
    eng::testkit::TempDir assets{false};
    std::string old;
};

// Arrow names put a fixed 0 before the id instead of padding to two digits: 3 gives arrow_03 and
// 12 gives arrow_012.
TEST_F(GameResourcesAssetsTest, TurretAndArrowPicturesFallBackWhenMissing) {
    touch("images/game/turrets/turret_21.png");
    touch("images/game/bows/arrow_03.png");
    touch("images/game/bows/arrow_012.png");
    EXPECT_EQ(GameResources::getTurretImg(21), "images/game/turrets/turret_21.png");
    // The default picture is not created here either, and its path is still returned.
    EXPECT_EQ(GameResources::getTurretImg(22), TexturesConst::TURRET_BEGIN);
    EXPECT_EQ(GameResources::getArrowImg(3), "images/game/bows/arrow_03.png");
    EXPECT_EQ(GameResources::getArrowImg(12), "images/game/bows/arrow_012.png");
    EXPECT_EQ(GameResources::getArrowImg(4), TexturesConst::ARROW_01);
    EXPECT_STREQ(TexturesConst::TURRET_BEGIN, "images/game/turrets/turret_begin.png");
    EXPECT_STREQ(TexturesConst::ARROW_01, "images/game/bows/arrow_01.png");
}

}  // namespace

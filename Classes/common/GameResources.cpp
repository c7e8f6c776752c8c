/*
 * Builds picture paths in three ways: by putting an id into a fixed pattern, by choosing a case,
 * or by looking an index up in a small table. Most pattern functions do not check that the file
 * exists; the turret and arrow pictures do, and fall back to a default. An empty result means
 * there is no picture for that input, so callers need to handle it.
 */
#include "common/GameResources.h"

#include <array>

#include "common/TexturesConst.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace {
std::string num(int n) { return std::to_string(n); }

// The table's size is deduced as N, so the range check and the logged limit follow when entries
// are added or removed. The result is a copy.
template <size_t N>
std::string pick(const std::array<std::string, N>& table, int index, const char* what) {
    // The negative test comes first because a negative index cast to size_t would become a huge
    // number.
    if (index < 0 || size_t(index) >= N) {
        eng::log("GameResources: %s index %d is outside 0..%zu", what, index, N - 1);
        return "";
    }
    return table[size_t(index)];
}
}  // namespace

std::string GameResources::getBowShineImg(int id) { return "images/game/bows/shine/bow_shine_" + num(id) + ".png"; }
std::string GameResources::getAchvIcon(int id) { return "images/ui/icons/achieve/achieve_icon_" + num(id) + ".png"; }
std::string GameResources::getGoodsIcon(int id) { return "images/ui/icons/goods/goods_icon_" + num(id) + ".jpg"; }
std::string GameResources::getItemBg(int id) {
    return "images/ui/archery/panel/chooseitem_bgs/item_bg_" + num(id) + ".jpg";
}
std::string GameResources::getMagicStone(int id) {
    return "images/game/turrets/magic_stone/magic_stone_" + num(id) + ".png";
}
std::string GameResources::getBowImg(int id) { return "images/game/bows/bow_" + num(id) + ".png"; }
std::string GameResources::getTurretIcon(int id) { return "images/ui/icons/weapon/turret_icon_" + num(id) + ".png"; }
std::string GameResources::getResearchIcon(int id) {
    return "images/ui/icons/research/research_icon_" + num(id) + ".png";
}
std::string GameResources::getSkillIcon(int id) { return "images/ui/icons/skill/skill_icon_" + num(id) + ".jpg"; }
std::string GameResources::getQuestImg(int id) { return "images/ui/quest/quest_type_" + num(id) + ".jpg"; }

std::string GameResources::getTurretImg(int id) {
    std::string path = "images/game/turrets/turret_" + num(id) + ".png";
    // The check costs a file lookup on each call; the fallback path is returned without being
    // checked itself.
    return eng::FileUtils::getInstance()->isFileExist(path) ? path : TexturesConst::TURRET_BEGIN;
}

std::string GameResources::getArrowImg(int id) {
    // The 0 is a fixed part of the name, not padding: id 2 gives "arrow_02.png" and id 12 gives
    // "arrow_012.png".
    std::string path = "images/game/bows/arrow_0" + num(id) + ".png";
    return eng::FileUtils::getInstance()->isFileExist(path) ? path : TexturesConst::ARROW_01;
}

std::string GameResources::getRankIcon(int map, int level) {
    return "images/ui/icons/cups/rank_badge/badge_" + num(map) + "_" + num(level) + ".png";
}

std::string GameResources::getWeaponIcon(int kind, int id) {
    switch (kind) {
        // Bows have no separate icon here; the bow's game picture serves as one.
        case 1: return getBowImg(id);
        case 2: return getTurretIcon(id);
        case 3: return getResearchIcon(id);
        default: return "";
    }
}

std::string GameResources::getMaterialIcon(int id) {
    // These ids do not follow the general pattern. 10 to 12 use the odd goods icons 101, 103 and
    // 105, 20 to 22 the even ones 102, 104 and 106, and the last two are JPEG files where the
    // pattern below gives PNG.
    switch (id) {
        case 10: return "images/ui/icons/goods/goods_icon_101.jpg";
        case 11: return "images/ui/icons/goods/goods_icon_103.jpg";
        case 12: return "images/ui/icons/goods/goods_icon_105.jpg";
        case 20: return "images/ui/icons/goods/goods_icon_102.jpg";
        case 21: return "images/ui/icons/goods/goods_icon_104.jpg";
        case 22: return "images/ui/icons/goods/goods_icon_106.jpg";
        case 3501: return "images/ui/icons/material/item_3501.jpg";
        case 3502: return "images/ui/icons/material/item_3502.jpg";
        default: break;
    }
    // 10 to 12 and 20 to 22 have returned above, so this leaves every other two-digit id without a
    // picture. Id 9 still gives "item_9.png" and id 100 "item_100.png".
    if ((id >= 13 && id <= 19) || (id >= 23 && id <= 99)) return "";
    return "images/ui/icons/material/item_" + num(id) + ".png";
}

std::string GameResources::getBattleBg(int index) {
    // Built once, on the first call; the order of entries fixes which index means which scene.
    static const std::array<std::string, 5> table = {
        "images/game/scenes/forest/forest_bg.jpg", "images/game/scenes/desert/desert_bg.jpg",
        "images/game/scenes/snow/snow_bg.jpg",     "images/game/scenes/volcano/volcano_bg.jpg",
        "images/game/scenes/devil/devil_bg.jpg",
    };
    return pick(table, index, "battle background");
}

std::string GameResources::getElementIcon(int index) {
    // Index 0 and index 1 both give the wind icon, so soil starts at 2.
    static const std::array<std::string, 7> table = {
        TexturesConst::ELEMENT_ICON_WIND, TexturesConst::ELEMENT_ICON_WIND,  TexturesConst::ELEMENT_ICON_SOIL,
        TexturesConst::ELEMENT_ICON_WATER, TexturesConst::ELEMENT_ICON_FIRE, TexturesConst::ELEMENT_ICON_LIGHT,
        TexturesConst::ELEMENT_ICON_DARK,
    };
    return pick(table, index, "element icon");
}

std::string GameResources::getElementTurretBullet(int index) {
    // The empty entry keeps the elements at 1 to 4. Index 0 thus gives empty text without a log
    // line, while index 5 gives empty text and logs.
    static const std::array<std::string, 5> table = {
        "",
        "effects/turret/tower_bullet_wind.plist",
        "effects/turret/tower_bullet_earth.plist",
        "effects/turret/tower_bullet_ice.plist",
        "effects/turret/tower_bullet_fire.plist",
    };
    return pick(table, index, "turret bullet");
}

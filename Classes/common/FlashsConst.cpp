/*
 * Defines the file paths of the animation sets, grouped by the folder they lie in. FLASH_SET joins
 * folder and name with the extensions by placing string literals side by side, so both arguments
 * must be literals and the joining costs nothing at run time. The macro is undefined at the end
 * and stays private to these definitions.
 */
#include "common/FlashsConst.h"

// One base name for the three files of a set, in its folder under "flash/".
#define FLASH_SET(folder, name) \
    { "flash/" folder "/" name ".xml", "flash/" folder "/" name ".plist", "flash/" folder "/" name ".png" }

// The fields fill in the order of FlashData: here "flash/ui/ui_effect_skill_upgrade.xml", then the
// same path with ".plist", then with ".png". Reordering the struct would silently swap the paths,
// as all three fields have the same type.
const FlashData FlashsConst::UI_EFFECT_SKILL_UPGRADE = FLASH_SET("ui", "ui_effect_skill_upgrade");
const FlashData FlashsConst::UI_EFFECT_FIGHT = FLASH_SET("ui", "ui_effect_fight");
const FlashData FlashsConst::UI_EFFECT_EVOLVE = FLASH_SET("ui", "ui_effect_evolve");
const FlashData FlashsConst::UI_EFFECT_BOW_UPGRADE = FLASH_SET("ui", "ui_effect_bow_upgrade");
const FlashData FlashsConst::GIFTPACK_EFFECT = FLASH_SET("ui", "giftpack_effect");
const FlashData FlashsConst::BUILDING_EFFECT = FLASH_SET("ui", "building_effect");
const FlashData FlashsConst::TORNADO = FLASH_SET("skills/tornado", "tornado");
const FlashData FlashsConst::STONEWALL = FLASH_SET("skills/stonewall", "stonewall");
const FlashData FlashsConst::STONEPICKS = FLASH_SET("skills/stonepicks", "stonepicks");
const FlashData FlashsConst::STONEFALL = FLASH_SET("skills/stonefall", "stonefall");
const FlashData FlashsConst::LIGHTENING = FLASH_SET("skills/lightening", "lightening");
const FlashData FlashsConst::ICEBOOM = FLASH_SET("skills/iceboom", "iceboom");
const FlashData FlashsConst::ICE_CUBE = FLASH_SET("skills/ice_cube", "ice_cube");
// Folder and base name are separate arguments because they can differ: the folder is "hugearrow",
// the files start with "huge_arrow".
const FlashData FlashsConst::HUGE_ARROW = FLASH_SET("skills/hugearrow", "huge_arrow");
const FlashData FlashsConst::FIREWALL = FLASH_SET("skills/firewall", "firewall");
// Lies in the firewall folder beside FIREWALL, but has its own three files, so it is loaded and
// released as a separate set.
const FlashData FlashsConst::BURN = FLASH_SET("skills/firewall", "burn");
const FlashData FlashsConst::ARROW_RAIN = FLASH_SET("skills/arrow_rain", "arrow_rain");
const FlashData FlashsConst::MAGIC_EYE_BULLET = FLASH_SET("monsters", "magic_eye_bullet");
const FlashData FlashsConst::LIZARD_MASTER_BULLET = FLASH_SET("monsters", "lizard_master_bullet");
const FlashData FlashsConst::FIERY_DRAGON_SPITFIRE = FLASH_SET("monsters", "fiery_dragon_spitfire");
const FlashData FlashsConst::DEVIL_BULLET = FLASH_SET("monsters", "devil_bullet");
const FlashData FlashsConst::BULLET_BOOM = FLASH_SET("monsters", "bullet_boom");
const FlashData FlashsConst::BOSS_DEAD = FLASH_SET("monsters", "boss_dead");
const FlashData FlashsConst::STUN = FLASH_SET("effect", "stun");
const FlashData FlashsConst::COVER_METEOR = FLASH_SET("cover", "cover_meteor");
const FlashData FlashsConst::COVER_DRAGON_EFFECT = FLASH_SET("cover", "cover_dragon_effect");
const FlashData FlashsConst::COVER = FLASH_SET("cover", "cover");
const FlashData FlashsConst::BOW_SOUL = FLASH_SET("bow_soul", "bow_soul");

#undef FLASH_SET

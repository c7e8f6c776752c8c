/*
 * Defines the path texts declared in SoundsConst, grouped by the folder the sound lies in. Each
 * constant is the file name in capitals without folder or extension, so moving a sound to another
 * folder changes only the text here and no caller. The pointers are initialised from literals at
 * compile time, which makes them usable even from static initialisers in other files.
 */
#include "common/SoundsConst.h"

// Paths are relative, start with "sound/" and are all lower case. Keep the case equal to the file
// on disk, because some platforms tell "Button" from "button" when they open a file.
const char* const SoundsConst::BUTTON_PRESS = "sound/ui/button_press.mp3";
const char* const SoundsConst::BUTTON_NEXT = "sound/ui/button_next.mp3";
const char* const SoundsConst::BUTTON_FIGHT = "sound/ui/button_fight.mp3";
const char* const SoundsConst::BUTTON_EQUIP = "sound/ui/button_equip.mp3";
const char* const SoundsConst::BUTTON_BUY = "sound/ui/button_buy.mp3";
const char* const SoundsConst::BUTTON_BACK = "sound/ui/button_back.mp3";

// SoundManager throttles by path text, so these four shots are limited separately: shots 1 and 2
// may start within the same 100 ms, while two starts of shot 1 may not unless it has a limit of
// its own.
const char* const SoundsConst::TURRET_SHOOT_1 = "sound/turret/turret_shoot_1.mp3";
const char* const SoundsConst::TURRET_SHOOT_2 = "sound/turret/turret_shoot_2.mp3";
const char* const SoundsConst::TURRET_SHOOT_3 = "sound/turret/turret_shoot_3.mp3";
const char* const SoundsConst::TURRET_SHOOT_4 = "sound/turret/turret_shoot_4.mp3";
// Hit sounds exist for numbers 2 and 4 only, so a hit path cannot be formed by putting any shot
// number into the name.
const char* const SoundsConst::TURRET_HIT_2 = "sound/turret/turret_hit_2.mp3";
const char* const SoundsConst::TURRET_HIT_4 = "sound/turret/turret_hit_4.mp3";

// The four numbered sounds are separate paths as well, so playing them in quick turn does not trip
// the repeat gap as repeating a single one would.
const char* const SoundsConst::TURNTABLE_1 = "sound/turntable/turntable_1.mp3";
const char* const SoundsConst::TURNTABLE_2 = "sound/turntable/turntable_2.mp3";
const char* const SoundsConst::TURNTABLE_3 = "sound/turntable/turntable_3.mp3";
const char* const SoundsConst::TURNTABLE_4 = "sound/turntable/turntable_4.mp3";
const char* const SoundsConst::TURNTABLE_START = "sound/turntable/turntable_start.mp3";
const char* const SoundsConst::TURNTABLE_STOP = "sound/turntable/turntable_stop.mp3";

const char* const SoundsConst::TORNADO = "sound/skill/tornado.mp3";
const char* const SoundsConst::STONEFALL = "sound/skill/stonefall.mp3";
const char* const SoundsConst::STONE_WALL = "sound/skill/stone_wall.mp3";
const char* const SoundsConst::STONE_PICK = "sound/skill/stone_pick.mp3";
const char* const SoundsConst::ICECUBE_LAUNCH = "sound/skill/icecube_launch.mp3";
const char* const SoundsConst::ICECUBE_BOOM = "sound/skill/icecube_boom.mp3";
const char* const SoundsConst::ICEARROW_BOOM = "sound/skill/icearrow_boom.mp3";
const char* const SoundsConst::ICE_PICK = "sound/skill/ice_pick.mp3";
const char* const SoundsConst::FIREWALL = "sound/skill/firewall.mp3";
const char* const SoundsConst::FIREPIKE = "sound/skill/firepike.mp3";
const char* const SoundsConst::FIREARROW_RAIN = "sound/skill/firearrow_rain.mp3";
const char* const SoundsConst::ACIDRAIN = "sound/skill/acidrain.mp3";

const char* const SoundsConst::NIGHTGHOST_DEAD = "sound/monster/nightghost_dead.mp3";
const char* const SoundsConst::FIERYDRAGON_DEAD = "sound/monster/fierydragon_dead.mp3";
const char* const SoundsConst::CHOMPER_SHOOT = "sound/monster/chomper_shoot.mp3";
const char* const SoundsConst::BEAMON_DEAD = "sound/monster/beamon_dead.mp3";
const char* const SoundsConst::BARBARIAN_DEAD = "sound/monster/barbarian_dead.mp3";

// The rest lie directly in "sound/".
const char* const SoundsConst::WARNING = "sound/warning.mp3";
const char* const SoundsConst::WALL_BROKEN = "sound/wall_broken.mp3";
const char* const SoundsConst::WALL_BEHIT = "sound/wall_behit.mp3";
const char* const SoundsConst::STAGECOMPLETE_BGM = "sound/stagecomplete_bgm.mp3";
// Here "skill_" is part of the file name and not a folder, unlike "sound/skill/" above. The same
// holds for "monster_dead" against "sound/monster/".
const char* const SoundsConst::SKILL_SHOOT = "sound/skill_shoot.mp3";
const char* const SoundsConst::SKILL_LAUNCH = "sound/skill_launch.mp3";
const char* const SoundsConst::SILENCE = "sound/silence.mp3";
const char* const SoundsConst::SEAL = "sound/seal.mp3";
const char* const SoundsConst::MONSTER_DEAD = "sound/monster_dead.mp3";
const char* const SoundsConst::MANA_RECOVER = "sound/mana_recover.mp3";
const char* const SoundsConst::MAGIC_READY = "sound/magic_ready.mp3";
const char* const SoundsConst::LIGHTNING_1 = "sound/lightning_1.mp3";
const char* const SoundsConst::LEVEL_UP = "sound/level_up.mp3";
const char* const SoundsConst::GAMEOVER_BGM = "sound/gameover_bgm.mp3";
const char* const SoundsConst::GAME_BGM = "sound/game_bgm.mp3";
const char* const SoundsConst::EXP_COUNT = "sound/exp_count.mp3";
const char* const SoundsConst::QF_LOGO = "sound/qf_logo.mp3";
const char* const SoundsConst::COVER_BGM = "sound/cover_bgm.mp3";
// These two button sounds are outside "sound/ui/", where the other button sounds are.
const char* const SoundsConst::BUTTON_UPGRADE = "sound/button_upgrade.mp3";
const char* const SoundsConst::BUTTON_CLICK = "sound/button_click.mp3";
const char* const SoundsConst::BOSS = "sound/boss.mp3";
const char* const SoundsConst::BEHIT = "sound/behit.mp3";
const char* const SoundsConst::ARROW_SHOT_LONG = "sound/arrow_shot_long.mp3";

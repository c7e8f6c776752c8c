#!/usr/bin/env python3
"""Writes the game's configuration document and monster model file.

    python3 tools/content/gen_data.py            # writes Resources/data/data.json and model.cfg
    python3 tools/content/gen_data.py --check    # only checks the generated content, writes nothing

Everything is built by formula from the tables of numbers below, so a change of balance is one
edit here followed by a re-run. The output is deterministic: the same script gives the same bytes.
Python 3 standard library only.
"""

import argparse
import json
import os
import sys
from collections import OrderedDict

# ---------------------------------------------------------------------------------------------
# Row layouts: every table's keys in declaration order. Keys not listed as float or string are
# ints. A row built with an unknown key is an error; a key left out gets its default.
# ---------------------------------------------------------------------------------------------

TABLE_ORDER = [
    "achv", "achv_name", "adv_custom", "adv_info", "battle", "battle_custom", "battle_info",
    "boss_param", "gift_pack", "gift_pack_new", "item", "item_custom", "item_name", "monster",
    "monster_formation", "monster_name", "player_level", "project", "project_name", "project_show",
    "quest", "quest_name", "quest_reward", "reward_list", "shop_item", "skill", "skill_name",
    "skill_show", "spinner", "stage_custom", "stage_info", "super_skill", "super_skill_name", "text",
    "tower_param", "tutorial", "tutorial_resist",
]

KEYS = {
    "achv": "achv_id amount reward max_lv",
    "achv_name": "achv_id name_ch reward_des_en des_ch des_en name_en reward_unit_en reward_unit_ch reward_des_ch",
    "adv_custom": "boss_param start_time adv_id quantity mosterid",
    "adv_info": "attack_rate adv_id boss_mon_cd normal_monster single_cd exp_rate stamina_cost hp_rate "
                "formation_id formation_amount adv_icon reward_id coin_rate",
    "battle": "num_growth form_cd num_start hp_growth lv_up_time normal_monster single_cd battle_lv scene_id "
              "hp_growth_after_3min atk_rate hp_start reward_id battle_id",
    "battle_custom": "boss_param start_time mosterid quantity battle_id",
    "battle_info": "lose_min_cup win_max_cup base_time lose_fix_param win_fix_param base_cup lose_max_cup "
                   "battle_lv win_min_cup",
    "boss_param": "param_id skill_param",
    "gift_pack": "item_type item2_num item1_num type id stage",
    "gift_pack_new": "item_type price level item2_num item1_num type id stage",
    "item": "item_id price type exp",
    "item_custom": "custom_id item_4 item_5 item_2 item_3 item_1 num_1 num_2 num_3 num_4 num_5",
    "item_name": "itemid des_en name_ch des_ch name_en",
    "monster": "model_id mdef_fire mdef_earth mdef_wind monster_id move repel_res atk burning_res body_rate "
               "range mdef_water blood department attack_spd stun_res paralysis_res def frozen_res",
    "monster_formation": "formation_id formation_fix formation_time",
    "monster_name": "monster_id name_en name_zh",
    "player_level": "reward_num reward_type exp level",
    "project": "upg_cost_type model_id upg_cost max_lv atk_growth evo_cost atk evo_target element upg_cost_max "
               "evo_item upg_item spd_growth evo_cost_type upg_exp atk_max upg_cost_growth spd arrow_id "
               "upg_exp_growth spd_max",
    "project_name": "des_en name_ch project_id des_ch name_en",
    "project_show": "element skill_1 skill_3 skill_2 skill_4 unlock_stage position project_id",
    "quest": "attribute num type quest_id reward",
    "quest_name": "des des_new quest_id title",
    "quest_reward": "item_2 item_3 item_1 num_1 num_2 num_3 reward_id",
    "reward_list": "itemid count rate reward_id rate_lose",
    "shop_item": "number_200 price_type number_100 price des_ch number item_type name_ch tab des_en name_en id",
    "skill": "upg_cost evo_target cd upg_cost_max param1_max upg_cost_type skill_id mana_cost_growth upg_item "
             "break_flag evo_item param1 max_level unlock_level unlock_rank mana_cost des_show_rate "
             "param1_growth evo_cost element evo_cost_type upg_cost_growth",
    "skill_name": "skill_id upg_title_en name_ch des_ch upg_title_ch des_en name_en",
    "skill_show": "skill_id unlock_rank unlock_level",
    "spinner": "item_num item_type rate id stage",
    "stage_custom": "stage_id boss_param start_time extra_reward mosterid quantity",
    "stage_info": "stage_id boss_mon_cd attack_growth hp_growth attack_rate normal_monster single_cd scene_id "
                  "hp_rate formation_id formation_amount reward_id",
    "super_skill": "skill_id spd atk special",
    "super_skill_name": "des_en skill_id name_en des_ch name_ch",
    "text": "text_id text_en text_ch",
    "tower_param": "tower_id rang param2 param1",
    "tutorial": "group frame_type des_ch avatar_position focus_flag des_en id arrow_flag",
    "tutorial_resist": "body_rate monster stage",
}
KEYS = {t: k.split() for t, k in KEYS.items()}

FLOATS = {
    "adv_info": {"attack_rate", "hp_rate"},
    "battle": {"num_growth", "hp_growth", "hp_growth_after_3min", "atk_rate"},
    "monster": {"body_rate"},
    "stage_info": {"attack_growth", "hp_growth", "attack_rate", "hp_rate"},
    "tutorial_resist": {"body_rate"},
}
STRINGS = {
    "achv": {"amount", "reward"},
    "adv_info": {"normal_monster"},
    "battle": {"normal_monster"},
    "gift_pack_new": {"price"},
    "monster_formation": {"formation_fix", "formation_time"},
    "quest": {"num", "reward"},
    "shop_item": {"price", "des_ch", "name_ch", "des_en", "name_en"},
    "stage_info": {"normal_monster"},
    "tutorial": {"des_ch", "des_en"},
}
for _t in ("achv_name", "item_name", "monster_name", "project_name", "quest_name", "skill_name",
           "super_skill_name"):
    STRINGS[_t] = {k for k in KEYS[_t] if not (k.endswith("_id") or k == "itemid")}
STRINGS["text"] = {"text_en", "text_ch"}

ID_KEY = {
    "achv": "achv_id", "achv_name": "achv_id", "adv_custom": "adv_id", "adv_info": "adv_id",
    "battle": "battle_id", "battle_custom": "battle_id", "battle_info": "battle_lv", "boss_param": "param_id",
    "gift_pack": "id", "gift_pack_new": "id", "item": "item_id", "item_custom": "custom_id",
    "item_name": "itemid", "monster": "monster_id", "monster_formation": "formation_id",
    "monster_name": "monster_id", "player_level": "level", "project": "arrow_id", "project_name": "project_id",
    "project_show": "project_id", "quest": "quest_id", "quest_name": "quest_id", "quest_reward": "reward_id",
    "reward_list": "reward_id", "shop_item": "id", "skill": "skill_id", "skill_name": "skill_id",
    "skill_show": "skill_id", "spinner": "id", "stage_custom": "stage_id", "stage_info": "stage_id",
    "super_skill": "skill_id", "super_skill_name": "skill_id", "text": "text_id", "tower_param": "tower_id",
    "tutorial": "id", "tutorial_resist": "stage",
}
# Tables whose rows come in groups that share one id.
GROUPED = {"adv_custom", "battle_custom", "reward_list", "stage_custom", "tutorial_resist"}

DOC = OrderedDict((t, []) for t in TABLE_ORDER)


def add(table, **values):
    unknown = set(values) - set(KEYS[table])
    if unknown:
        raise SystemExit("table %s has no key(s) %s" % (table, sorted(unknown)))
    row = OrderedDict()
    for key in KEYS[table]:
        if key in values:
            v = values[key]
        elif key in STRINGS.get(table, ()):
            v = ""
        elif key in FLOATS.get(table, ()):
            v = 0.0
        else:
            v = 0
        if key in FLOATS.get(table, ()):
            v = round(float(v), 4)
        elif key in STRINGS.get(table, ()):
            if not isinstance(v, str):
                raise SystemExit("%s.%s must be text, got %r" % (table, key, v))
        else:
            if isinstance(v, float):
                if v != int(v):
                    raise SystemExit("%s.%s must be whole, got %r" % (table, key, v))
                v = int(v)
            if not isinstance(v, int) or isinstance(v, bool):
                raise SystemExit("%s.%s must be an int, got %r" % (table, key, v))
        row[key] = v
    DOC[table].append(row)
    return row


def cell(values):
    """A '|'-separated list cell."""
    return "|".join(str(int(v)) for v in values)


# ---------------------------------------------------------------------------------------------
# Elements and materials
# ---------------------------------------------------------------------------------------------

WIND, EARTH, WATER, FIRE = 1, 2, 3, 4
ELEMENTS = (WIND, EARTH, WATER, FIRE)
EL = {WIND: "Wind", EARTH: "Earth", WATER: "Water", FIRE: "Fire"}
EL_LOW = {WIND: "wind", EARTH: "earth", WATER: "water", FIRE: "fire"}


def beats(el):
    """The element that deals extra damage to monsters of element el (bows favour el % 4 + 1)."""
    return 4 if el == 1 else el - 1


def mineral(el, tier):   # upgrade materials 3101-3103 ... 3401-3403
    return 3000 + el * 100 + tier


def rune(el, tier):      # evolution materials 3104-3106 ... 3404-3406
    return 3000 + el * 100 + 3 + tier


VALOR = 3501    # essence from arena battles and bosses
ARCANE = 3502   # essence from bosses, for skills and late evolutions
COINS_ITEM, CRYSTAL_ITEM = 10, 20   # quest reward item codes

MINERAL_TIER = {1: "Shard", 2: "Crystal", 3: "Core"}
RUNE_TIER = {1: "Rune", 2: "Sigil", 3: "Relic"}


def material_name(mid):
    if mid == VALOR:
        return "Valor Essence"
    if mid == ARCANE:
        return "Arcane Essence"
    el, rest = (mid - 3000) // 100, (mid - 3000) % 100
    if rest <= 3:
        return "%s %s" % (EL[el], MINERAL_TIER[rest])
    return "%s %s" % (EL[el], RUNE_TIER[rest - 3])


def build_items():
    for el in ELEMENTS:
        for t, (exp, price) in enumerate(((10, 1), (40, 3), (150, 8)), 1):
            mid = mineral(el, t)
            add("item", item_id=mid, price=price, type=el, exp=exp)
            add("item_name", itemid=mid, name_en=material_name(mid),
                des_en="%s energy in solid form. Feed it to the forge to give a weapon %d experience; "
                       "%s weapons take half again as much." % (
                           {1: "A sliver of raw", 2: "A clear crystal of", 3: "The dense heart of"}[t] + " " + EL_LOW[el],
                           exp, EL_LOW[el]))
    for el in ELEMENTS:
        for t, (exp, price) in enumerate(((20, 2), (60, 5), (200, 12)), 1):
            mid = rune(el, t)
            add("item", item_id=mid, price=price, type=el, exp=exp)
            add("item_name", itemid=mid, name_en=material_name(mid),
                des_en="%s carved with the %s script. Needed to evolve %s weapons, research and skills." % (
                    {1: "A stone tablet", 2: "A gleaming seal", 3: "An ancient relic"}[t], EL_LOW[el], EL_LOW[el]))
    add("item", item_id=VALOR, price=10, type=0, exp=100)
    add("item_name", itemid=VALOR, name_en=material_name(VALOR),
        des_en="The courage of fallen champions, won in the arena and from bosses. Every evolution of "
               "weapons and research asks for it.")
    add("item", item_id=ARCANE, price=20, type=0, exp=100)
    add("item_name", itemid=ARCANE, name_en=material_name(ARCANE),
        des_en="Pure magic left behind by great bosses. Skills and the higher evolutions need it.")


_custom_ids = set()


def material_list(cid, pairs):
    """An item_custom row: up to five (material, count) pairs."""
    if cid in _custom_ids:
        raise SystemExit("duplicate item_custom id %d" % cid)
    _custom_ids.add(cid)
    if not 1 <= len(pairs) <= 5:
        raise SystemExit("material list %d has %d entries" % (cid, len(pairs)))
    vals = {}
    for i, (mid, n) in enumerate(pairs, 1):
        vals["item_%d" % i] = mid
        vals["num_%d" % i] = n
    add("item_custom", custom_id=cid, **vals)
    return cid


# ---------------------------------------------------------------------------------------------
# Monsters
# ---------------------------------------------------------------------------------------------

# Model files: id -> (folder, prefix, extra). The behaviour classes are fixed by the model id:
# 101 hops, 104 is the seed plant, 105/205/305/405 are the big bosses, x04 shoot.
MODELS = OrderedDict([
    (101, ("forest", "bog_frog")), (102, ("forest", "mossback")), (103, ("forest", "goblin")),
    (104, ("forest", "chomper")), (105, ("forest/night_ghost", "night_ghost")),
    (201, ("desert", "scarab")), (202, ("desert", "dune_raider")), (203, ("desert", "mummy")),
    (204, ("desert", "lizard_master")), (205, ("desert/beamon", "beamon")),
    (301, ("snow", "frost_wolf")), (302, ("snow", "yeti")), (303, ("snow", "ice_troll")),
    (304, ("snow", "devil")), (305, ("snow/barbarian", "barbarian")),
    (401, ("volcano", "lava_crab")), (402, ("volcano", "ember_hound")), (403, ("volcano", "cinder_golem")),
    (404, ("volcano", "magic_eye")), (405, ("volcano/fiery_dragon", "fiery_dragon")),
    (501, ("devil", "hellspawn")), (502, ("devil", "bone_knight")), (503, ("devil", "shadow_bat")),
])
RANGED_MODELS = {104, 204, 304, 404}
BOSS_MODELS = {105, 205, 305, 405}

# kind id: (model, name, element, blood, atk, move, attack_spd, range, body_rate, def, repel_res, grade)
# grade: 0 ordinary, 1 small boss, 2 big boss
MONSTERS = OrderedDict([
    (1031, (103, "Goblin Scout", WIND, 80, 10, 50, 500, 30, 1.0, 0, 100, 0)),
    (1011, (101, "Bog Frog", WATER, 90, 9, 70, 600, 20, 0.9, 0, 0, 0)),
    (1021, (102, "Mossback", EARTH, 150, 12, 35, 400, 30, 1.0, 150, 300, 0)),
    (1041, (104, "Snapvine", EARTH, 110, 14, 40, 350, 500, 1.0, 0, 0, 0)),
    (1032, (103, "Goblin Warchief", WIND, 600, 30, 40, 450, 40, 1.4, 150, 600, 1)),
    (1051, (105, "Barrow Wraith", EARTH, 2000, 25, 60, 250, 300, 1.0, 200, 900, 2)),
    (2011, (201, "Sand Scarab", EARTH, 100, 12, 55, 500, 25, 1.0, 200, 200, 0)),
    (2021, (202, "Dune Raider", FIRE, 110, 14, 65, 550, 30, 1.0, 0, 100, 0)),
    (2031, (203, "Wrapped Dead", EARTH, 170, 13, 35, 400, 30, 1.0, 100, 300, 0)),
    (2041, (204, "Lizard Shaman", FIRE, 120, 16, 45, 350, 350, 1.0, 0, 100, 0)),
    (2032, (203, "Tomb Lord", EARTH, 700, 32, 35, 450, 40, 1.4, 200, 600, 1)),
    (2051, (205, "Sand Behemoth", EARTH, 3200, 25, 45, 350, 40, 1.0, 300, 900, 2)),
    (3011, (301, "Frost Wolf", WATER, 100, 13, 85, 700, 25, 1.0, 0, 100, 0)),
    (3021, (302, "Snow Yeti", WATER, 220, 18, 35, 400, 35, 1.1, 100, 500, 0)),
    (3031, (303, "Ice Troll", WIND, 160, 16, 45, 450, 30, 1.0, 150, 300, 0)),
    (3041, (304, "Hex Imp", FIRE, 120, 18, 50, 350, 400, 1.0, 0, 100, 0)),
    (3022, (302, "Elder Yeti", WATER, 900, 36, 35, 450, 45, 1.4, 200, 700, 1)),
    (3051, (305, "Frost Barbarian", WATER, 3600, 35, 40, 400, 50, 1.0, 350, 900, 2)),
    (4011, (401, "Lava Crab", FIRE, 140, 15, 40, 450, 25, 1.0, 300, 300, 0)),
    (4021, (402, "Ember Hound", FIRE, 110, 16, 80, 650, 25, 1.0, 0, 100, 0)),
    (4031, (403, "Cinder Golem", EARTH, 240, 20, 30, 350, 35, 1.1, 200, 700, 0)),
    (4041, (404, "Watcher Eye", WIND, 130, 20, 45, 350, 450, 1.0, 0, 100, 0)),
    (4032, (403, "Magma Colossus", EARTH, 1000, 40, 30, 400, 45, 1.4, 250, 800, 1)),
    (4051, (405, "Ashwing Drake", FIRE, 3000, 35, 70, 300, 100, 1.0, 300, 900, 2)),
    (5011, (501, "Hellspawn", FIRE, 140, 18, 55, 500, 30, 1.0, 100, 200, 0)),
    (5021, (502, "Bone Knight", EARTH, 220, 20, 40, 450, 35, 1.0, 300, 400, 0)),
    (5031, (503, "Shadow Bat", WIND, 90, 14, 95, 700, 20, 0.9, 0, 0, 0)),
    (5022, (502, "Doom Knight", EARTH, 1100, 42, 40, 450, 45, 1.4, 350, 800, 1)),
])


def build_monsters():
    for mid, (model, name, el, blood, atk, move, aspd, rng, body, df, repel, grade) in MONSTERS.items():
        own, weak, other = ((500, -200, 100), (500, -150, 150), (600, 0, 200))[grade]
        mdef = {e: other for e in ELEMENTS}
        mdef[el] = own
        mdef[beats(el)] = weak
        res = (100, 300, 500)[grade]
        add("monster", **{
            "model_id": model, "mdef_fire": mdef[FIRE], "mdef_earth": mdef[EARTH], "mdef_wind": mdef[WIND],
            "monster_id": mid, "move": move, "repel_res": repel, "atk": atk, "burning_res": res,
            "body_rate": body, "range": rng, "mdef_water": mdef[WATER], "blood": blood, "department": el,
            "attack_spd": aspd, "stun_res": res, "paralysis_res": res, "def": df,
            "frozen_res": res})
        add("monster_name", monster_id=mid, name_en=name)


# Boss parameter rows: small bosses use 1; big bosses use kind * 10 + tier (tier 1 to 5).
BOSS_KIND = {105: 1, 205: 2, 305: 3, 405: 4}
BOSS_SKILL = {
    1: (10, 9, 8, 7, 6),        # night wraith: seconds it stays visible before fading out
    2: (35, 30, 25, 22, 20),    # sand behemoth: hit-point step (%) between its charges
    3: (15, 20, 25, 30, 36),    # frost barbarian: chance (%) to block an arrow or turret hit
    4: (2, 3, 4, 5, 6),         # ashwing drake: monsters it calls every ten seconds
}


def boss_param_of(kind_id, tier):
    model = MONSTERS[kind_id][0]
    return BOSS_KIND[model] * 10 + tier


def build_boss_params():
    add("boss_param", param_id=1, skill_param=0)
    for kind in sorted(BOSS_SKILL):
        for tier, value in enumerate(BOSS_SKILL[kind], 1):
            add("boss_param", param_id=kind * 10 + tier, skill_param=value)


# ---------------------------------------------------------------------------------------------
# Equipment: bows 11-14, turrets 21-24, research 31-33
# ---------------------------------------------------------------------------------------------

BOWS = OrderedDict([  # id: element, attack, agility, unlock stage, name, forms
    (11, (WIND, 50, 1200, 0, "Sylph", ("Sylph Shortbow", "Sylph Longbow", "Sylph Warbow", "Sylph Greatbow",
                                       "Sylph Sovereign"))),
    (12, (EARTH, 65, 900, 20, "Gnome", ("Gnome Crossbow", "Gnome Arbalest", "Gnome Siegebow",
                                        "Gnome Mountainbreaker", "Gnome Worldshaper"))),
    (13, (WATER, 65, 1050, 40, "Undine", ("Undine Bow", "Undine Tidebow", "Undine Wavecaller",
                                          "Undine Stormtide", "Undine Abyssal"))),
    (14, (FIRE, 80, 1000, 70, "Salamander", ("Salamander Bow", "Salamander Flamebow", "Salamander Pyrebow",
                                             "Salamander Infernal", "Salamander Sunfire"))),
])
TURRETS = OrderedDict([  # id: element, attack, agility, unlock stage, forms
    (21, (WIND, 30, 550, 2, ("Storm Spire", "Storm Spire II", "Storm Spire III", "Storm Spire IV",
                             "Storm Spire V"))),
    (22, (EARTH, 40, 450, 12, ("Quake Tower", "Quake Tower II", "Quake Tower III", "Quake Tower IV",
                               "Quake Tower V"))),
    (23, (WATER, 32, 520, 30, ("Frost Tower", "Frost Tower II", "Frost Tower III", "Frost Tower IV",
                               "Frost Tower V"))),
    (24, (FIRE, 45, 420, 60, ("Blaze Tower", "Blaze Tower II", "Blaze Tower III", "Blaze Tower IV",
                              "Blaze Tower V"))),
])
# Per form (1 to 5) of bows and turrets.
W_MAXLV = (20, 40, 60, 80, 99)
W_ATK_MULT = (1, 3, 8, 18, 34)
W_ATK_GROWTH = (0.1, 0.12, 0.16, 0.2, 0.24)
W_UPG_EXP = (10, 30, 60, 100, 150)
W_UPG_EXP_GROWTH = (5, 8, 12, 16, 20)
W_EVO_COST = (5000, 20000, 60000, 150000)

RESEARCH = OrderedDict([  # id: element, names, (atk, growth) per form, what it is
    (31, (EARTH, ("Rampart",), ((500, 60),))),
    (32, (WATER, ("Apprentice Arcanum", "Adept Arcanum", "Archmage Arcanum"), ((10, 3), (100, 5), (300, 8)))),
    (33, (WIND, ("Fletching", "Master Fletching", "Grand Fletching"), ((5, 2), (65, 4), (230, 6)))),
])
R_MAXLV = (30, 40, 50)
R_COST = ((100, 20, 700), (800, 40, 2400), (2500, 80, 6000))   # coins per level: base, growth, cap
R_EVO_COST = (8000, 40000)
R_SINGLE_MAXLV = 100            # the rampart does not evolve: one long climb
R_SINGLE_COST = (100, 30, 4000)

TOWER_PARAMS = {  # turret: per form (param1, param2)
    21: [(2, 700), (3, 740), (4, 780), (5, 820), (6, 860)],        # bounces, damage rate of each bounce
    22: [(0, 400), (0, 600), (0, 800), (0, 1000), (0, 1200)],      # stun on hit, milliseconds
    23: [(2, 800), (2, 820), (3, 840), (4, 860), (5, 880)],        # targets per volley, damage rate
    24: [(80, 500), (100, 550), (120, 600), (140, 650), (160, 700)],  # splash radius, splash damage rate
}

# Skills carried by each piece, in the order skill_1 .. skill_4.
CARRIES = {
    11: (111, 112, 241), 12: (121, 122, 341), 13: (131, 132, 136), 14: (141, 142, 146),
    21: (113, 116), 22: (123, 126), 23: (133,), 24: (143,),
    31: (201, 202), 32: (211, 212, 213), 33: (221, 222, 223),
}


def equipment_evolution_list(form_id, el, k):
    pairs = {
        1: [(rune(el, 1), 6), (VALOR, 2)],
        2: [(rune(el, 1), 10), (rune(el, 2), 4), (VALOR, 5)],
        3: [(rune(el, 2), 10), (rune(el, 3), 3), (VALOR, 10), (ARCANE, 3)],
        4: [(rune(el, 2), 15), (rune(el, 3), 8), (VALOR, 20), (ARCANE, 8)],
    }[k]
    return material_list(10000 + form_id, pairs)


def build_weapon(eid, el, atk, spd, spd_step, spd_growth, forms, kind_word):
    base_model = (1000 if eid < 20 else 2000) + (eid % 10) * 100
    for k in range(1, 6):
        fid = eid * 10 + k
        a = int(round(atk * W_ATK_MULT[k - 1]))
        g = max(1, int(round(atk * W_ATK_GROWTH[k - 1])))
        s = spd + spd_step * (k - 1)
        maxlv = W_MAXLV[k - 1]
        last = k == 5
        add("project", upg_cost_type=0, model_id=base_model + k, upg_cost=k, max_lv=maxlv, atk_growth=g,
            evo_cost=0 if last else W_EVO_COST[k - 1], atk=a, evo_target=0 if last else fid + 1, element=el,
            upg_cost_max=k + 2, evo_item=0 if last else equipment_evolution_list(fid, el, k), upg_item=0,
            spd_growth=spd_growth, evo_cost_type=0, upg_exp=W_UPG_EXP[k - 1], atk_max=a + (maxlv - 1) * g,
            upg_cost_growth=1, spd=s, arrow_id=fid, upg_exp_growth=W_UPG_EXP_GROWTH[k - 1],
            spd_max=s + (maxlv - 1) * spd_growth)
        add("project_name", project_id=fid, name_en=forms[k - 1],
            des_en=weapon_description(eid, el, k, kind_word))


def weapon_description(eid, el, k, kind_word):
    stage = ("", "It has been evolved once.", "It has been evolved twice.", "It has been evolved three times.",
             "Fully evolved: it can grow no further.")[k - 1]
    if eid < 20:
        favoured = EL_LOW[el % 4 + 1]
        text = "A %s bow. Its arrows strike %s monsters harder." % (EL_LOW[el], favoured)
    else:
        text = {
            21: "A wind turret whose bolts leap from monster to monster.",
            22: "An earth turret whose boulders stun what they hit.",
            23: "A water turret that fires at several monsters at once.",
            24: "A fire turret whose shells burst and scorch everything nearby.",
        }[eid]
    return (text + " " + stage).strip()


def build_equipment():
    for eid, (el, atk, spd, unlock, soul, forms) in BOWS.items():
        build_weapon(eid, el, atk, spd, 100, 5, forms, "bow")
    for eid, (el, atk, spd, unlock, forms) in TURRETS.items():
        build_weapon(eid, el, atk, spd, 50, 2, forms, "turret")
        for k, (p1, p2) in enumerate(TOWER_PARAMS[eid], 1):
            add("tower_param", tower_id=eid * 10 + k, rang=700, param2=p2, param1=p1)
    research_text = {
        31: "The wall's stonework: more hit points with every level. Its research skills add defence and repairs.",
        32: "The magic of the wall: its power is added to every turret's attack, and its skills give mana.",
        33: "The craft of arrows: its power is added to every bow's attack, and its skills add knock-back, "
            "critical hits and split shots.",
    }
    for eid, (el, names, forms) in RESEARCH.items():
        nforms = len(forms)
        for k in range(1, nforms + 1):
            fid = eid * 10 + k
            a, g = forms[k - 1]
            last = k == nforms
            if nforms == 1:
                maxlv, (cost, growth, cap) = R_SINGLE_MAXLV, R_SINGLE_COST
                upg = material_list(20000 + fid, [(mineral(el, 1), 2)])
            else:
                maxlv, (cost, growth, cap) = R_MAXLV[k - 1], R_COST[k - 1]
                upg = material_list(20000 + fid, [(mineral(el, k), 2)] + ([(ARCANE, 1)] if k == 3 else []))
            evo = 0
            if not last:
                evo = material_list(10000 + fid, [(rune(el, 1), 6), (VALOR, 3)] if k == 1 else
                                    [(rune(el, 2), 10), (rune(el, 3), 4), (VALOR, 8), (ARCANE, 4)])
            # Research is bought level by level with coins and minerals: no forging experience. Its agility is
            # not used (only its attack is), 1000 keeps every row's agility positive.
            add("project", upg_cost_type=0, model_id=3000 + (eid % 10) * 100 + k, upg_cost=cost, max_lv=maxlv,
                atk_growth=g, evo_cost=0 if last else R_EVO_COST[k - 1], atk=a, evo_target=0 if last else fid + 1,
                element=el, upg_cost_max=cap, evo_item=evo, upg_item=upg, spd_growth=0, evo_cost_type=0,
                upg_exp=0, atk_max=a + (maxlv - 1) * g, upg_cost_growth=growth, spd=1000, arrow_id=fid,
                upg_exp_growth=0, spd_max=1000)
            add("project_name", project_id=fid, name_en=names[k - 1], des_en=research_text[eid])
    for eid in list(BOWS) + list(TURRETS) + list(RESEARCH):
        el = (BOWS.get(eid) or TURRETS.get(eid) or RESEARCH.get(eid))[0]
        unlock = BOWS[eid][3] if eid in BOWS else TURRETS[eid][3] if eid in TURRETS else 0
        skills = list(CARRIES[eid]) + [0] * (4 - len(CARRIES[eid]))
        add("project_show", element=el, skill_1=skills[0], skill_2=skills[1], skill_3=skills[2],
            skill_4=skills[3], unlock_stage=unlock, position=eid // 10, project_id=eid)


def build_bow_souls():
    bonus_word = {WIND: "critical chance", EARTH: "wall defence", WATER: "mana regeneration",
                  FIRE: "knock-back"}
    for eid, (el, atk, spd, unlock, soul, forms) in BOWS.items():
        for k in range(1, 6):
            key = (eid % 10) * 1000 + k
            s_atk, s_spd = 20 * k * k, 20 * k
            special = {WIND: 20 * k, EARTH: 5 * k, WATER: 5 * k, FIRE: 5 * k}[el]
            add("super_skill", skill_id=key, spd=s_spd, atk=s_atk, special=special)
            if el == WIND:
                extra = "+%d.%d%% %s" % (special // 10, special % 10, bonus_word[el])
            elif el == WATER:
                extra = "+%d mana every 10 s" % special
            else:
                extra = "+%d %s" % (special, bonus_word[el])
            add("super_skill_name", skill_id=key, name_en="%s Soul %s" % (soul, "I II III IV V".split()[k - 1]),
                des_en="The %s bound to this bow: +%d attack, +%d agility, %s." % (
                    soul.lower(), s_atk, s_spd, extra))
    for k in range(1, 4):
        special = 50 * k
        add("super_skill", skill_id=5000 + k, spd=0, atk=0, special=special)
        add("super_skill_name", skill_id=5000 + k, name_en="Fletcher's Soul %s" % "I II III".split()[k - 1],
            des_en="Awakened once all four bow souls are owned: every bow shoots one arrow more and deals "
                   "%d%% more damage." % (special // 10))


# ---------------------------------------------------------------------------------------------
# Skills
# ---------------------------------------------------------------------------------------------

ACTIVE = OrderedDict([
    # id: (element, names of forms, power, mana, cooldown, break, title, description)
    (111, (WIND, ("Wind Blade", "Blade Fan", "Gale Fan"), 100, 20, 6, 0, "Damage",
           "Hurls blades of wind along your aim; each deals # damage to every monster it passes.")),
    (112, (WIND, ("Tornado", "Twin Tornado", "Tornado Storm"), 120, 35, 12, 1, "Damage",
           "A tornado sweeps the lane, dealing # damage and hurling monsters back. Breaks bosses' guard.")),
    (113, (WIND, ("Lightning", "Lightning Strip", "Thunderstorm"), 150, 45, 15, 0, "Damage",
           "Lightning strikes for # damage and paralyses the monsters it hits.")),
    (121, (EARTH, ("Earth Barrier", "Great Barrier", "Mountain Barrier"), 80, 40, 20, 0, "Heal",
           "Raises a stone barrier in front of the wall that holds monsters back and repairs # hit points.")),
    (122, (EARTH, ("Stone Spikes", "Spike Ring", "Spike Field"), 130, 30, 12, 1, "Damage",
           "Stone spikes burst from the ground for # damage and stun. Breaks bosses' guard.")),
    (123, (EARTH, ("Boulder", "Rockslide", "Meteor Rain"), 160, 50, 18, 1, "Damage",
           "Boulders fall from the sky for # damage each and stun. Breaks bosses' guard.")),
    (131, (WATER, ("Ice Bomb Arrow", "Frost Burst Arrow", "Glacier Arrow"), 110, 25, 10, 0, "Damage",
           "An ice arrow bursts into freezing blasts; each deals # damage and freezes.")),
    (132, (WATER, ("Acid Rain", "Corroding Rain", "Dissolving Storm"), 90, 40, 16, 0, "Power",
           "Acid rain falls on the whole field for five seconds with a power of #, weakening every monster's attack.")),
    (133, (WATER, ("Ice Boulder", "Ice Barrage", "Ice Avalanche"), 150, 55, 20, 1, "Damage",
           "Huge ice cubes crash down for # damage each and freeze. Breaks bosses' guard.")),
    (141, (FIRE, ("Fire Pike", "Fire Pike Volley", "Inferno Pikes"), 0, 25, 8, 0, "Damage",
           "Launches fire pikes along your aim, each dealing # damage. Its power also hones the Salamander "
           "bow: every point adds 0.1% to the bow's damage.")),
    (142, (FIRE, ("Fire Arrow Rain", "Burning Rain", "Hellfire Rain"), 120, 40, 14, 0, "Damage",
           "A rain of fire arrows deals up to # damage and sets the monsters burning.")),
    (143, (FIRE, ("Fire Field", "Sea of Fire", "Ocean of Flames"), 160, 60, 22, 1, "Damage",
           "Sets the ground ablaze for # damage; monsters inside keep burning. Breaks bosses' guard.")),
])
A_MAXLV = (10, 15, 20)
A_VALUE_MULT = (1.0, 2.8, 7.0)
A_GROWTH_DIV = (6.0, 4.0, 2.0)
FIRE_PIKE_VALUES = ((80, 8), (180, 10), (350, 15))   # kept low: the pike's value is also a damage bonus

# Passive and research skills. Those with one form level up a long way instead of evolving; the
# split shot evolves, and its forms add arrows (two, three, four; the fletcher's soul adds a fifth).
PASSIVE = OrderedDict([
    # id: (element, names, (value, growth, max level) per form, show rate, title, description)
    (116, (WIND, ("Static Charge",), ((100, 15, 30),), 100,
           "Bonus", "Every paralysis caused by your skills lasts #% longer.")),
    (126, (EARTH, ("Aftershock",), ((100, 15, 30),), 100,
           "Bonus", "Every stun caused by your skills lasts #% longer.")),
    (136, (WATER, ("Deep Chill",), ((100, 15, 30),), 100,
           "Bonus", "Every freeze caused by your skills lasts #% longer.")),
    (146, (FIRE, ("Searing Heat",), ((100, 15, 30),), 100,
           "Bonus", "Every burn caused by your skills deals #% more damage.")),
    (241, (WIND, ("Swift String",), ((30, 8, 30),), 100,
           "Bonus", "This bow shoots #% faster.")),
    (341, (EARTH, ("Piercing Tips",), ((20, 8, 30),), 100,
           "Bonus", "This bow's arrows ignore #% of the monsters' armour.")),
])

RESEARCH_SKILLS = OrderedDict([
    # id: (carrier, names, (value, growth, max level) per form, show rate, unlock level, unlock rank, title,
    #      description)
    (201, (31, ("Reinforced Stone",), ((2, 2, 40),), 1000, 1, 1,
           "Defence", "Each blow on the wall is lessened by #.")),
    (202, (31, ("Masonry",), ((5, 3, 40),), 1000, 5, 1,
           "Repair", "The wall repairs # hit points every 10 seconds.")),
    (211, (32, ("Mana Well",), ((100, 8, 40),), 1000, 1, 1,
           "Mana", "The wall holds # mana for your skills.")),
    (212, (32, ("Mana Spring",), ((12, 2, 40),), 1000, 1, 1,
           "Regeneration", "The wall regains # mana every 10 seconds.")),
    (213, (32, ("Quick Chant",), ((20, 6, 40),), 100, 10, 1,
           "Bonus", "Every skill cools down #% faster.")),
    (221, (33, ("Heavy Heads",), ((5, 1, 40),), 1000, 1, 1,
           "Knock-back", "Every arrow pushes monsters back by # paces.")),
    (222, (33, ("Keen Eye",), ((20, 4, 40),), 100, 5, 1,
           "Chance", "Arrows have a #% chance to deal double damage.")),
    (223, (33, ("Split Shot", "Triple Shot", "Quad Shot"), ((100, 10, 10), (220, 10, 15), (380, 10, 20)), 100,
           10, 2, "Bonus", "Every shot looses two or more arrows; together they deal #% more damage.")),
])


def carrier_of(skill_id):
    for eid, skills in CARRIES.items():
        if skill_id in skills:
            return eid
    raise SystemExit("skill %d has no carrier" % skill_id)


def skill_cost_lists(form_id, el, k, forms):
    """Upgrade list (up to three materials per level) and evolution list (0 for a last form)."""
    if forms == 1:
        upg = [(mineral(el, 1), 3)]
    else:
        upg = {
            1: [(mineral(el, 1), 2)],
            2: [(mineral(el, 2), 2), (rune(el, 1), 1)],
            3: [(mineral(el, 3), 2), (rune(el, 2), 1), (ARCANE, 1)],
        }[k]
    upg_id = material_list(30000 + form_id, upg)
    evo_id = 0
    if k < forms:
        evo = [(rune(el, 1), 5), (rune(el, 2), 2), (ARCANE, 2)] if k == 1 else \
            [(rune(el, 2), 8), (rune(el, 3), 3), (ARCANE, 6)]
        evo_id = material_list(40000 + form_id, evo)
    return upg_id, evo_id


S_UPG = ((200, 50, 1000), (1000, 100, 3000), (3000, 200, 8000))   # coins per level: base, growth, cap
S_UPG_SINGLE = (200, 100, 5000)                                    # skills of a single form
S_EVO_COST = (5000, 30000)


def add_skill_form(sid, k, forms, el, value, growth, maxlv, mana, mana_growth, cd, brk, show_rate,
                   unlock_level, unlock_rank, name, title, des):
    fid = sid * 10 + k
    upg_id, evo_id = skill_cost_lists(fid, el, k, forms)
    cost, cgrowth, cap = S_UPG_SINGLE if forms == 1 else S_UPG[k - 1]
    last = k == forms
    add("skill", upg_cost=cost, evo_target=0 if last else fid + 1, cd=cd, upg_cost_max=cap,
        param1_max=value + (maxlv - 1) * growth, upg_cost_type=0, skill_id=fid, mana_cost_growth=mana_growth,
        upg_item=upg_id, break_flag=brk, evo_item=evo_id, param1=value, max_level=maxlv,
        unlock_level=unlock_level, unlock_rank=unlock_rank, mana_cost=mana, des_show_rate=show_rate,
        param1_growth=growth, evo_cost=0 if last else S_EVO_COST[k - 1], element=el, evo_cost_type=0,
        upg_cost_growth=cgrowth)
    add("skill_name", skill_id=fid, upg_title_en=title, des_en=des, name_en=name)


def skill_unlock(sid):
    """(unlock level, unlock rank) of a skill's first form on its carrier."""
    eid = carrier_of(sid)
    pos = CARRIES[eid].index(sid)
    if eid // 10 == 1:
        return ((1, 1), (10, 1), (1, 2))[pos]
    return ((2, 1), (1, 2))[pos]


def build_skills():
    for sid, (el, names, power, mana, cd, brk, title, des) in ACTIVE.items():
        lvl, rank = skill_unlock(sid)
        for k in range(1, 4):
            if sid == 141:
                value, growth = FIRE_PIKE_VALUES[k - 1]
            else:
                value = int(round(power * A_VALUE_MULT[k - 1]))
                growth = max(1, int(round(power / A_GROWTH_DIV[k - 1])))
            add_skill_form(sid, k, 3, el, value, growth, A_MAXLV[k - 1], int(round(mana * (1, 1.2, 1.4)[k - 1])),
                           0 if k == 1 else 1, max(3, cd - (k - 1)), brk, 1000, lvl if k == 1 else 1,
                           rank + k - 1, names[k - 1], title, des)
        add("skill_show", skill_id=sid, unlock_rank=rank, unlock_level=lvl)
    passive = [(sid, el, names, forms, show, skill_unlock(sid), title, des)
               for sid, (el, names, forms, show, title, des) in PASSIVE.items()]
    passive += [(sid, RESEARCH[eid][0], names, forms, show, (lvl, rank), title, des)
                for sid, (eid, names, forms, show, lvl, rank, title, des) in RESEARCH_SKILLS.items()]
    for sid, el, names, forms, show, (lvl, rank), title, des in passive:
        max_rank = 5 if carrier_of(sid) // 10 < 3 else 3
        for k, (value, growth, maxlv) in enumerate(forms, 1):
            # Never cast: no mana cost, and the cool-down (kept at 1) is not used.
            add_skill_form(sid, k, len(forms), el, value, growth, maxlv, 0, 0, 1, 0, show,
                           lvl if k == 1 else 1, min(max_rank, rank + k - 1), names[k - 1], title, des)
        add("skill_show", skill_id=sid, unlock_rank=rank, unlock_level=lvl)


# ---------------------------------------------------------------------------------------------
# Stages
# ---------------------------------------------------------------------------------------------

WORLD_NAMES = ("forest", "desert", "snow", "volcano", "devil")
WORLD_ELEMENT = (WIND, EARTH, WATER, FIRE, None)
# Ordinary kinds by world with the position (1-20 within the world) from which they join on the first
# pass through the world; small boss; big bosses.
WORLD_POOLS = (
    [(1031, 1), (1011, 2), (1021, 4), (1041, 7)],
    [(2011, 1), (2021, 1), (2031, 3), (2041, 6)],
    [(3011, 1), (3021, 1), (3031, 3), (3041, 6)],
    [(4011, 1), (4021, 1), (4031, 3), (4041, 6)],
    [(5011, 1), (5031, 1), (5021, 3), (3041, 6), (2041, 6)],
)
WORLD_SMALL_BOSS = (1032, 2032, 3022, 4032, 5022)
WORLD_BIG_BOSS = ((1051,), (2051,), (3051,), (4051,), None)
LATE_POOL = [1011, 1041, 2021, 2041, 3011, 3041, 4021, 4041, 5021, 5031]
BIG_BOSSES = (1051, 2051, 3051, 4051)
LAST_EXPLICIT = 300
BAND_STEP = 25
LAST_BAND = 1000


def hp_rate(s):
    if s <= LAST_EXPLICIT:
        return 1 + 0.08 * (s - 1) + 0.0008 * (s - 1) ** 2
    return hp_rate(LAST_EXPLICIT) + 0.7 * (s - LAST_EXPLICIT)


def attack_rate(s):
    if s <= LAST_EXPLICIT:
        return 1 + 0.04 * (s - 1) + 0.0002 * (s - 1) ** 2
    return attack_rate(LAST_EXPLICIT) + 0.2 * (s - LAST_EXPLICIT)


def world_of(s):
    return ((s - 1) // 20) % 5 if s <= LAST_EXPLICIT else None


def pool_of(s):
    w = world_of(s)
    if w is None:
        return list(LATE_POOL)
    p = (s - 1) % 20 + 1
    first_pass = s <= 100
    return [mid for mid, joins in WORLD_POOLS[w] if not first_pass or p >= joins]


def waves_of(s):
    n = min(3 + (s - 1) // 8, 10)
    gap = 12 - min(s // 30, 4)
    base = 2 + min(s // 25, 6)
    times = [3 + i * gap for i in range(n)]
    counts = [min(base + i % 3, 10) for i in range(n)]
    return counts, times


def boss_tier(s):
    return 1 + min(s // 60, 4)


def reward_band(s):
    return min((s - 1) // 10, 30)


def big_bosses_of(s):
    w = world_of(s)
    if w is not None and WORLD_BIG_BOSS[w] is not None:
        return list(WORLD_BIG_BOSS[w])
    if w == 4:   # the devil's domain brings two bosses at once
        return [1051, 3051] if (s // 10) % 2 == 1 else [2051, 4051]
    k = (s // 10) % 4
    return [BIG_BOSSES[k]] if s % 50 else [BIG_BOSSES[k], BIG_BOSSES[(k + 1) % 4]]


def small_boss_of(s):
    w = world_of(s)
    return WORLD_SMALL_BOSS[w] if w is not None else WORLD_SMALL_BOSS[(s // 10) % 5]


def element_of_kind(mid):
    return MONSTERS[mid][2]


def stage_row(s, growth):
    counts, times = waves_of(s)
    w = world_of(s)
    add("monster_formation", formation_id=s, formation_fix=cell(counts), formation_time=cell(times))
    add("stage_info", stage_id=s, boss_mon_cd=250, attack_growth=0.2 if growth else 0.0,
        hp_growth=0.7 if growth else 0.0, attack_rate=attack_rate(s), normal_monster=cell(pool_of(s)),
        single_cd=min(120 + s, 350), scene_id=0 if w is None else w + 1, hp_rate=hp_rate(s), formation_id=s,
        formation_amount=s // 25, reward_id=1000 + reward_band(s))


def custom_rows(s):
    """Scripted monsters of stage s: a small boss every fifth stage, big bosses every tenth."""
    if s % 5:
        return
    counts, times = waves_of(s)
    pool = pool_of(s)
    tier = boss_tier(s)
    if s % 10 == 5:
        t = times[len(times) // 2] + 4
        boss = small_boss_of(s)
        add("stage_custom", stage_id=s, boss_param=1, start_time=t,
            extra_reward=2100 + tier * 10 + element_of_kind(boss), mosterid=boss, quantity=1)
        add("stage_custom", stage_id=s, boss_param=0, start_time=t + 2, mosterid=pool[-1], quantity=3)
        return
    t = times[-1] + 8
    bosses = big_bosses_of(s)
    add("stage_custom", stage_id=s, boss_param=0, start_time=t - 3, mosterid=pool[0], quantity=4)
    for i, boss in enumerate(bosses):
        add("stage_custom", stage_id=s, boss_param=boss_param_of(boss, tier), start_time=t + 12 * i,
            extra_reward=2000 + tier * 10 + element_of_kind(boss) if i == 0 else 0, mosterid=boss, quantity=1)
    add("stage_custom", stage_id=s, boss_param=0, start_time=t + 6, mosterid=pool[-1], quantity=5)


def build_stages():
    for s in range(1, LAST_EXPLICIT + 1):
        stage_row(s, growth=(s == LAST_EXPLICIT))
    for s in range(LAST_EXPLICIT + BAND_STEP, LAST_BAND + 1, BAND_STEP):
        stage_row(s, growth=True)
    for s in range(5, 501, 5):
        custom_rows(s)
    build_resist_hints()


def build_resist_hints():
    """Before the stage where a monster kind first appears, show what it resists."""
    seen = set()
    for s in range(1, LAST_EXPLICIT + 1):
        kinds = list(pool_of(s))
        for row in DOC["stage_custom"]:
            if row["stage_id"] == s:
                kinds.append(row["mosterid"])
        new = [k for k in dict.fromkeys(kinds) if k not in seen]
        seen.update(new)
        if s in (1, 101):   # these stages open with their own tutorial instead
            continue
        if s == 2:
            new = [1031] + new   # the first stage's scout has had no hint yet
        for mid in new:
            grade = MONSTERS[mid][11]
            add("tutorial_resist", body_rate=(1.0, 0.8, 0.6)[grade], monster=mid, stage=s)


# ---------------------------------------------------------------------------------------------
# Rewards
# ---------------------------------------------------------------------------------------------

def build_rewards():
    for b in range(0, 31):
        w = (b // 2) % 5
        el = WORLD_ELEMENT[w] or (b % 4 + 1)
        other = el % 4 + 1
        low, high = (1, None) if b <= 4 else (1, 2) if b <= 14 else (2, 3)
        rid = 1000 + b
        add("reward_list", itemid=mineral(el, low), count=4 + b // 4, rate=100 if b == 0 else 70,
            reward_id=rid, rate_lose=30)
        add("reward_list", itemid=mineral(other, low), count=2, rate=40, reward_id=rid, rate_lose=10)
        if high:
            add("reward_list", itemid=mineral(el, high), count=1 + b // 8, rate=50, reward_id=rid, rate_lose=10)
        if b >= 2:
            rt = 1 if b < 10 else 2 if b < 20 else 3
            add("reward_list", itemid=rune(el, rt), count=1, rate=min(20 + b, 60), reward_id=rid, rate_lose=0)
            add("reward_list", itemid=VALOR, count=1, rate=10 + b // 2, reward_id=rid, rate_lose=0)
    rune_tiers = {1: (1,), 2: (1, 2), 3: (2,), 4: (2, 3), 5: (3,)}
    for tier in range(1, 6):
        for el in ELEMENTS:
            rid = 2000 + tier * 10 + el   # big boss chest
            add("reward_list", itemid=mineral(el, min(1 + tier // 2, 3)), count=3, rate=100, reward_id=rid,
                rate_lose=0)
            for j, rt in enumerate(rune_tiers[tier]):
                add("reward_list", itemid=rune(el, rt), count=2 - j, rate=100 - 50 * j, reward_id=rid, rate_lose=0)
            add("reward_list", itemid=VALOR, count=2, rate=100, reward_id=rid, rate_lose=0)
            add("reward_list", itemid=ARCANE, count=1, rate=60, reward_id=rid, rate_lose=0)
            rid = 2100 + tier * 10 + el   # small boss chest
            add("reward_list", itemid=mineral(el, min(1 + tier // 2, 3)), count=3, rate=100, reward_id=rid,
                rate_lose=0)
            add("reward_list", itemid=rune(el, rune_tiers[tier][0]), count=1, rate=50, reward_id=rid, rate_lose=0)
            add("reward_list", itemid=VALOR, count=1, rate=40, reward_id=rid, rate_lose=0)
    for m in range(1, 5):
        el = WORLD_ELEMENT[m - 1]
        for lv in range(1, 11):
            t = 1 + (lv - 1) // 4
            rid = 3000 + m * 100 + lv
            add("reward_list", itemid=mineral(el, t), count=3, rate=80, reward_id=rid, rate_lose=40)
            add("reward_list", itemid=rune(el, t), count=1, rate=30, reward_id=rid, rate_lose=5)
    add("reward_list", itemid=VALOR, count=1, rate=100, reward_id=5000, rate_lose=50)
    add("reward_list", itemid=ARCANE, count=1, rate=20, reward_id=5000, rate_lose=0)


# ---------------------------------------------------------------------------------------------
# Versus battles
# ---------------------------------------------------------------------------------------------

VS_LEVELS = 10


def vs_base_time(lv):
    return 30 + 10 * (lv - 1)


VS_LEVEL_GAP = 60   # seconds (cups) of capacity above a level's base that lift the player to the next


def build_versus():
    for lv in range(1, VS_LEVELS + 1):
        add("battle_info", lose_min_cup=3, win_max_cup=15 + lv, base_time=vs_base_time(lv), lose_fix_param=5,
            win_fix_param=3, base_cup=VS_LEVEL_GAP * (lv - 1), lose_max_cup=8 + lv, battle_lv=lv, win_min_cup=5)
    for m in range(1, 5):
        w = m - 1
        pool = [mid for mid, _ in WORLD_POOLS[w]]
        for lv in range(1, VS_LEVELS + 1):
            bid = m * 100 + lv
            add("battle", num_growth=0.01 + 0.002 * lv, form_cd=10 - lv // 3, num_start=2 + lv // 2,
                hp_growth=0.01 + 0.002 * lv, lv_up_time=vs_base_time(lv) + VS_LEVEL_GAP, normal_monster=cell(pool),
                single_cd=200 + 10 * lv, battle_lv=lv, scene_id=m, hp_growth_after_3min=0.03 + 0.004 * lv,
                atk_rate=1 + (lv - 1), hp_start=1 + 2 * (lv - 1), reward_id=3000 + bid, battle_id=bid)
            if lv >= 3:
                add("battle_custom", boss_param=1, start_time=60, mosterid=WORLD_SMALL_BOSS[w], quantity=1,
                    battle_id=bid)
            if lv >= 6:
                boss = WORLD_BIG_BOSS[w][0]
                add("battle_custom", boss_param=boss_param_of(boss, min(lv - 5, 5)), start_time=120, mosterid=boss,
                    quantity=1, battle_id=bid)
                add("battle_custom", boss_param=0, start_time=125, mosterid=pool[-1], quantity=4, battle_id=bid)
            if lv >= 9:
                boss = BIG_BOSSES[(w + 1) % 4]
                add("battle_custom", boss_param=boss_param_of(boss, min(lv - 5, 5)), start_time=200, mosterid=boss,
                    quantity=1, battle_id=bid)


def build_adventure():
    """Adventure rows are kept with the document for the record; no game rule reads them."""
    for i, (w, boss) in enumerate(((0, 1051), (1, 2051), (2, 3051)), 1):
        pool = [mid for mid, _ in WORLD_POOLS[w]]
        s = 20 * i
        add("adv_info", attack_rate=attack_rate(s), adv_id=i, boss_mon_cd=250, normal_monster=cell(pool),
            single_cd=200, exp_rate=100, stamina_cost=1, hp_rate=hp_rate(s), formation_id=s, formation_amount=1,
            adv_icon=i, reward_id=1000 + reward_band(s), coin_rate=100)
        add("adv_custom", boss_param=boss_param_of(boss, 1), start_time=60, adv_id=i, quantity=1, mosterid=boss)


# ---------------------------------------------------------------------------------------------
# Player progress, quests, achievements, shop, offers, turntable
# ---------------------------------------------------------------------------------------------

MAX_PLAYER_LEVEL = 100


def build_player_levels():
    for lv in range(1, MAX_PLAYER_LEVEL + 1):
        if lv % 10 == 0 and lv <= 50:
            rtype, num = 11, 1                       # one more point of stage stamina
        elif lv in (15, 35, 55, 75):
            rtype, num = 12, 1                       # one more point of arena stamina
        elif lv % 5 == 0:
            rtype, num = 1, 5 + lv // 10             # crystals
        elif lv % 5 == 3:
            el = (lv // 5) % 4 + 1
            rtype, num = mineral(el, min(1 + lv // 30, 3)), 5   # minerals
        else:
            rtype, num = 0, 300 * lv                 # coins
        add("player_level", reward_num=num, reward_type=rtype, exp=20 + 3 * lv, level=lv)


QUESTS = [
    # id, title, description with '#', plain description, targets by tier, material element
    (101, "Monster Hunter", "Defeat # monsters.", "Defeat monsters in battle.", (60, 100, 150, 200, 260), WIND),
    (102, "Exterminator", "Defeat # monsters.", "Defeat a great many monsters in battle.",
     (120, 200, 300, 400, 500), EARTH),
    (201, "Arena Challenger", "Win # arena battles.", "Win battles in the arena.", (1, 2, 2, 3, 3), FIRE),
    (301, "Forge Master", "Gain # equipment levels by forging.", "Raise the level of bows and turrets.",
     (3, 5, 6, 8, 10), WATER),
    (401, "Spellcaster", "Cast # skills in battle.", "Cast skills in battle.", (10, 15, 20, 30, 40), WIND),
    (402, "Archmage", "Cast # skills in battle.", "Cast many skills in battle.", (25, 35, 50, 60, 80), WATER),
    (501, "Wall Defender", "Win # stages.", "Win normal stages.", (3, 4, 5, 6, 8), EARTH),
    (502, "Campaigner", "Win # stages.", "Win many normal stages.", (6, 8, 10, 12, 15), FIRE),
    (601, "Mana Keeper", "Refill mana with crystals # times.", "Refill the wall's mana with crystals.",
     (1, 2, 2, 3, 3), WATER),
]


def build_quests():
    for qid, title, des_new, des, targets, el in QUESTS:
        rewards = []
        weight = 2 if qid % 100 == 2 else 1
        for tier, target in enumerate(targets):
            rid = qid * 10 + tier
            rewards.append(rid)
            coins = (1000, 2500, 5000, 9000, 15000)[tier] * weight
            crystals = (2, 3, 4, 5, 6)[tier] * weight
            add("quest_reward", item_1=COINS_ITEM, num_1=coins, item_2=CRYSTAL_ITEM, num_2=crystals,
                item_3=mineral(el, min(1 + tier // 2, 3)), num_3=3 * weight, reward_id=rid)
        add("quest", attribute=0, num=cell(targets), type=qid // 100, quest_id=qid, reward=cell(rewards))
        add("quest_name", des=des, des_new=des_new, quest_id=qid, title=title)


ACHIEVEMENTS = [
    # id, name, description with '#' (the next amount), reward description, value template, amounts, rewards
    (101, "Big Spender", "Spend # coins in total.", "Monsters drop more coins.", "+# coins per kill",
     (5000, 30000, 150000, 600000, 2000000), (1, 2, 3, 4, 5)),
    (102, "Slayer", "Defeat # monsters in total.", "Bows and turrets deal more damage.", "+#% damage",
     (500, 3000, 10000, 30000, 80000), (2, 4, 6, 8, 10)),
    (103, "Conqueror", "Reach stage #.", "Battles give more experience.", "+#% experience",
     (10, 30, 60, 100, 200), (10, 20, 30, 40, 50)),
    (104, "Mana Hoarder", "Refill mana with crystals # times.", "Skills cost less mana.", "-# mana per skill",
     (5, 20, 50, 100, 200), (1, 2, 3, 4, 5)),
    (105, "Wind Caller", "Cast wind skills # times.", "Skills deal more damage.", "+#% skill damage",
     (50, 200, 500, 1000, 2000), (1, 2, 3, 4, 5)),
    (106, "Earth Shaker", "Cast earth skills # times.", "Skills deal more damage.", "+#% skill damage",
     (50, 200, 500, 1000, 2000), (1, 2, 3, 4, 5)),
    (107, "Tide Turner", "Cast water skills # times.", "Skills deal more damage.", "+#% skill damage",
     (50, 200, 500, 1000, 2000), (1, 2, 3, 4, 5)),
    (108, "Flame Bearer", "Cast fire skills # times.", "A badge of honour for the masters of fire.",
     "Badge rank #", (50, 200, 500, 1000, 2000), (1, 2, 3, 4, 5)),
    (113, "Bowyer", "Fully evolve # bows.", "Bows deal more damage.", "+#% bow damage",
     (1, 2, 3, 4), (3, 6, 9, 12)),
    (114, "Tower Architect", "Fully evolve # turrets.", "Skills deal more damage.", "+#% skill damage",
     (1, 2, 3, 4), (3, 6, 9, 12)),
    (115, "Bow Master", "Raise # bows to level 99.", "Bows deal more damage.", "+#% bow damage",
     (1, 2, 3, 4), (3, 6, 9, 12)),
    (116, "Tower Master", "Raise # turrets to level 99.", "Skills deal more damage.", "+#% skill damage",
     (1, 2, 3, 4), (3, 6, 9, 12)),
]


def build_achievements():
    for aid, name, des, reward_des, unit, amounts, rewards in ACHIEVEMENTS:
        add("achv", achv_id=aid, amount=cell(amounts), reward=cell(rewards), max_lv=len(amounts))
        add("achv_name", achv_id=aid, name_en=name, des_en=des, reward_des_en=reward_des, reward_unit_en=unit)


COIN_TABLE = ((5000, 15000, 35000), (15000, 45000, 105000), (30000, 90000, 210000))
CRYSTAL_TABLE = (20, 60, 200)


def build_shop():
    prices = {101: "$0.99", 102: "$1.99", 103: "$2.99", 104: "$4.99", 105: "$4.99", 106: "$14.99"}
    for gid in range(101, 107):
        if gid % 2:   # coin packs 101, 103, 105
            k = (gid % 100) // 2 + 1
            nums = [COIN_TABLE[t][k - 1] for t in range(3)]
            add("shop_item", number_200=nums[2], price_type=2, number_100=nums[1], price=prices[gid],
                number=nums[0], item_type=9 + k, tab=1, des_en=("Coin pouch", "Coin chest", "Coin vault")[k - 1],
                name_en="Coins", id=gid)
        else:         # crystal packs 102, 104, 106
            k = (gid % 100) // 2
            n = CRYSTAL_TABLE[k - 1]
            add("shop_item", number_200=n, price_type=2, number_100=n, price=prices[gid], number=n,
                item_type=19 + k, tab=1, des_en=("Crystal pile", "Crystal sack", "Crystal chest")[k - 1],
                name_en="Crystals", id=gid)
    for k, (eid, (el, atk, spd, unlock, soul, forms)) in enumerate(BOWS.items(), 1):
        add("shop_item", number_200=1, price_type=2, number_100=1, price="$2.99", number=1, item_type=eid + 10,
            tab=2, des_en="For the %s bow" % soul, name_en="%s Soul" % soul, id=200 + k)
    for i, (tier, n, price) in enumerate(((1, 10, 10), (1, 10, 10), (1, 10, 10), (1, 10, 10),
                                          (2, 5, 15), (2, 5, 15), (2, 5, 15), (2, 5, 15)), 0):
        el = i % 4 + 1
        mid = mineral(el, tier)
        add("shop_item", number_200=n * 3, price_type=1, number_100=n * 2, price=str(price), number=n,
            item_type=mid, tab=3, des_en="A bundle of %s." % material_name(mid).lower(),
            name_en=material_name(mid), id=301 + i)


def build_gift_packs():
    crystal = [  # level, stage, coins, crystals, price
        (1, 8, 20000, 60, "$1.99"), (1, 60, 50000, 120, "$2.99"), (1, 120, 120000, 200, "$4.99"),
        (1, 200, 250000, 300, "$4.99"),
        (2, 8, 40000, 150, "$4.99"), (2, 60, 100000, 250, "$7.99"), (2, 120, 250000, 400, "$9.99"),
        (2, 200, 500000, 600, "$9.99"),
    ]
    material = [  # level, stage, material kind (+3100 .. +3400), count, price
        (1, 8, 1, 20, "$0.99"), (1, 40, 2, 15, "$1.99"), (1, 100, 3, 10, "$2.99"), (1, 150, 4, 10, "$2.99"),
        (2, 8, 1, 50, "$1.99"), (2, 40, 2, 40, "$3.99"), (2, 100, 3, 25, "$4.99"), (2, 150, 5, 15, "$4.99"),
    ]
    for i, (lv, stage, coins, crystals, price) in enumerate(crystal, 1):
        gid = 1000 + lv * 100 + i
        add("gift_pack_new", item_type=0, price=price, level=lv, item2_num=crystals, item1_num=coins, type=1,
            id=gid, stage=stage)
        if lv == 1:
            add("gift_pack", item_type=0, item2_num=crystals, item1_num=coins, type=1, id=gid, stage=stage)
    for i, (lv, stage, kind, count, price) in enumerate(material, 1):
        gid = 2000 + lv * 100 + i
        add("gift_pack_new", item_type=kind, price=price, level=lv, item2_num=0, item1_num=count, type=2, id=gid,
            stage=stage)
        if lv == 1:
            add("gift_pack", item_type=kind, item2_num=0, item1_num=count, type=2, id=gid, stage=stage)


def build_spinner():
    sets = [  # stage threshold, scale of coins, mineral tier, rune tier
        (0, 1, 1, None), (50, 3, 1, 1), (100, 6, 2, 1), (200, 12, 2, 2), (300, 20, 3, 2),
    ]
    pid = 1
    for stage, scale, mt, rt in sets:
        prizes = [
            (1, 200 * scale, 25), (1, 500 * scale, 15), (2, 2, 10), (mineral(WIND, mt), 3, 12),
            (mineral(EARTH, mt), 3, 12), (mineral(WATER, mt), 3, 10), (mineral(FIRE, mt), 3, 10),
            (2, 10, 6) if rt is None else (rune(stage // 50 % 4 + 1, rt), 2, 6),
        ]
        assert sum(p[2] for p in prizes) == 100
        for item_type, num, rate in prizes:
            add("spinner", item_num=num, item_type=item_type, rate=rate, id=pid, stage=stage)
            pid += 1


# ---------------------------------------------------------------------------------------------
# Tutorial lessons. Each step: (frame type, avatar position, focus flag, arrow flag, text)
# frame 1: a bar beside the guide; 2: a box in the middle. Arrow 1 above, 2 right, 3 below, 4 left.
# ---------------------------------------------------------------------------------------------

TUTORIAL = OrderedDict([
    (1, [  # home screen, first stage: info bar, info bar, stamina bar, stage gate
        (1, 1, 0, 0, "Welcome, Warden! Monsters are marching on our wall. Let me show you around."),
        (1, 1, 1, 0, "This is you. Defeating monsters earns experience, and every new level brings a reward."),
        (1, 1, 1, 3, "Tap your name to choose what the realm will call you."),
        (1, 1, 1, 0, "Every stage costs one stamina. Stamina comes back over time, and each victory returns one."),
        (1, 1, 1, 1, "The stage gate leads to your next battle. Tap it and defend the wall!"),
    ]),
    (2, [  # first battle, no focus
        (1, 2, 0, 0, "Here they come! Touch the battlefield to aim your bow and shoot."),
        (1, 2, 0, 0, "Keep your finger down to keep shooting, and drag it to follow the monsters."),
    ]),
    (3, [  # the first skill button, with the drag demonstration
        (1, 2, 1, 0, "Your Wind Blade is ready. Drag it from its button onto the monsters!"),
        (1, 2, 0, 0, "Skills cost mana and need time to recover. Save them for when monsters bunch up."),
    ]),
    (4, [  # the mana crystal button
        (1, 2, 1, 1, "Low on mana? Tap the crystal to restore 100 mana at once."),
        (1, 2, 0, 0, "Crystals are precious. Spend them when a battle is on the edge."),
    ]),
    (5, [  # archery, second stage: upgrade button, (forge popup: stock, stock, action, close), fight button
        (1, 1, 0, 0, "You brought minerals back from your first victory. Let's make your bow stronger."),
        (1, 1, 0, 0, "Minerals of your bow's own element give half again as much forging experience."),
        (1, 1, 1, 1, "Tap Upgrade to open the forge."),
        (1, 1, 1, 1, "Tap a mineral to put it into the forge."),
        (1, 1, 1, 1, "Add one more."),
        (1, 1, 1, 1, "Now forge!"),
        (1, 1, 1, 3, "Well done. Close the forge."),
        (1, 1, 1, 1, "Your bow is stronger. Back to battle!"),
    ]),
    (6, [  # third stage, after the first turret is unlocked: turret tab, equip button, fight button
        (1, 1, 1, 2, "A turret has joined your wall! Open the turret tab."),
        (1, 1, 1, 1, "Mount it on the wall. Turrets shoot all by themselves."),
        (1, 1, 1, 1, "Let's see it in action!"),
    ]),
    (7, [  # fourth stage: skill panel, first skill, upgrade, (popup: action, close), fight button
        (1, 1, 0, 0, "Skills grow stronger too."),
        (1, 1, 1, 1, "Open your bow's skills."),
        (1, 1, 1, 1, "Choose the Wind Blade."),
        (1, 1, 1, 1, "Tap Upgrade."),
        (1, 1, 1, 1, "Pay coins and minerals to raise its level."),
        (1, 1, 1, 3, "Close the window."),
        (1, 1, 1, 1, "To battle!"),
    ]),
    (8, [  # fifth stage: research tab, then three research cards
        (1, 1, 1, 2, "Research strengthens the wall itself. Open the research tab."),
        (1, 1, 1, 0, "Each research item strengthens a different part of your defence."),
        (1, 1, 1, 0, "Upgrades cost coins and minerals; evolutions ask for runes and essences."),
        (1, 1, 1, 0, "Every level counts, so come back whenever you have coins to spare."),
        (2, 0, 0, 0, "Research never ends. Good luck, Warden!"),
    ]),
    (9, [  # home screen, sixth stage: the arena
        (1, 1, 1, 0, "The arena is open! Fight the recorded battles of other wardens and win cups."),
        (1, 1, 1, 1, "Tap the arena to take a look."),
    ]),
    (10, [  # the second turret slot: turret tab, (a free turret card), the second slot, equip button
        (1, 1, 0, 0, "A second turret slot has opened on your wall."),
        (1, 1, 1, 2, "Open the turret tab."),
        (1, 1, 1, 1, "Choose a turret that is not on the wall yet."),
        (1, 1, 1, 3, "Pick the new slot."),
        (1, 1, 1, 1, "Mount it!"),
    ]),
    (11, [  # battle after the second bow slot opens: the bow
        (1, 2, 1, 2, "You carry two bows now. Tap your bow to switch between them."),
        (1, 2, 0, 0, "Each bow brings its own skills into battle."),
    ]),
    (12, [  # archery after the second bow slot opens: slot, a bow, equip button
        (1, 1, 0, 0, "A second bow slot has opened."),
        (1, 1, 1, 3, "Select the second bow slot."),
        (1, 1, 1, 1, "Choose a bow for it."),
        (1, 1, 1, 1, "Equip it."),
    ]),
])


def build_tutorial():
    for group, steps in TUTORIAL.items():
        for i, (frame, avatar, focus, arrow, text) in enumerate(steps, 1):
            add("tutorial", group=group, frame_type=frame, avatar_position=avatar, focus_flag=focus, des_en=text,
                id=group * 100 + i, arrow_flag=arrow)


# ---------------------------------------------------------------------------------------------
# General texts by id
# ---------------------------------------------------------------------------------------------

TEXTS = OrderedDict([
    (1000, "Settings"), (1001, "ON"), (1002, "OFF"), (1003, "Music"), (1004, "Sound"), (1005, "Connect"),
    (1006, "Log out"),
    (2001, "Lv."), (2002, "EXP"), (2003, "Warden"), (2010, "Stage"), (2011, "Arena"), (2012, "Shop"),
    (2013, "Quests"), (2014, "Honor"),
    (3001, "Elder Woods"), (3002, "Scorched Dunes"), (3003, "Frostmarch"), (3004, "Ember Peaks"),
    (4000, "Fight"), (4001, "Equip"), (4002, "Equipped"), (4004, "Upgrade"), (4005, "Evolve"),
    (4010, "Bow Damage"), (4011, "Attack Speed"), (4012, "Forging EXP"), (4013, "Tower Damage"),
    (4014, "Critical Chance"), (4015, "Knock-back"), (4016, "Mana"), (4017, "Mana Regen"), (4018, "Hit Points"),
    (4019, "Defence"), (4020, "HP Regen"),
    (4030, "Requires"), (4031, "clearing"), (4032, "Stage "), (4033, "to unlock"),
    (4034, "Mana Cost"), (4035, "Cooldown"), (4036, "Passive Skill"), (4038, "Arrow Soul"), (4039, "Max Level"),
    (4040, "Lv."), (4041, "Not enough materials."), (4042, "Tap minerals below to put them into the forge."),
    (4043, "Not enough coins."), (4044, "Not enough crystals."), (4045, "Add"), (4050, "Current"),
    (4051, "Next"), (4052, "Already at the highest level."),
    (4060, "Minerals"), (4061, "Materials"), (4062, "Essences"),
    (5000, "Shop"), (5001, "Buy"), (5002, "Coins"), (5005, "Purchase complete. Thank you!"),
    (6011, "Monsters Killed"), (6012, "Wall Left"), (6013, "Bonus"), (6014, "Loot"), (6015, "Unlocked!"),
    (6016, "Reward"),
    (7001, "Refill your stamina to full right now?"), (7002, "Use crystals to get the missing materials?"),
    (7101, "Enjoying the defence? Rate us!"), (7102, "Rate"),
    (8001, "Draw three new daily quests? Progress on the current ones will be lost."), (8002, "Claim"),
    (9001, "OK"), (9002, "Cancel"), (9003, "Searching for an opponent"),
    (9004, "Connection failed. Please try again later."),
    (11001, "Rankings"), (11002, "Loading"), (11003, "Could not load the rankings."),
    (11004, "--"), (11005, "Total"),
    (12001, "Resists wind:\nless wind damage"),
    (12002, "Resists earth:\nless earth damage"),
    (12003, "Resists water:\nless water damage"),
    (12004, "Resists fire:\nless fire damage"),
])


def build_texts():
    for tid, text in TEXTS.items():
        add("text", text_id=tid, text_en=text)


# ---------------------------------------------------------------------------------------------
# The monster model file
# ---------------------------------------------------------------------------------------------

def anim(name, count, index=1, delay=0.1):
    return OrderedDict([("name", name), ("count", count), ("index", index), ("delay", delay)])


def build_model_file():
    models = OrderedDict()
    for mid, (folder, prefix) in MODELS.items():
        m = OrderedDict()
        flying = mid in (105, 405)
        m["anchor"] = OrderedDict([("x", 0.5), ("y", 0.3 if flying else 0.1)])
        m["shadow"] = OrderedDict([("x", 0.5), ("y", 0.0 if flying else 0.05)])
        m["attack"] = OrderedDict([("x", 0.15), ("y", 0.45)])
        if mid in RANGED_MODELS:
            m["cast"] = OrderedDict([("x", 0.1), ("y", 0.55)])
        m["blood"] = OrderedDict([("x", 0.5), ("y", 1.0)])
        m["bodysize"] = OrderedDict([("w", 0.6 if mid not in BOSS_MODELS else 0.7), ("h", 0.8)])
        m["wait_action"] = mid not in (104,)
        m["path"] = "images/game/monsters/%s/%s" % (folder, prefix)
        a = OrderedDict()
        if mid == 104:
            m["init_img"] = "chomper_born_001.png"
            a["wait"] = anim("chomper_wait", 4)
            a["attack_raise"] = anim("chomper_attack", 4, 1, 0.08)
            a["attack_close"] = anim("chomper_attack", 4, 5, 0.08)
            a["die"] = anim("chomper_die", 6)
        else:
            m["init_img"] = "%s_move_001.png" % prefix
            a["move"] = anim("%s_move" % prefix, 8)
            a["attack_raise"] = anim("%s_attack" % prefix, 4, 1, 0.08)
            a["attack_close"] = anim("%s_attack" % prefix, 4, 5, 0.08)
            a["wait"] = anim("%s_wait" % prefix, 4, 1, 0.12)
            if mid in (105, 405):   # the charged shot of the wraith and the drake's fire breath
                a["attack2_raise"] = anim("%s_attack2" % prefix, 5, 1, 0.1)
                a["attack2_close"] = anim("%s_attack2" % prefix, 5, 6, 0.1)
            if mid in BOSS_MODELS:
                a["die"] = anim("%s_dead" % prefix, 6, 1, 0.12)
            elif mid % 100 in (2, 3):
                a["die"] = anim("%s_die" % prefix, 6)
            # other kinds use the shared death effect
        m["animations"] = a
        models[str(mid)] = m
    return models


# ---------------------------------------------------------------------------------------------
# Checks: the rules the game relies on.
# ---------------------------------------------------------------------------------------------

def check(doc, models):
    errors = []

    def err(msg):
        errors.append(msg)

    ids = {t: {} for t in TABLE_ORDER}
    for t in TABLE_ORDER:
        for r in doc[t]:
            i = r[ID_KEY[t]]
            if i in ids[t] and t not in GROUPED:
                err("%s: duplicate id %d" % (t, i))
            ids[t].setdefault(i, r)

    def has(t, i):
        return i in ids[t]

    def ints(c):
        return [int(x) for x in c.split("|")] if c else []

    if set(ids["item"]) != set(ids["item_name"]):
        err("item and item_name ids differ")
    for r in doc["item_custom"]:
        for k in range(1, 6):
            mid, n = r["item_%d" % k], r["num_%d" % k]
            if (mid == 0) != (n == 0):
                err("item_custom %d slot %d: item %d count %d" % (r["custom_id"], k, mid, n))
            if mid and not has("item", mid):
                err("item_custom %d: no item %d" % (r["custom_id"], mid))
    # equipment
    for r in doc["project"]:
        fid = r["arrow_id"]
        eid = fid // 10
        if not has("project_show", eid):
            err("project %d: no project_show %d" % (fid, eid))
        if not has("project_name", fid):
            err("project %d: no name" % fid)
        if r["evo_target"] and not has("project", r["evo_target"]):
            err("project %d: no evo target %d" % (fid, r["evo_target"]))
        if r["evo_target"] and not r["evo_item"]:
            err("project %d: evolves without a material list" % fid)
        for key in ("evo_item", "upg_item"):
            if r[key] and not has("item_custom", r[key]):
                err("project %d: no item_custom %d" % (fid, r[key]))
        if r["max_lv"] < 1 or r["spd"] <= 0:
            err("project %d: max_lv/spd must be positive" % fid)
        if r["upg_cost_type"] != r["evo_cost_type"]:
            err("project %d: evolution and upgrade currencies differ" % fid)
        if eid // 10 == 2 and not has("tower_param", fid):
            err("turret form %d has no tower_param" % fid)
        if r["atk_max"] != r["atk"] + (r["max_lv"] - 1) * r["atk_growth"]:
            err("project %d: atk_max does not match" % fid)
    for eid, r in ids["project_show"].items():
        if not has("project", eid * 10 + 1):
            err("project_show %d: no first form" % eid)
        for k in ("skill_1", "skill_2", "skill_3", "skill_4"):
            sid = r[k]
            if sid and not (has("skill_show", sid) and has("skill", sid * 10 + 1)):
                err("project_show %d: skill %d has no rows" % (eid, sid))
    carried = {}
    for eid, r in ids["project_show"].items():
        for k in ("skill_1", "skill_2", "skill_3", "skill_4"):
            if r[k]:
                carried.setdefault(r[k], []).append(eid)
    for sid, pieces in carried.items():
        if len(pieces) > 1:
            err("skill %d is carried by several pieces %s" % (sid, pieces))
    for sid in ids["skill_show"]:
        if sid not in carried:
            err("skill %d is carried by no piece" % sid)
    for fid, r in ids["project"].items():
        if fid % 10 > 5 or (fid // 10 in (11, 12, 13, 14) and fid % 10 < 1):
            err("project %d: evolution level out of range" % fid)
    for needed in (11, 12, 13, 14, 21, 22, 23, 24, 31, 32, 33):
        if not has("project_show", needed):
            err("equipment %d missing" % needed)
    # every bow form has a soul row
    for eid in (11, 12, 13, 14):
        for fid in [f for f in ids["project"] if f // 10 == eid]:
            key = (eid % 10) * 1000 + fid % 10
            if not has("super_skill", key) or not has("super_skill_name", key):
                err("bow form %d: no soul row %d" % (fid, key))
    if set(ids["super_skill"]) != set(ids["super_skill_name"]):
        err("super_skill and its names differ")
    # skills
    for r in doc["skill"]:
        fid = r["skill_id"]
        if not has("skill_name", fid):
            err("skill %d: no name" % fid)
        if r["evo_target"] and not has("skill", r["evo_target"]):
            err("skill %d: no evo target" % fid)
        for key in ("evo_item", "upg_item"):
            if r[key] and not has("item_custom", r[key]):
                err("skill %d: no item_custom %d" % (fid, r[key]))
        if r["cd"] <= 0 or r["max_level"] < 1:
            err("skill %d: cd and max_level must be positive" % fid)
        if "#" not in ids["skill_name"].get(fid, {}).get("des_en", "#"):
            err("skill %d: description without #" % fid)
    active = [111, 112, 113, 121, 122, 123, 131, 132, 133, 141, 142, 143]
    for sid in active:
        for k in (1, 2, 3):
            if not has("skill", sid * 10 + k):
                err("skill form %d missing" % (sid * 10 + k))
    for sid in ids["skill_show"]:
        if not has("skill", sid * 10 + 1):
            err("skill_show %d: no first form" % sid)
    for sid in (201, 202, 211, 212, 213, 221, 222, 223):
        if not has("skill_show", sid):
            err("research skill %d missing" % sid)
    f223 = [f for f in ids["skill"] if f // 10 == 223]
    if len(f223) > 3:
        err("skill 223 must not evolve past three forms (five arrows at most)")
    # monsters
    for r in doc["monster"]:
        mid = r["monster_id"]
        if r["attack_spd"] <= 0 or r["move"] <= 0:
            err("monster %d: attack_spd and move must be positive" % mid)
        if str(r["model_id"]) not in models:
            err("monster %d: model %d not in model.cfg" % (mid, r["model_id"]))
        if not has("monster_name", mid):
            err("monster %d: no name" % mid)
        if r["blood"] <= 0:
            err("monster %d: no hit points" % mid)
    for model in (101, 102, 104, 105, 204, 205, 304, 305, 404, 405):
        if not any(r["model_id"] == model for r in doc["monster"]):
            err("model %d is not used by any monster" % model)
    used_kinds = set()

    def monster_list(where, c):
        lst = ints(c)
        if not lst:
            err("%s: empty monster pool" % where)
        for m in lst:
            used_kinds.add(m)
            if not has("monster", m):
                err("%s: no monster %d" % (where, m))

    def pair_cell(where, a, b):
        if len(ints(a)) != len(ints(b)):
            err("%s: list lengths differ (%s / %s)" % (where, a, b))

    for r in doc["monster_formation"]:
        pair_cell("formation %d" % r["formation_id"], r["formation_fix"], r["formation_time"])
    for r in doc["stage_info"]:
        s = r["stage_id"]
        monster_list("stage %d" % s, r["normal_monster"])
        if not has("monster_formation", r["formation_id"]):
            err("stage %d: no formation" % s)
        if not has("reward_list", r["reward_id"]):
            err("stage %d: no reward list" % s)
        if r["single_cd"] <= 0 or r["boss_mon_cd"] <= 0:
            err("stage %d: zero rate" % s)
        if not 0 <= r["scene_id"] <= 5:
            err("stage %d: scene %d" % (s, r["scene_id"]))
    if len(doc["stage_info"]) < 50:
        err("fewer than 50 stages")
    for r in doc["stage_custom"]:
        used_kinds.add(r["mosterid"])
        if not has("monster", r["mosterid"]):
            err("stage_custom %d: no monster %d" % (r["stage_id"], r["mosterid"]))
        if r["boss_param"] > 0 and not has("boss_param", r["boss_param"]):
            err("stage_custom %d: no boss_param %d" % (r["stage_id"], r["boss_param"]))
        if r["boss_param"] > 1 and ids["monster"][r["mosterid"]]["model_id"] not in BOSS_MODELS:
            err("stage_custom %d: big boss grade on a non-boss model" % r["stage_id"])
        if r["extra_reward"] and not has("reward_list", r["extra_reward"]):
            err("stage_custom %d: no reward list %d" % (r["stage_id"], r["extra_reward"]))
        if r["quantity"] < 1:
            err("stage_custom %d: quantity" % r["stage_id"])
    for r in doc["battle"]:
        b = r["battle_id"]
        monster_list("battle %d" % b, r["normal_monster"])
        if not has("reward_list", r["reward_id"]):
            err("battle %d: no reward list" % b)
        if r["single_cd"] <= 0 or r["form_cd"] <= 0:
            err("battle %d: zero rate" % b)
        if not has("battle_info", r["battle_lv"]) or b % 100 != r["battle_lv"]:
            err("battle %d: level" % b)
    for r in doc["battle_custom"]:
        used_kinds.add(r["mosterid"])
        if not has("battle", r["battle_id"]) or not has("monster", r["mosterid"]):
            err("battle_custom %d: dangling" % r["battle_id"])
        if r["boss_param"] > 0 and not has("boss_param", r["boss_param"]):
            err("battle_custom %d: no boss_param %d" % (r["battle_id"], r["boss_param"]))
    cups = None
    for r in doc["battle_info"]:
        if r["win_fix_param"] <= 0 or r["lose_fix_param"] <= 0:
            err("battle_info %d: zero fix param" % r["battle_lv"])
        if cups is not None and r["base_cup"] < cups:
            err("battle_info: cups not ascending")
        cups = r["base_cup"]
    for r in doc["adv_info"]:
        monster_list("adv %d" % r["adv_id"], r["normal_monster"])
        if r["single_cd"] <= 0 or r["boss_mon_cd"] <= 0:
            err("adv %d: zero rate" % r["adv_id"])
        if not has("monster_formation", r["formation_id"]) or not has("reward_list", r["reward_id"]):
            err("adv %d: dangling" % r["adv_id"])
    for r in doc["adv_custom"]:
        if not has("adv_info", r["adv_id"]) or not has("monster", r["mosterid"]):
            err("adv_custom %d: dangling" % r["adv_id"])
        if r["boss_param"] > 0 and not has("boss_param", r["boss_param"]):
            err("adv_custom %d: no boss_param" % r["adv_id"])
    for r in doc["tutorial_resist"]:
        if not has("monster", r["monster"]):
            err("tutorial_resist %d: no monster %d" % (r["stage"], r["monster"]))
    unused = set(ids["monster"]) - used_kinds
    if unused:
        err("monster kinds never used: %s" % sorted(unused))
    for r in doc["reward_list"]:
        if not has("item", r["itemid"]):
            err("reward_list %d: no item %d" % (r["reward_id"], r["itemid"]))
        if not (0 <= r["rate"] <= 100 and 0 <= r["rate_lose"] <= 100):
            err("reward_list %d: rate" % r["reward_id"])
    if not has("reward_list", 5000):
        err("reward list 5000 (every arena battle) missing")
    # progress and meta
    for r in doc["player_level"]:
        t = r["reward_type"]
        if t > 1 and t not in (11, 12) and not has("item", t):
            err("player_level %d: no item %d" % (r["level"], t))
        if r["exp"] <= 0:
            err("player_level %d: exp" % r["level"])
    types = set()
    for r in doc["quest"]:
        q = r["quest_id"]
        types.add(q // 100)
        pair_cell("quest %d" % q, r["num"], r["reward"])
        for rid in ints(r["reward"]):
            if not has("quest_reward", rid):
                err("quest %d: no reward %d" % (q, rid))
        if not has("quest_name", q):
            err("quest %d: no name" % q)
        if "#" not in ids["quest_name"].get(q, {}).get("des_new", "#"):
            err("quest %d: description without #" % q)
    if len(types) < 3:
        err("fewer than three quest types")
    for r in doc["quest_reward"]:
        for k in (1, 2, 3):
            it = r["item_%d" % k]
            if it >= 999 and not has("item", it):
                err("quest_reward %d: no item %d" % (r["reward_id"], it))
    for r in doc["achv"]:
        a = r["achv_id"]
        if len(ints(r["amount"])) != r["max_lv"] or len(ints(r["reward"])) != r["max_lv"]:
            err("achv %d: list lengths differ from max_lv" % a)
        if not has("achv_name", a):
            err("achv %d: no name" % a)
    if set(ids["achv"]) != set(ids["achv_name"]):
        err("achv and achv_name ids differ")
    for r in doc["spinner"]:
        if r["item_type"] not in (1, 2) and not has("item", r["item_type"]):
            err("spinner %d: no item %d" % (r["id"], r["item_type"]))
    by_stage = {}
    for r in doc["spinner"]:
        by_stage[r["stage"]] = by_stage.get(r["stage"], 0) + r["rate"]
    for st, total in by_stage.items():
        if total != 100:
            err("spinner set %d: rates add up to %d" % (st, total))
    for r in doc["gift_pack_new"]:
        if r["type"] == 2:
            for base in (3100, 3200, 3300, 3400):
                if not has("item", base + r["item_type"]):
                    err("gift pack %d: no item %d" % (r["id"], base + r["item_type"]))
    for gid in (101, 102, 103, 104, 105, 106, 201, 202, 203, 204):
        if not has("shop_item", gid):
            err("shop good %d missing" % gid)
    tab3 = [r for r in doc["shop_item"] if r["tab"] == 3]
    if len(tab3) % 4:
        err("tab 3 goods must come in groups of four")
    for r in tab3:
        if not has("item", r["item_type"]):
            err("shop good %d: no item %d" % (r["id"], r["item_type"]))
    for g in range(1, 13):
        if not any(r["group"] == g for r in doc["tutorial"]):
            err("tutorial group %d has no steps" % g)
    if errors:
        for e in errors:
            print("error:", e, file=sys.stderr)
        return False
    return True


# ---------------------------------------------------------------------------------------------
# Output
# ---------------------------------------------------------------------------------------------

def dumps_document(doc):
    """One member per table, one row per line: compact enough, and readable in a diff."""
    out = ['{\n"version": 1']
    for t in TABLE_ORDER:
        rows = doc[t]
        if not rows:
            out.append(',\n"%s": []' % t)
            continue
        body = ",\n".join("  " + json.dumps(r, ensure_ascii=False, separators=(", ", ": ")) for r in rows)
        out.append(',\n"%s": [\n%s\n]' % (t, body))
    out.append("\n}\n")
    return "".join(out)


def build_all():
    build_items()
    build_monsters()
    build_boss_params()
    build_equipment()
    build_bow_souls()
    build_skills()
    build_stages()
    build_rewards()
    build_versus()
    build_adventure()
    build_player_levels()
    build_quests()
    build_achievements()
    build_shop()
    build_gift_packs()
    build_spinner()
    build_tutorial()
    build_texts()
    return DOC, build_model_file()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="check only, write nothing")
    parser.add_argument("--out", default=None, help="directory for data.json and model.cfg")
    args = parser.parse_args()
    doc, models = build_all()
    if not check(doc, models):
        return 1
    if args.check:
        print("content is consistent")
        return 0
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = args.out or os.path.join(root, "Resources", "data")
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "data.json"), "w", encoding="utf-8", newline="\n") as f:
        f.write(dumps_document(doc))
    with open(os.path.join(out, "model.cfg"), "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps(models, indent=1, ensure_ascii=False) + "\n")
    counts = ", ".join("%s %d" % (t, len(doc[t])) for t in TABLE_ORDER)
    print("wrote %s: %s" % (out, counts))
    return 0


if __name__ == "__main__":
    sys.exit(main())

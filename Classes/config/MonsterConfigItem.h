/*
 * Describes a "monster" row by a single column list, which the class declaration here and the
 * definition macro in MonsterConfigItem.cpp both expand, so the two cannot drift apart.
 */
#pragma once
// A row of the "monster" table. One monster kind; attacks every 1000 / "attack_spd" seconds;
// defences in thousandths.
#include "config/ConfigItemMacros.h"

// An entry holds an identifier, the quoted document key, the cell type and a capitalised name.
// Only "body_rate" is a float; the other cells are int and cannot hold a fraction. The row id
// comes from "monster_id", the key "monster_name" rows use too.
#define MONSTER_CONFIG_ITEM_KEYS(X) \
    X(MODEL_ID, "model_id", int, ModelId)                 \
    X(MDEF_FIRE, "mdef_fire", int, MdefFire)              \
    X(MDEF_EARTH, "mdef_earth", int, MdefEarth)           \
    X(MDEF_WIND, "mdef_wind", int, MdefWind)              \
    X(CONFIG_ID, "monster_id", int, ConfigId)             \
    X(MOVE, "move", int, Move)                            \
    X(REPEL_RES, "repel_res", int, RepelRes)              \
    X(ATK, "atk", int, Atk)                               \
    X(BURNING_RES, "burning_res", int, BurningRes)        \
    X(BODY_RATE, "body_rate", float, BodyRate)            \
    X(RANGE, "range", int, Range)                         \
    X(MDEF_WATER, "mdef_water", int, MdefWater)           \
    X(BLOOD, "blood", int, Blood)                         \
    X(DEPARTMENT, "department", int, Department)          \
    X(ATTACK_SPD, "attack_spd", int, AttackSpd)           \
    X(STUN_RES, "stun_res", int, StunRes)                 \
    X(PARALYSIS_RES, "paralysis_res", int, ParalysisRes)  \
    X(DEF, "def", int, Def)                               \
    X(FROZEN_RES, "frozen_res", int, FrozenRes)

class MonsterConfigItem final {
    VG_CONFIG_ITEM(MonsterConfigItem, MONSTER_CONFIG_ITEM_KEYS)
};

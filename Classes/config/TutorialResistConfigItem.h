#pragma once
// A row of the "tutorial_resist" table. One monster that the resistance hint shows before a stage
// (rows grouped by stage).
#include "config/ConfigItemMacros.h"

#define TUTORIAL_RESIST_CONFIG_ITEM_KEYS(X) \
    X(BODY_RATE, "body_rate", float, BodyRate)  \
    X(MONSTER, "monster", int, Monster)         \
    X(CONFIG_ID, "stage", int, ConfigId)

class TutorialResistConfigItem final {
    VG_CONFIG_ITEM(TutorialResistConfigItem, TUTORIAL_RESIST_CONFIG_ITEM_KEYS)
};

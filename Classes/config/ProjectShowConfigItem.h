#pragma once
// A row of the "project_show" table. One equipment piece: element, carried skills, unlock stage,
// position (1 bow, 2 turret, 3 research).
#include "config/ConfigItemMacros.h"

#define PROJECT_SHOW_CONFIG_ITEM_KEYS(X) \
    X(ELEMENT, "element", int, Element)                \
    X(SKILL_1, "skill_1", int, Skill1)                 \
    X(SKILL_3, "skill_3", int, Skill3)                 \
    X(SKILL_2, "skill_2", int, Skill2)                 \
    X(SKILL_4, "skill_4", int, Skill4)                 \
    X(UNLOCK_STAGE, "unlock_stage", int, UnlockStage)  \
    X(POSITION, "position", int, Position)             \
    X(CONFIG_ID, "project_id", int, ConfigId)

class ProjectShowConfigItem final {
    VG_CONFIG_ITEM(ProjectShowConfigItem, PROJECT_SHOW_CONFIG_ITEM_KEYS)
};

/*
 * Lists the columns of a lesson step once, as an X-macro, and builds the row class from that list.
 */
#pragma once
// A row of the "tutorial" table. One step of a scripted lesson.
#include "config/ConfigItemMacros.h"

// The class below and the definitions in the .cpp both expand this list, so they cannot disagree
// about the columns.
#define TUTORIAL_CONFIG_ITEM_KEYS(X) \
    X(GROUP, "group", int, Group)                               \
    X(FRAME_TYPE, "frame_type", int, FrameType)                 \
    X(DES_CH, "des_ch", string, DesCh)                          \
    X(AVATAR_POSITION, "avatar_position", int, AvatarPosition)  \
    X(FOCUS_FLAG, "focus_flag", int, FocusFlag)                 \
    X(DES_EN, "des_en", string, DesEn)                          \
    X(CONFIG_ID, "id", int, ConfigId)                           \
    X(ARROW_FLAG, "arrow_flag", int, ArrowFlag)

class TutorialConfigItem final {
    VG_CONFIG_ITEM(TutorialConfigItem, TUTORIAL_CONFIG_ITEM_KEYS)
};

/*
 * Passes the "project_name" key list to the macro defining text rows.
 */
#include "config/ProjectNameConfigItem.h"

VG_TEXT_CONFIG_ITEM_DEFINE(ProjectNameConfigItem, PROJECT_NAME_CONFIG_ITEM_KEYS)

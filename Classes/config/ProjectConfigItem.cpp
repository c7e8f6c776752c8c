/*
 * Passes the "project" key list to the macro defining its row.
 */
#include "config/ProjectConfigItem.h"

VG_CONFIG_ITEM_DEFINE(ProjectConfigItem, PROJECT_CONFIG_ITEM_KEYS)

/*
 * Passes the "project_show" key list to the macro defining its row.
 */
#include "config/ProjectShowConfigItem.h"

VG_CONFIG_ITEM_DEFINE(ProjectShowConfigItem, PROJECT_SHOW_CONFIG_ITEM_KEYS)

#pragma once
// Every configuration table's header, taken from the one list of tables
// (config/ConfigTables.def). Include this at file scope before expanding the
// list anywhere else.
#define VG_CONFIG_TABLE(key, Table)
#include "config/ConfigTables.def"
#undef VG_CONFIG_TABLE

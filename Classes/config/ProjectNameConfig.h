#pragma once
// The "project_name" table.
#include "config/Config.h"
#include "config/ProjectNameConfigItem.h"

class ProjectNameConfig : public Config<ProjectNameConfigItem> {
public:
    // The single instance, made on first use.
    static ProjectNameConfig* getConfig();
};

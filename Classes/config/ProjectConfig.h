#pragma once
// The "project" table.
#include "config/Config.h"
#include "config/ProjectConfigItem.h"

class ProjectConfig : public Config<ProjectConfigItem> {
public:
    // The single instance, made on first use.
    static ProjectConfig* getConfig();
};

#pragma once
// The "project_show" table.
#include "config/Config.h"
#include "config/ProjectShowConfigItem.h"

class ProjectShowConfig : public Config<ProjectShowConfigItem> {
public:
    // The single instance, made on first use.
    static ProjectShowConfig* getConfig();
};

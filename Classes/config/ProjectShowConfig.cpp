/*
 * Provides the "project_show" table as one function-local static shared by callers.
 */
#include "config/ProjectShowConfig.h"

ProjectShowConfig* ProjectShowConfig::getConfig() {
    static ProjectShowConfig instance;
    return &instance;
}

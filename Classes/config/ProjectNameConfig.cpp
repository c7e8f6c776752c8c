/*
 * Provides the "project_name" table as one function-local static shared by callers.
 */
#include "config/ProjectNameConfig.h"

ProjectNameConfig* ProjectNameConfig::getConfig() {
    static ProjectNameConfig instance;
    return &instance;
}

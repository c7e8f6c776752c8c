/*
 * Provides the "project" table as one function-local static shared by callers.
 */
#include "config/ProjectConfig.h"

ProjectConfig* ProjectConfig::getConfig() {
    static ProjectConfig instance;
    return &instance;
}

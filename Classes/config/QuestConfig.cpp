/*
 * Provides the "quest" table as one function-local static shared by callers.
 */
#include "config/QuestConfig.h"

QuestConfig* QuestConfig::getConfig() {
    static QuestConfig instance;
    return &instance;
}

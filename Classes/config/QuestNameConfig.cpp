/*
 * Provides the "quest_name" table as one function-local static shared by callers.
 */
#include "config/QuestNameConfig.h"

QuestNameConfig* QuestNameConfig::getConfig() {
    static QuestNameConfig instance;
    return &instance;
}

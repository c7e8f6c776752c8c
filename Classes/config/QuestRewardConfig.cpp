/*
 * Provides the "quest_reward" table as one function-local static shared by callers.
 */
#include "config/QuestRewardConfig.h"

QuestRewardConfig* QuestRewardConfig::getConfig() {
    static QuestRewardConfig instance;
    return &instance;
}

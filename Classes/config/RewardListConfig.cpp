/*
 * Provides the "reward_list" table as one function-local static shared by callers.
 */
#include "config/RewardListConfig.h"

RewardListConfig* RewardListConfig::getConfig() {
    static RewardListConfig instance;
    return &instance;
}

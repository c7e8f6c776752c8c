/*
 * Provides the "gift_pack" table as one function-local static shared by callers.
 */
#include "config/GiftPackConfig.h"

GiftPackConfig* GiftPackConfig::getConfig() {
    static GiftPackConfig instance;
    return &instance;
}

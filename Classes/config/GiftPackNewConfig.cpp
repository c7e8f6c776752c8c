/*
 * Provides the "gift_pack_new" table as one function-local static shared by callers.
 */
#include "config/GiftPackNewConfig.h"

GiftPackNewConfig* GiftPackNewConfig::getConfig() {
    static GiftPackNewConfig instance;
    return &instance;
}

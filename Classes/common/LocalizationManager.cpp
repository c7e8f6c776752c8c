/*
 * Creates the one shared instance on the first call and returns it from then on.
 */
#include "common/LocalizationManager.h"

LocalizationManager* LocalizationManager::getInstance() {
    static LocalizationManager instance;
    return &instance;
}

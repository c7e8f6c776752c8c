#include "social/UsersManager.h"

UsersManager* UsersManager::getInstance() {
    static UsersManager instance;
    return &instance;
}

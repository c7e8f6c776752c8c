#include "controllers/ShopController.h"

#include "common/CallJournal.h"

ShopController* ShopController::getInstance() {
    static ShopController instance;
    return &instance;
}

void ShopController::init() { CallJournal::getInstance()->record("ShopController::init"); }

void ShopController::refresh() { CallJournal::getInstance()->record("ShopController::refresh"); }

void ShopController::update() { CallJournal::getInstance()->record("ShopController::update"); }

#include "controllers/TurntableController.h"

#include "common/CallJournal.h"

TurntableController* TurntableController::getInstance() {
    static TurntableController instance;
    return &instance;
}

void TurntableController::init() { CallJournal::getInstance()->record("TurntableController::init"); }

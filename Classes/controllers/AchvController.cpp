#include "controllers/AchvController.h"

#include <string>

#include "common/CallJournal.h"

AchvController* AchvController::getInstance() {
    static AchvController instance;
    return &instance;
}

void AchvController::record(int id, int amount) {
    CallJournal::getInstance()->record("AchvController::record(" + std::to_string(id) + "," +
                                       std::to_string(amount) + ")");
}

void AchvController::addExp(int id, int amount) {
    CallJournal::getInstance()->record("AchvController::addExp(" + std::to_string(id) + "," +
                                       std::to_string(amount) + ")");
}

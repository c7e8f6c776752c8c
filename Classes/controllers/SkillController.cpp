#include "controllers/SkillController.h"

#include <string>

#include "common/CallJournal.h"

SkillController* SkillController::getInstance() {
    static SkillController instance;
    return &instance;
}

void SkillController::init() { CallJournal::getInstance()->record("SkillController::init"); }

bool SkillController::checkSkillUnlock(int equipId) {
    CallJournal::getInstance()->record("SkillController::checkSkillUnlock(" + std::to_string(equipId) + ")");
    return false;
}

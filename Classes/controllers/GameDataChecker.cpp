#include "controllers/GameDataChecker.h"

#include <string>

#include "Model/GameDocument.h"
#include "common/CallJournal.h"
#include "utils/SecurityUtil.h"

void GameDataChecker::check(GameDocument* document) {
    // The document is handed over unmasked: the stored coin field (the
    // getter's answer masked once more) is then the real count.
    const int stored = SecurityUtil::doXor(document->getCoin());
    CallJournal::getInstance()->record("GameDataChecker::check(coin=" + std::to_string(stored) + ")");
}

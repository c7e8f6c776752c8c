/*
 * Each update ignores the elapsed time and calls RequestHandler's deliverFinished with true.
 */
#include "social/StrangerResultChecker.h"

#include "engine/base/Ref.h"
#include "social/RequestHandler.h"

StrangerResultChecker* StrangerResultChecker::create() {
    return eng::createWithInit<StrangerResultChecker>();
}

void StrangerResultChecker::update(float) {
    RequestHandler::getInstance()->deliverFinished(true);
}

/*
 * Polls while scheduled: each update has RequestHandler deliver finished friends' requests, and
 * RequestHandler stops it when none is left.
 */
#include "social/ResultChecker.h"

#include "engine/base/Ref.h"
#include "social/RequestHandler.h"

ResultChecker* ResultChecker::create() {
    return eng::createWithInit<ResultChecker>();
}

void ResultChecker::start(CheckType kind) {
    _checkType = kind;
    scheduleUpdate();
    resume();
}

void ResultChecker::stop() {
    unscheduleUpdate();
}

void ResultChecker::update(float) {
    RequestHandler::getInstance()->deliverFinished(false);
}

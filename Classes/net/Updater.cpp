/*
 * Drives both request queues from one per-frame update on the GL thread.
 */
#include "net/Updater.h"

#include "engine/base/Ref.h"
#include "net/RequestController.h"
#include "net/RequestUtil.h"

Updater* Updater::getInstance() {
    static Updater* instance = [] {
        Updater* updater = eng::createWithInit<Updater>();
        updater->retain();  // never released: the node lives as long as the process
        return updater;
    }();
    return instance;
}

void Updater::start() {
    scheduleUpdate();
    resume();
}

// Finished requests then wait in their queue until start() is called again.
void Updater::stop() { unscheduleUpdate(); }

void Updater::update(float) {
    // Replies are delivered first, so a command queued by a reply's callback is already waiting
    // when the batch is formed.
    RequestController* commands = RequestController::getInstance();
    commands->handleResponsesInGLThread();
    commands->sendCommandsAsync();
    RequestUtil::getInstance()->handleResponsesInGLThread();
}

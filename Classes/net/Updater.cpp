#include "net/Updater.h"

#include "engine/base/Ref.h"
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

void Updater::stop() { unscheduleUpdate(); }

void Updater::update(float) {
    // The server command queue gets its two calls here once it has a worker
    // and queues of its own.
    RequestUtil::getInstance()->handleResponsesInGLThread();
}

/*
 * Turns calls from the game and from Java into event texts, which the controller caches and later
 * sends as a batch. Public operations take the mutex once and then call private helpers, which
 * must not take it again because std::mutex is not recursive. The helpers therefore read
 * _initialised directly instead of calling isInitialised. Between init and shutdown the store and
 * the controller exist; outside that span the helpers return without touching them.
 */
#include "stats/Stats.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "stats/EventController.h"
#include "stats/EventProcessor.h"
#include "stats/EventStore.h"
#include "stats/ItemEvent.h"
#include "stats/LaunchEvent.h"
#include "stats/LaunchTimeEvent.h"
#include "stats/LoginEvent.h"
#include "stats/PayEvent.h"
#include "stats/StageEvent.h"
#include "stats/StatisticsUtl.h"
#include "stats/StatsJniEntryPoints.h"
#include "stats/UpdateChannelEvent.h"
#include "stats/UpdateChannelOnlineEvent.h"

Stats* Stats::getInstance() {
    static Stats instance;
    return &instance;
}

// The sender is made first so that it is still there when the client stops
// it at exit.
Stats::Stats() { EventProcessor::getInstance(); }

Stats::~Stats() { shutdown(); }

void Stats::init(const std::string& url, const std::string& clientKey, bool online) {
    StatisticsUtl* util = StatisticsUtl::getInstance();
    {
        std::lock_guard<std::mutex> hold(_mutex);
        if (_initialised) {
            eng::logTagged("stats", "the statistics client is started already");
            return;
        }
        registerStatsJniEntryPoints();
        // Made before the controller and the sender are set up, since both receive its raw
        // pointer.
        _store = std::make_unique<EventStore>();
        _deviceId = util->getDeviceID();
        const std::string packageName = util->getPackageName();
        const std::string deviceInfo = util->getDeviceInfo();
        const int versionCode = util->getVersionCode();
        const std::string versionName = util->getVersionName();
        _controller = std::make_unique<EventController>(url, clientKey, _store.get(), packageName, _deviceId,
                                                        deviceInfo, versionCode, versionName);
        EventProcessor::getInstance()->init(_store.get(), url);
        _resumeTime = getCurTime();
        _onlineChannel = online;
        // Has to be set before the call below, which does nothing while the flag is false.
        _initialised = true;
        // Texts cached in earlier runs become a batch at once.
        sendEventCached();
    }
    // Outside the lock: the Java side may answer on this very thread.
    util->getAdsID();
    util->checkReferrerAfterInit();
}

// The sender was given the raw store pointer, so it is stopped before the store is destroyed. The
// controller goes before the store for the same reason.
void Stats::shutdown() {
    EventProcessor::getInstance()->stop();
    std::lock_guard<std::mutex> hold(_mutex);
    _controller.reset();
    _store.reset();
    _initialised = false;
}

bool Stats::isInitialised() {
    std::lock_guard<std::mutex> hold(_mutex);
    return _initialised;
}

int64_t Stats::getCurTime() { return eng::Clock::nowMillis(); }

void Stats::report(const Event& event) { recordEvent(event.dump()); }

void Stats::recordEvent(const std::string& text) {
    if (!_initialised) return;
    _controller->cacheEvent(text);
    // Until the advertising id is known, texts only gather in the store. Afterwards the event just
    // cached leaves together with those waiting before it.
    if (_controller->hasAdID() && !_store->getEventsCached().empty()) _controller->sendEventCached();
}

void Stats::recordLaunchTime() {
    if (!_initialised) return;
    // Integer division drops the part second: 90,500 ms since the last resume is reported as 90.
    report(LaunchTimeEvent(int((getCurTime() - _resumeTime) / 1000)));
}

void Stats::sendEventCached() {
    if (_initialised) _controller->sendEventCached();
}

void Stats::login() {
    std::lock_guard<std::mutex> hold(_mutex);
    report(LoginEvent());
}

void Stats::launch() {
    std::lock_guard<std::mutex> hold(_mutex);
    report(LaunchEvent());
}

void Stats::stage(int stageId, int passed, int firstPlay, int firstPass, int playTime) {
    std::lock_guard<std::mutex> hold(_mutex);
    report(StageEvent(stageId, passed, firstPlay, firstPass, playTime));
}

void Stats::use(const std::string& item, int amount, int firstUse) {
    std::lock_guard<std::mutex> hold(_mutex);
    report(ItemEvent(item, amount, firstUse));
}

void Stats::pay(const std::string& orderId, const std::string& productId, int price, int time, int modifyType,
                int modifyAmount, int stageId, int level) {
    std::lock_guard<std::mutex> hold(_mutex);
    report(PayEvent(orderId, productId, price, time, modifyType, modifyAmount, stageId, level));
}

void Stats::updateChannel(const std::string& channel) {
    std::lock_guard<std::mutex> hold(_mutex);
    if (_onlineChannel) {
        report(UpdateChannelOnlineEvent(channel));
    } else {
        report(UpdateChannelEvent(channel));
    }
}

void Stats::setAdID(const std::string& id) {
    std::lock_guard<std::mutex> hold(_mutex);
    // Tests the controller itself, so an id that arrives before init or after shutdown is dropped.
    if (_controller) _controller->setAdID(id);
}

void Stats::onPause() {
    std::lock_guard<std::mutex> hold(_mutex);
    recordLaunchTime();
}

void Stats::onExit() {
    std::lock_guard<std::mutex> hold(_mutex);
    recordLaunchTime();
}

void Stats::onResume() {
    std::lock_guard<std::mutex> hold(_mutex);
    if (!_initialised) return;
    // Unlike recordEvent, this does not ask for the advertising id first.
    sendEventCached();
    // Play time is counted from here, so the time spent in the background stays out of the next
    // report.
    _resumeTime = getCurTime();
}

/*
 * Runs one background thread that takes the front body of the store's sendable list, posts it and,
 * depending on the result, removes it, waits and retries, or parks it. _lifeMutex keeps init and
 * stop apart, while _mutex guards the timing, the poster and the wait. _stopping is atomic because
 * the loop and the transfer read it without a lock. stop sets it, wakes the thread wherever it
 * waits, joins it and only then frees the multi handle.
 */
#include "stats/EventProcessor.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "net/RequestUtil.h"
#include "stats/EventStore.h"
#include "utils/JSONNode.h"

EventProcessor* EventProcessor::getInstance() {
    static EventProcessor instance;
    return &instance;
}

EventProcessor::EventProcessor() {
    // Made before the processor so that it outlives the thread at exit.
    eng::UserDefault::getInstance();
}

EventProcessor::~EventProcessor() { stop(); }

void EventProcessor::init(EventStore* store, const std::string& url) {
    std::lock_guard<std::mutex> life(_lifeMutex);
    // A joinable thread is what counts as running; stop joins it, so init can start a new one
    // afterwards.
    if (_thread.joinable()) return;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _store = store;
    _url = url;
    // Has to be cleared before the thread starts, or a restart after stop would leave the loop at
    // once.
    _stopping = false;
    _multi = curl_multi_init();
    _thread = std::thread(&EventProcessor::runThread);
}

void EventProcessor::stop() {
    std::lock_guard<std::mutex> life(_lifeMutex);
    if (!_thread.joinable()) return;
    {
        // sleepFor tests the flag under this mutex. Setting it without the lock could fall between
        // that test and the wait, and the notification would be lost.
        std::lock_guard<std::mutex> hold(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    // The notification reaches only a thread in sleepFor. A transfer waits on the multi handle
    // instead, and curl_multi_wakeup may be called from another thread.
    if (_multi) curl_multi_wakeup(static_cast<CURLM*>(_multi));
    _thread.join();
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
    _multi = nullptr;
    _store = nullptr;
}

bool EventProcessor::isRunning() {
    std::lock_guard<std::mutex> life(_lifeMutex);
    return _thread.joinable();
}

void EventProcessor::setTiming(const Timing& timing) {
    std::lock_guard<std::mutex> hold(_mutex);
    _timing = timing;
}

EventProcessor::Timing EventProcessor::getTiming() {
    std::lock_guard<std::mutex> hold(_mutex);
    return _timing;
}

void EventProcessor::setPoster(Poster poster) {
    std::lock_guard<std::mutex> hold(_mutex);
    _poster = std::move(poster);
}

void EventProcessor::runThread() { getInstance()->run(); }

bool EventProcessor::sleepFor(int64_t ms) {
    std::unique_lock<std::mutex> hold(_mutex);
    // The predicate keeps a spurious wake-up from ending the wait early, and returns at once when
    // stop came first.
    _wake.wait_for(hold, std::chrono::milliseconds(std::max<int64_t>(ms, 0)), [this] { return _stopping.load(); });
    return !_stopping;
}

int64_t EventProcessor::backOff(int attempt, const Timing& timing) const {
    int64_t wait = std::max<int64_t>(timing.retryWaitMs, 0);
    // With the default timing the waits are 5, 10, 20, 40, 80 and 160 s, and from the seventh
    // attempt 300 s instead of 320. Leaving the loop at the cap also keeps a long run of failures
    // from overflowing the value.
    for (int i = 1; i < attempt && wait < timing.maxRetryWaitMs; ++i) wait *= 2;
    return std::min(wait, timing.maxRetryWaitMs);
}

EventProcessor::PostResult EventProcessor::post(const std::string& body) {
    Poster poster;
    {
        std::lock_guard<std::mutex> hold(_mutex);
        // Copied so that the lock is free during the post; otherwise stop and setTiming would
        // block until it ended.
        poster = _poster;
    }
    return poster ? poster(body) : doPostWithHttpClient(body);
}

void EventProcessor::run() {
    std::string head;  // the body the counters below are about
    int refusals = 0;
    int failures = 0;
    while (!_stopping) {
        const Timing timing = getTiming();
        const std::vector<std::string> waiting = _store->getEventsToSend();
        if (waiting.empty()) {
            if (!sleepFor(timing.idleWaitMs)) break;
            continue;
        }
        const std::string& body = waiting.front();
        // The counters belong to one body. A different front body, for example after the list was
        // trimmed, starts from zero, and clearing head does the same for an identical text that
        // follows.
        if (body != head) {
            head = body;
            refusals = failures = 0;
        }
        const PostResult result = post(body);
        if (result == PostResult::Accepted) {
            // Also when stopping: an accepted body must not go out twice.
            _store->removeEventToSend(body);
            head.clear();
            continue;
        }
        // A post cut short by stop counts as neither refusal nor failure; the body stays queued.
        if (_stopping) break;
        int attempt = 0;
        // Refusals and failures are counted apart, so an outage brings a body no nearer to being
        // parked. With maxTries at 8, the eighth refusal parks it without another wait.
        if (result == PostResult::Refused) {
            attempt = ++refusals;
            if (refusals >= timing.maxTries) {
                eng::logTagged("stats", "a batch was refused %d times; it is parked", refusals);
                _store->parkEventToSend(body);
                head.clear();
                continue;
            }
        } else {
            attempt = ++failures;
        }
        if (!sleepFor(backOff(attempt, timing))) break;
    }
}

std::size_t EventProcessor::write_res(char* data, std::size_t size, std::size_t count, void* self) {
    auto* processor = static_cast<EventProcessor*>(self);
    const std::size_t bytes = size * count;
    // Returning fewer bytes than were offered makes libcurl abort with a write error, so an
    // oversized reply ends as Failed and not as Refused.
    if (processor->_reply.size() + bytes > processor->_replyCap) return 0;  // too long: the transfer fails
    processor->_reply.append(data, bytes);
    return bytes;
}

EventProcessor::PostResult EventProcessor::doPostWithHttpClient(const std::string& body) {
    CURL* easy = curl_easy_init();
    CURLM* multi = static_cast<CURLM*>(_multi);
    if (!easy || !multi) {
        if (easy) curl_easy_cleanup(easy);
        return PostResult::Failed;
    }
    const Timing timing = getTiming();
    // The authorities trusted for https are the HTTP queue's.
    const std::string caFile = eng::UserDefault::getInstance()->getStringForKey(RequestUtil::SETTING_CA_FILE, "");
    _reply.clear();
    _replyCap = timing.maxReplyBytes;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(easy, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    // libcurl keeps this pointer and makes no copy, so body must stay alive and unchanged until
    // performOn returns.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &EventProcessor::write_res);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timing.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, timing.lowSpeedTimeS);
    // Keeps libcurl from using signals for timeouts, which is needed when it runs outside the main
    // thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    RequestUtil::verifyPeer(easy, caFile);

    const int code = RequestUtil::performOn(multi, easy, _stopping);
    // The handle only refers to the header list, so the list may be freed only once the transfer
    // is over.
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);

    // Only a server that answered is taken to refuse the body; trouble on
    // the way (or an error status) is no fault of the body.
    if (code != CURLE_OK) return PostResult::Failed;
    JSONNode reply;
    // {"response": "ok"} is accepted, while {"response": "error"}, {} and text that is not JSON
    // are refused.
    if (!JSONNode::parse(_reply, reply)) return PostResult::Refused;
    auto response = reply.find("response");
    if (response == reply.end() || response->as_string() == "error") return PostResult::Refused;
    return PostResult::Accepted;
}

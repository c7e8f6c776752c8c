#pragma once
// The statistics sender: one thread that posts the queued batch bodies of the
// store, one at a time and in queue order, to the statistics endpoint, and
// removes each body once the server has accepted it (a JSON reply whose
// "response" is there and is not "error").
//
// - Nothing to send: it looks again after the idle wait.
// - A body refused by the server: tried again after a back-off that doubles
//   from the retry wait up to the longest wait; after maxTries refusals in a
//   row the body is parked (EventStore::parkEventToSend), so that it holds up
//   the ones behind it no longer.
// - No network, a transport error or a reply with an HTTP error status: the
//   same back-off, but the body is never parked for it.
// Every wait and the transfer in flight end at once when stop() is called;
// stop() joins the thread. https keeps peer and host verification on.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class EventStore;

class EventProcessor {
public:
    enum class PostResult { Accepted, Refused, Failed };

    struct Timing {
        int64_t idleWaitMs = 5000;
        int64_t retryWaitMs = 5000;
        int64_t maxRetryWaitMs = 5 * 60 * 1000;
        int maxTries = 8;  // refusals of one body before it is parked
        long connectTimeoutMs = 15000;
        long lowSpeedTimeS = 20;  // below 1 byte per second this long aborts
        std::size_t maxReplyBytes = 64 * 1024;
    };
    // Posts one body; replaces the HTTP post (tests).
    using Poster = std::function<PostResult(const std::string& body)>;

    static EventProcessor* getInstance();
    ~EventProcessor();

    // Stores the store (not owned) and the endpoint, then starts the thread;
    // does nothing while the thread runs.
    void init(EventStore* store, const std::string& url);
    // Ends the wait or the transfer in flight and joins the thread; the body
    // being posted stays queued. Safe to call when not running.
    void stop();
    bool isRunning();
    bool isStopping() const { return _stopping.load(); }

    // Take effect from the next post or wait on.
    void setTiming(const Timing& timing);
    Timing getTiming();
    void setPoster(Poster poster);

    // The post by HTTP: a JSON body with "Content-Type: application/json".
    PostResult doPostWithHttpClient(const std::string& body);
    // libcurl's write callback: appends the reply, up to the reply cap.
    static std::size_t write_res(char* data, std::size_t size, std::size_t count, void* self);

private:
    EventProcessor();
    EventProcessor(const EventProcessor&) = delete;
    EventProcessor& operator=(const EventProcessor&) = delete;

    static void runThread();
    void run();
    // False when stop() ended the wait.
    bool sleepFor(int64_t ms);
    PostResult post(const std::string& body);
    int64_t backOff(int attempt, const Timing& timing) const;

    EventStore* _store = nullptr;
    std::string _url;

    std::string _reply;  // sender thread only
    std::size_t _replyCap = 0;

    std::mutex _mutex;  // the timing, the poster and the wait
    std::condition_variable _wake;
    Timing _timing;
    Poster _poster;
    std::atomic<bool> _stopping{false};
    void* _multi = nullptr;  // lets stop() wake a transfer in flight
    std::thread _thread;
    std::mutex _lifeMutex;  // init and stop against each other
};

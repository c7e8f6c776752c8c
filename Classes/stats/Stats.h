#pragma once
// The statistics client. init() starts the event store and the sender; each
// report becomes an event text in the cached list, and the cached texts
// become one signed batch once the advertising id is known (at the next
// report), at every resume and at the next launch's init.
//
// Every public operation holds the client's lock for its whole run, so the
// Java entry points may call from any thread. Reports before init are
// dropped.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class Event;
class EventController;
class EventStore;

class Stats {
public:
    static Stats* getInstance();
    ~Stats();

    // Once per run; a second call is logged and ignored (until shutdown).
    void init(const std::string& url, const std::string& clientKey, bool online);

    void login();
    void launch();
    void stage(int stageId, int passed, int firstPlay, int firstPass, int playTime);
    void use(const std::string& item, int amount, int firstUse);
    void pay(const std::string& orderId, const std::string& productId, int price, int time, int modifyType,
             int modifyAmount, int stageId, int level);
    // "updateChannelOnline" when started online, else "updateChannel".
    void updateChannel(const std::string& channel);
    void setAdID(const std::string& id);

    void onPause();
    void onResume();
    void onExit();

    void lock() { _mutex.lock(); }
    void unlock() { _mutex.unlock(); }

    // The engine's wall clock, in milliseconds.
    static int64_t getCurTime();

    // Stops and joins the sender and forgets the store and the controller;
    // afterwards reports are dropped until init runs again. At exit and in
    // tests (a restart of the application).
    void shutdown();
    bool isInitialised();

private:
    Stats();
    Stats(const Stats&) = delete;
    Stats& operator=(const Stats&) = delete;

    // These run inside the caller's hold of the lock.
    void report(const Event& event);
    void recordEvent(const std::string& text);
    void recordLaunchTime();
    void sendEventCached();

    std::unique_ptr<EventStore> _store;
    std::unique_ptr<EventController> _controller;
    std::string _deviceId;
    std::mutex _mutex;
    bool _initialised = false;
    bool _onlineChannel = false;
    int64_t _resumeTime = 0;
};

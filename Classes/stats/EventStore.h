#pragma once
// The waiting statistics texts, kept in the settings store so that nothing is
// lost when the application stops before they are sent:
// - the cached list: event texts waiting to be batched;
// - the sendable list: batch bodies waiting to be posted;
// - the parked list: bodies the server refused too often, set aside so that
//   they no longer hold up the ones behind them.
//
// Each list is stored under its key as a JSON array of {"text", "time"}
// entries (time: when the entry was added, in milliseconds), so a text may
// hold any characters, the list delimiter included. A list written by an
// earlier version as texts joined by DELIMITER is still read. Entries that
// do not parse are skipped. The lists are capped in length and age; what
// falls off is logged.
//
// Every change of a list runs under the store's mutex; reads take one value
// of the settings store, which is safe from any thread.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class EventStore {
public:
    static const std::string KEY_CACHED_LIST;    // "KEY_CACHED_LIST"
    static const std::string KEY_SENDABLE_LIST;  // "KEY_SENDABLE_LIST"
    static const std::string KEY_PARKED_LIST;    // "KEY_PARKED_LIST"
    static const std::string DELIMITER;          // ":::", of the earlier format

    struct Limits {
        std::size_t maxCached = 1000;  // event texts
        std::size_t maxToSend = 200;   // batch bodies
        std::size_t maxParked = 50;
        int64_t maxAgeMs = int64_t(30) * 24 * 3600 * 1000;  // older entries are dropped
    };

    EventStore();
    ~EventStore();
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    void lock() { _mutex.lock(); }
    void unlock() { _mutex.unlock(); }

    std::vector<std::string> getEventsCached() const;
    std::vector<std::string> getEventsToSend() const;
    std::vector<std::string> getEventsParked() const;

    // An empty text changes nothing.
    void addEventCached(const std::string& text);
    void addEventToSend(const std::string& text);
    // Removes the first entry equal to the text (a second equal body is a
    // batch of its own and still has to go).
    void removeEventToSend(const std::string& text);
    void removeEventCached(const std::string& text);
    // Removes one entry for each text given: the texts of a batch, read
    // before, leave the list as many times as they were in it.
    void removeEventsCached(const std::vector<std::string>& texts);
    // Moves the first sendable entry equal to the text to the parked list;
    // false when there is none.
    bool parkEventToSend(const std::string& text);

    // Empties every list.
    void clear();
    bool isEventsToSendEmpty() const;

    void setLimits(const Limits& limits);
    Limits getLimits() const;

    // The earlier stored form: split keeps empty parts between delimiters
    // and drops an empty last part; join puts the delimiter between entries.
    static std::vector<std::string> split(const std::string& text, const std::string& delimiter);
    static std::string join(const std::vector<std::string>& list, const std::string& delimiter);

private:
    struct Entry {
        std::string text;
        int64_t time = 0;
    };
    static std::vector<Entry> readList(const std::string& key);
    static std::vector<std::string> texts(const std::vector<Entry>& entries);
    // Drops entries past the age and length limits (oldest first), then
    // writes and flushes.
    void writeList(const std::string& key, std::vector<Entry> entries);
    std::size_t maxCount(const std::string& key) const;
    void add(const std::string& key, const std::string& text);
    void removeFirst(const std::string& key, const std::string& text);

    mutable std::mutex _mutex;
    Limits _limits;
};

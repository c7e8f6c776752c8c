/*
 * Keeps three lists of time-stamped texts in the settings store, each under its own key and with
 * no copy in memory. Adding, removing and parking each read a whole list, edit it and write it
 * back, all under _mutex, so that two threads cannot undo each other's change. New entries go to
 * the end, so the front is the next to send and the first to be dropped. The age and length limits
 * are applied on writing, so a read can still return entries past the age limit.
 */
#include "stats/EventStore.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "utils/JSONNode.h"

const std::string EventStore::KEY_CACHED_LIST = "KEY_CACHED_LIST";
const std::string EventStore::KEY_SENDABLE_LIST = "KEY_SENDABLE_LIST";
const std::string EventStore::KEY_PARKED_LIST = "KEY_PARKED_LIST";
const std::string EventStore::DELIMITER = ":::";

namespace {

eng::UserDefault* settings() { return eng::UserDefault::getInstance(); }

}  // namespace

EventStore::EventStore() {
    // The settings store must outlive every store (a sender may still write
    // at exit), so it is made first.
    settings();
}

EventStore::~EventStore() = default;

std::vector<EventStore::Entry> EventStore::readList(const std::string& key) {
    const std::string stored = settings()->getStringForKey(key, "");
    std::vector<Entry> entries;
    if (stored.empty()) return entries;
    // The first character tells the two stored forms apart, because writeList writes a JSON array,
    // which opens with a bracket.
    if (stored.front() != '[') {
        // Written by an earlier version: texts joined by the delimiter. Its
        // entries count as added now.
        const int64_t now = eng::Clock::nowMillis();
        // The list takes the JSON form at its next write; until then each read stamps the entries
        // anew.
        for (auto& text : split(stored, DELIMITER)) {
            if (!text.empty()) entries.push_back(Entry{std::move(text), now});
        }
        return entries;
    }
    JSONNode list;
    if (!JSONNode::parse(stored, list) || list.type() != JSON_ARRAY) {
        eng::logTagged("stats", "the stored list %s does not parse; it is read as empty", key.c_str());
        return entries;
    }
    size_t skipped = 0;
    for (const JSONNode& item : list) {
        auto text = item.find("text");
        auto time = item.find("time");
        if (item.type() != JSON_NODE || text == item.end() || text->type() != JSON_STRING ||
            text->as_string().empty() || time == item.end() || time->type() != JSON_NUMBER) {
            // A skipped entry is also gone from the settings after the next write, which stores
            // only what was read here.
            ++skipped;
            continue;
        }
        // Read as 64 bits because the times are in milliseconds: a 32-bit int ends at 2147483647,
        // less than 25 days' worth.
        entries.push_back(Entry{text->as_string(), time->value().get<int64_t>()});
    }
    if (skipped) eng::logTagged("stats", "skipped %zu entries of %s that do not parse", skipped, key.c_str());
    return entries;
}

std::vector<std::string> EventStore::texts(const std::vector<Entry>& entries) {
    std::vector<std::string> out;
    out.reserve(entries.size());
    for (const auto& e : entries) out.push_back(e.text);
    return out;
}

// Callers hold _mutex, which also guards the limits read here and in maxCount. Calling getLimits
// instead would lock the same mutex twice and hang.
void EventStore::writeList(const std::string& key, std::vector<Entry> entries) {
    const std::size_t limit = maxCount(key);
    const int64_t oldest = eng::Clock::nowMillis() - _limits.maxAgeMs;
    const size_t before = entries.size();
    // Age goes first, so that only entries still young enough count against the length. With a
    // limit of 3 and five entries, one of them too old, four remain and the front one is dropped
    // as well.
    entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.time < oldest; }),
                  entries.end());
    const size_t aged = before - entries.size();
    size_t over = 0;
    if (entries.size() > limit) {
        over = entries.size() - limit;
        entries.erase(entries.begin(), entries.begin() + std::ptrdiff_t(over));
    }
    if (aged || over) {
        eng::logTagged("stats", "dropped %zu entries of %s older than the age limit and %zu past its length", aged,
                       key.c_str(), over);
    }
    std::string stored;
    if (!entries.empty()) {
        JSONNode list(JSON_ARRAY);
        for (const auto& e : entries) {
            JSONNode item(JSON_NODE);
            item.push_back(JSONNode("text", e.text));
            item.push_back(JSONNode("time", static_cast<long long>(e.time)));
            list.push_back(item);
        }
        stored = list.write();
    }
    if (!settings()->setStringForKey(key, stored)) {
        eng::logTagged("stats", "could not write %s to the settings file", key.c_str());
    }
}

std::vector<std::string> EventStore::getEventsCached() const { return texts(readList(KEY_CACHED_LIST)); }
std::vector<std::string> EventStore::getEventsToSend() const { return texts(readList(KEY_SENDABLE_LIST)); }
std::vector<std::string> EventStore::getEventsParked() const { return texts(readList(KEY_PARKED_LIST)); }

std::size_t EventStore::maxCount(const std::string& key) const {
    if (key == KEY_CACHED_LIST) return _limits.maxCached;
    if (key == KEY_SENDABLE_LIST) return _limits.maxToSend;
    // Any key other than the two above gets the parked limit, so a new list needs its own case.
    return _limits.maxParked;
}

void EventStore::add(const std::string& key, const std::string& text) {
    // An empty text would be written but then skipped by readList as an entry that does not parse.
    if (text.empty()) return;
    std::lock_guard<std::mutex> hold(_mutex);
    std::vector<Entry> entries = readList(key);
    entries.push_back(Entry{text, eng::Clock::nowMillis()});
    writeList(key, std::move(entries));
}

void EventStore::addEventCached(const std::string& text) { add(KEY_CACHED_LIST, text); }
void EventStore::addEventToSend(const std::string& text) { add(KEY_SENDABLE_LIST, text); }

void EventStore::removeFirst(const std::string& key, const std::string& text) {
    if (text.empty()) return;
    std::lock_guard<std::mutex> hold(_mutex);
    std::vector<Entry> entries = readList(key);
    // Only the first match goes, since equal texts are separate entries: removing A from A, B, A
    // leaves B, A.
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.text == text; });
    // The entry may already have been dropped by the limits; nothing is written then.
    if (it == entries.end()) return;
    entries.erase(it);
    writeList(key, std::move(entries));
}

void EventStore::removeEventToSend(const std::string& text) { removeFirst(KEY_SENDABLE_LIST, text); }
void EventStore::removeEventCached(const std::string& text) { removeFirst(KEY_CACHED_LIST, text); }

void EventStore::removeEventsCached(const std::vector<std::string>& removed) {
    if (removed.empty()) return;
    std::lock_guard<std::mutex> hold(_mutex);
    std::vector<Entry> entries = readList(KEY_CACHED_LIST);
    // Each given text takes away one stored copy. If A was read twice and cached a third time
    // since, removing A, A leaves the newest A. One lock and one write serve the whole batch.
    for (const auto& text : removed) {
        auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.text == text; });
        if (it != entries.end()) entries.erase(it);
    }
    writeList(KEY_CACHED_LIST, std::move(entries));
}

bool EventStore::parkEventToSend(const std::string& text) {
    std::lock_guard<std::mutex> hold(_mutex);
    std::vector<Entry> entries = readList(KEY_SENDABLE_LIST);
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.text == text; });
    // False means that the body was no longer queued, and both lists stay as they were.
    if (it == entries.end()) return false;
    // The entry moves with its time, so the age limit keeps counting from when it was queued, not
    // from when it was parked.
    Entry entry = *it;
    entries.erase(it);
    std::vector<Entry> parked = readList(KEY_PARKED_LIST);
    parked.push_back(std::move(entry));
    // Parked first: a crash in between leaves the body twice, never lost.
    writeList(KEY_PARKED_LIST, std::move(parked));
    writeList(KEY_SENDABLE_LIST, std::move(entries));
    return true;
}

void EventStore::clear() {
    std::lock_guard<std::mutex> hold(_mutex);
    for (const auto* key : {&KEY_CACHED_LIST, &KEY_SENDABLE_LIST, &KEY_PARKED_LIST}) {
        settings()->setStringForKey(*key, "");
    }
}

// Reads and parses the whole list, so a list holding only entries that do not parse counts as
// empty.
bool EventStore::isEventsToSendEmpty() const { return readList(KEY_SENDABLE_LIST).empty(); }

void EventStore::setLimits(const Limits& limits) {
    std::lock_guard<std::mutex> hold(_mutex);
    // Nothing is trimmed here; each list meets the new limits the next time it is written.
    _limits = limits;
}

EventStore::Limits EventStore::getLimits() const {
    std::lock_guard<std::mutex> hold(_mutex);
    return _limits;
}

std::vector<std::string> EventStore::split(const std::string& text, const std::string& delimiter) {
    std::vector<std::string> parts;
    // An empty delimiter would be found at every position without moving start, and the loop below
    // would never end.
    if (delimiter.empty()) {
        if (!text.empty()) parts.push_back(text);
        return parts;
    }
    size_t start = 0;
    for (size_t at = text.find(delimiter); at != std::string::npos; at = text.find(delimiter, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + delimiter.size();
    }
    // An empty part is kept at the front or in the middle but not at the end: ":::a" gives an
    // empty text and "a", while "a:::" gives only "a".
    if (start < text.size()) parts.push_back(text.substr(start));
    return parts;
}

std::string EventStore::join(const std::vector<std::string>& list, const std::string& delimiter) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        // The delimiter goes between texts only, so "a" and "b" become "a:::b". A text that itself
        // contains the delimiter comes back from split in pieces.
        if (i) out += delimiter;
        out += list[i];
    }
    return out;
}

/*
 * Gathers event texts in the store's cached list and, in sendEventCached, packs them into one
 * signed body for the store's sendable list. Signing walks the batch recursively, flattens it to a
 * string of values and hashes that with the client key. It also sorts the batch in place, so the
 * body is written in the member order that was signed. The controller keeps no events itself; both
 * lists live in the store.
 */
#include "stats/EventController.h"

#include <map>

#include "engine/base/Log.h"
#include "stats/EventStore.h"
#include "stats/JsonData.h"
#include "utils/MD5.h"

const std::string EventController::SEP = "#";

EventController::EventController(const std::string& url, const std::string& clientKey, EventStore* store,
                                 const std::string& game, const std::string& uuid, const std::string& deviceInfo,
                                 int versionCode, const std::string& versionNumber)
    : _url(url),
      _clientKey(clientKey),
      _store(store),
      _game(game),
      _uuid(uuid),
      _deviceInfo(deviceInfo),
      _versionNumber(versionNumber),
      _versionCode(versionCode) {}

void EventController::cacheEvent(const std::string& text) { _store->addEventCached(text); }

void EventController::sendEvent(const std::string& text) { _store->addEventToSend(text); }

void EventController::sendEventCached() {
    // A snapshot: the removal at the end names just these texts, so an event cached in the
    // meantime waits for the next batch.
    const std::vector<std::string> cached = _store->getEventsCached();
    if (cached.empty()) return;
    JSONNode data(JSON_ARRAY);
    for (const auto& text : cached) {
        JSONNode event;
        if (JSONNode::parse(text, event) && event.type() == JSON_NODE) {
            data.push_back(event);
        } else {
            eng::logTagged("stats", "dropped a cached event that is not a JSON object");
        }
    }
    // When no text parsed there is nothing to queue, yet the texts are still removed below, so
    // they are not tried again.
    if (!data.empty()) {
        JSONNode batch(JSON_NODE);
        batch.push_back(JSONNode("version_code", _versionCode));
        batch.push_back(JSONNode("version_number", _versionNumber));
        batch.push_back(JSONNode("uuid", _uuid));
        batch.push_back(JSONNode("adid", _adId));
        batch.push_back(JSONNode("game", _game));
        batch.push_back(JSONNode("device_info", _deviceInfo));
        data.set_name("data");
        batch.push_back(data);
        // Every other member has to be in place by now, since one added later would not be
        // covered. The signature itself goes in afterwards and so lands behind the sorted members.
        const std::string signature = sign(batch, _clientKey);
        batch.push_back(JSONNode("sign", signature));
        // Queued before the texts leave the cache: a stop in between sends
        // them twice rather than never.
        sendEvent(batch.write());
    }
    _store->removeEventsCached(cached);
}

void EventController::sortJsonNode(JSONNode& node) {
    std::map<std::string, JsonData> members;
    for (const JSONNode& child : node) {
        switch (child.type()) {
            case JSON_STRING:
                members.emplace(child.name(), JsonData(child.as_string()));
                break;
            case JSON_NUMBER:
                // Numbers pass through int here and in getSignedStr, so only whole values within
                // int range keep their value.
                members.emplace(child.name(), JsonData(child.as_int()));
                break;
            case JSON_NODE:
            case JSON_ARRAY:
                members.emplace(child.name(), JsonData(child));
                break;
            default:
                break;
        }
    }
    JSONNode sorted(JSON_NODE);
    sorted.set_name(node.name());
    for (const auto& [name, value] : members) {
        switch (value.type()) {
            case JsonData::TYPE_STRING:
                sorted.push_back(JSONNode(name, value.getString()));
                break;
            case JsonData::TYPE_INT:
                sorted.push_back(JSONNode(name, value.getInt()));
                break;
            default: {
                JSONNode child = value.getJsonNode();
                child.set_name(name);
                sorted.push_back(child);
                break;
            }
        }
    }
    node = sorted;
}

std::string EventController::getSignedStr(JSONNode& node) {
    if (node.type() == JSON_NODE) sortJsonNode(node);
    std::string out;
    size_t index = 0;
    // The child is a copy, so sorting a nested object for the signature leaves the one inside the
    // batch in its own order.
    for (JSONNode child : node) {
        std::string value;
        bool counts = true;
        switch (child.type()) {
            case JSON_STRING:
                value = child.as_string();
                break;
            case JSON_NUMBER:
                value = std::to_string(child.as_int());
                break;
            case JSON_NODE:
            case JSON_ARRAY:
                value = getSignedStr(child);
                break;
            default:
                counts = false;
                break;
        }
        // The index also counts children that were skipped, so an array of null and "a" gives "#a"
        // and not "a".
        if (counts) out += index == 0 ? value : SEP + value;
        ++index;
    }
    return out;
}

std::string EventController::sign(JSONNode& node, const std::string& key) {
    // With key "k", the object {"b": 2, "a": "x"} is hashed as "x#2#k".
    return md5(getSignedStr(node) + SEP + key);
}

#pragma once
// Turns the cached event texts into one signed batch body and queues it for
// the sender. The batch (compact JSON, members in name order, "sign" last):
//   {"adid", "data": [events...], "device_info", "game", "uuid",
//    "version_code", "version_number", "sign"}
// "sign" is md5 of the members' values joined by SEP (nested objects in
// name order too), then SEP and the client key.
#include <string>

#include "utils/JSONNode.h"

class EventStore;

class EventController {
public:
    static const std::string SEP;  // "#"
    static constexpr const char* NO_AD_ID = "-1";

    // The store is not owned. The client key is a setting of the game, never
    // logged.
    EventController(const std::string& url, const std::string& clientKey, EventStore* store, const std::string& game,
                    const std::string& uuid, const std::string& deviceInfo, int versionCode,
                    const std::string& versionNumber);

    void cacheEvent(const std::string& text);
    void sendEvent(const std::string& text);

    void setAdID(const std::string& id) { _adId = id; }
    bool hasAdID() const { return _adId != NO_AD_ID; }
    const std::string& getAdID() const { return _adId; }

    // Builds a batch of every cached text and queues it; cached texts that
    // are not JSON objects are dropped with a log line. Nothing happens when
    // the cached list is empty.
    void sendEventCached();

    // Replaces an object by one of its string, number (as int), object and
    // array members in name order (the first of a repeated name wins; other
    // members are dropped).
    static void sortJsonNode(JSONNode& node);
    // The values of the children joined by SEP; an object is sorted first
    // (for the caller too), nested objects are read in name order.
    static std::string getSignedStr(JSONNode& node);
    static std::string sign(JSONNode& node, const std::string& key);

private:
    std::string _url;
    std::string _clientKey;
    EventStore* _store;
    std::string _game;
    std::string _uuid;
    std::string _deviceInfo;
    std::string _adId = NO_AD_ID;
    std::string _versionNumber;
    int _versionCode;
};

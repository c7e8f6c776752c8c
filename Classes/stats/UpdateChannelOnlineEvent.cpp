/*
 * Builds the same members as the base class does.
 */
#include "stats/UpdateChannelOnlineEvent.h"

JSONNode UpdateChannelOnlineEvent::getJsonData() const {
    JSONNode node = fetchJson();
    node.push_back(JSONNode("channel", _channel));
    return node;
}

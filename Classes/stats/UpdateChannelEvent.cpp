/*
 * Adds the channel; UpdateChannelOnlineEvent has its own copy of this.
 */
#include "stats/UpdateChannelEvent.h"

JSONNode UpdateChannelEvent::getJsonData() const {
    JSONNode node = fetchJson();
    node.push_back(JSONNode("channel", _channel));
    return node;
}

/*
 * Adds the whole seconds played to the node from fetchJson.
 */
#include "stats/LaunchTimeEvent.h"

JSONNode LaunchTimeEvent::getJsonData() const {
    JSONNode node = fetchJson();
    node.push_back(JSONNode("time", _time));
    return node;
}

/*
 * Builds the part common to all events and writes events as text.
 */
#include "stats/Event.h"

JSONNode Event::fetchJson() const {
    JSONNode node(JSON_NODE);
    node.push_back(JSONNode("method", getMethodName()));
    return node;
}

std::string Event::dump() const { return getJsonData().write(); }

/*
 * Adds the item, amount and first-use flag to the node that fetchJson supplies.
 */
#include "stats/ItemEvent.h"

JSONNode ItemEvent::getJsonData() const {
    JSONNode node = fetchJson();
    node.push_back(JSONNode("item", _item));
    node.push_back(JSONNode("amount", _amount));
    node.push_back(JSONNode("first_use", _firstUse));
    return node;
}

/*
 * Adds the eight members of a purchase to the node from fetchJson. The key strings go into the
 * event text, so they must survive any renaming of fields.
 */
#include "stats/PayEvent.h"

JSONNode PayEvent::getJsonData() const {
    JSONNode node = fetchJson();
    node.push_back(JSONNode("orderid", _orderId));
    node.push_back(JSONNode("product_id", _productId));
    node.push_back(JSONNode("price", _price));
    node.push_back(JSONNode("time", _time));
    node.push_back(JSONNode("modify_type", _modifyType));
    node.push_back(JSONNode("modify_amount", _modifyAmount));
    node.push_back(JSONNode("stage_id", _stageId));
    node.push_back(JSONNode("level", _level));
    return node;
}

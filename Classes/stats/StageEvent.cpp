/*
 * Adds the five facts of a played stage to the node from fetchJson; both flags go out as ints.
 */
#include "stats/StageEvent.h"

JSONNode StageEvent::getJsonData() const {
    JSONNode node = fetchJson();
    node.push_back(JSONNode("stage_id", _stageId));
    node.push_back(JSONNode("passed", _passed));
    node.push_back(JSONNode("first_play", _firstPlay));
    node.push_back(JSONNode("first_pass", _firstPass));
    node.push_back(JSONNode("play_time", _playTime));
    return node;
}

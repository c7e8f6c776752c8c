/*
 * Stores the four texts of a request unchanged.
 */
#include "social/GameRequestData.h"

// GameRequestsManager compares a fetched action with these two and skips any other.
const std::string GameRequestData::ACTION_SEND = "send";
const std::string GameRequestData::ACTION_ASKFOR = "askfor";

GameRequestData::GameRequestData(const std::string& requestId, const std::string& objectId,
                                 const std::string& actionType, const std::string& fromId)
    : _requestId(requestId), _objectId(objectId), _actionType(actionType), _fromId(fromId) {}

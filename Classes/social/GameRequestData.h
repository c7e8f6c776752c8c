#pragma once
// One pending Facebook game request: a friend sent the player a game object
// ("send") or asks the player for one ("askfor").
#include <string>

class GameRequestData {
public:
    static const std::string ACTION_SEND;    // "send"
    static const std::string ACTION_ASKFOR;  // "askfor"

    GameRequestData(const std::string& requestId, const std::string& objectId, const std::string& actionType,
                    const std::string& fromId);

    const std::string& getRequestId() const { return _requestId; }
    const std::string& getObjectId() const { return _objectId; }
    const std::string& getActionType() const { return _actionType; }
    const std::string& getFromId() const { return _fromId; }

private:
    std::string _requestId;
    std::string _objectId;
    std::string _actionType;
    std::string _fromId;
};

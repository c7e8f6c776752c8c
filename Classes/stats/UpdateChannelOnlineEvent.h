#pragma once
#include <string>

#include "stats/Event.h"

// "updateChannelOnline": the install channel, online kind.
class UpdateChannelOnlineEvent : public Event {
public:
    explicit UpdateChannelOnlineEvent(const std::string& channel) : _channel(channel) {}
    std::string getMethodName() const override { return "updateChannelOnline"; }
    JSONNode getJsonData() const override;

private:
    std::string _channel;
};

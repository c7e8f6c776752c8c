#pragma once
#include <string>

#include "stats/UpdateChannelEvent.h"

// "updateChannelOnline": the install channel, online kind; the same member.
class UpdateChannelOnlineEvent : public UpdateChannelEvent {
public:
    explicit UpdateChannelOnlineEvent(const std::string& channel) : UpdateChannelEvent(channel) {}
    std::string getMethodName() const override { return "updateChannelOnline"; }
};

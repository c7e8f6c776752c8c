/*
 * Carries a channel name from Stats::updateChannel to report when the client was not started
 * online.
 */
#pragma once
#include <string>

#include "stats/Event.h"

// "updateChannel": the install channel.
class UpdateChannelEvent : public Event {
public:
    // Also serves as the base constructor of UpdateChannelOnlineEvent, which stores no channel
    // itself.
    explicit UpdateChannelEvent(const std::string& channel) : _channel(channel) {}
    std::string getMethodName() const override { return "updateChannel"; }
    JSONNode getJsonData() const override;

private:
    std::string _channel;
};

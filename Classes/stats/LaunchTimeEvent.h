#pragma once
#include <string>

#include "stats/Event.h"

// "apk_time": seconds of one stretch of play.
class LaunchTimeEvent : public Event {
public:
    explicit LaunchTimeEvent(int time) : _time(time) {}
    std::string getMethodName() const override { return "apk_time"; }
    JSONNode getJsonData() const override;

private:
    int _time;
};

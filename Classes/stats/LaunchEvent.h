#pragma once
#include <string>

#include "stats/Event.h"

// "game_open": the game was opened.
class LaunchEvent : public Event {
public:
    LaunchEvent() = default;
    std::string getMethodName() const override { return "game_open"; }
    JSONNode getJsonData() const override;
};

#pragma once
#include <string>

#include "stats/Event.h"

// "login": the player logged in.
class LoginEvent : public Event {
public:
    LoginEvent() = default;
    std::string getMethodName() const override { return "login"; }
    JSONNode getJsonData() const override;
};

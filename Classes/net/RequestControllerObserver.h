#pragma once
// What the server command queue reports a command's reply to. The command is
// named by its class and function joined with two colons
// ("Config::loadGlobalConfigs").
#include <string>

#include "utils/JSONNode.h"

class RequestControllerObserver {
public:
    virtual ~RequestControllerObserver() = default;
    virtual void requestResponsed(const std::string& command, const JSONNode& reply) = 0;
};

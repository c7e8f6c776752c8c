#pragma once
// A batch of commands ("Command.sendCommand"); owns its commands.
#include <vector>

#include "net/RequestTask.h"

class Command;

class GeneralRequestTask : public RequestTask {
public:
    GeneralRequestTask();
    ~GeneralRequestTask() override;
    GeneralRequestTask(const GeneralRequestTask&) = delete;
    GeneralRequestTask& operator=(const GeneralRequestTask&) = delete;

    void addCommand(Command* command) { _commands.push_back(command); }
    const std::vector<Command*>& getCommands() const { return _commands; }

private:
    std::vector<Command*> _commands;
};

#include "net/GeneralRequestTask.h"

#include "net/Command.h"
#include "net/RequestController.h"

GeneralRequestTask::GeneralRequestTask() : RequestTask(RequestController::BATCH_COMMAND) {}

GeneralRequestTask::~GeneralRequestTask() {
    for (Command* command : _commands) delete command;
}

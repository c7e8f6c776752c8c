#pragma once
// One finished task of the server command queue, waiting for the GL thread.
// Owns its task.
#include <memory>
#include <string>

#include "net/RequestTask.h"

class RequestResult {
public:
    RequestResult(int error, RequestTask* task, std::string result, long responseTime)
        : _error(error), _task(task), _result(std::move(result)), _responseTime(responseTime) {}

    int getError() const { return _error; }
    RequestTask* getTask() const { return _task.get(); }
    const std::string& getResult() const { return _result; }
    long getResponseTime() const { return _responseTime; }

private:
    int _error;
    std::unique_ptr<RequestTask> _task;
    std::string _result;
    long _responseTime;
};

#pragma once
// One request of the server command queue, posted by its worker: a login or
// a batch of commands. The worker counts the attempts.
#include <string>

class RequestTask {
public:
    explicit RequestTask(const std::string& requestUri) : _requestUri(requestUri) {}
    virtual ~RequestTask() = default;

    const std::string& getRequestUri() const { return _requestUri; }
    int getRetryCount() const { return _retryCount; }
    void addRetryCount() { ++_retryCount; }

private:
    std::string _requestUri;
    int _retryCount = 0;
};

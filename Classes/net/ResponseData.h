#pragma once
// One finished request of RequestUtil: made by the worker, owned by the
// response queue until the GL thread takes it, deleted after its callback.
#include <string>

#include "net/RequestData.h"

class ResponseData {
public:
    ResponseData(int errorCode, const std::string& result, const ResponseCallback& callback);

    int getErrorCode() const { return _errorCode; }
    const std::string& getResult() const { return _result; }
    const ResponseCallback& getCallback() const { return _callback; }

private:
    int _errorCode;
    std::string _result;
    ResponseCallback _callback;
};

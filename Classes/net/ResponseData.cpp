/*
 * Copies code, text and callback, so a response stands apart from its request.
 */
#include "net/ResponseData.h"

ResponseData::ResponseData(int errorCode, const std::string& result, const ResponseCallback& callback)
    : _errorCode(errorCode), _result(result), _callback(callback) {}

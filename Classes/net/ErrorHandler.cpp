#include "net/ErrorHandler.h"

#include "engine/base/Log.h"
#include "net/JSONHelper.h"

ErrorHandler* ErrorHandler::getInstance() {
    static ErrorHandler instance;
    return &instance;
}

bool ErrorHandler::checkError(const std::string& name, const JSONNode& json) {
    const int code = JSONHelper::optInt(json, ERROR_CODE, ERROR_EXCEED_RETRY_LIMIT);
    if (code == ERROR_CODE_OK) return true;
    onError(name, code);
    return false;
}

void ErrorHandler::onError(const std::string& name, int code) {
    eng::log("On Error of Command:%s, Code:%d", name.c_str(), code);
}

#pragma once
// The server command protocol's error codes and their logging.
#include <string>

#include "utils/JSONNode.h"

class ErrorHandler {
public:
    static constexpr int ERROR_CODE_OK = 0;
    static constexpr int ERROR_EXCEED_RETRY_LIMIT = -1;
    static constexpr int ERROR_WRONG_RESULT_SIZE = -2;
    static constexpr int ERROR_DATA_NOT_CONSIST = -3;
    // The member that carries a server error code.
    static constexpr const char* ERROR_CODE = "errorcode";

    static ErrorHandler* getInstance();

    // True when the node's "errorcode" (default -1) is 0; otherwise reports
    // it under `name` and answers false.
    bool checkError(const std::string& name, const JSONNode& json);
    // Logs "On Error of Command:<name>, Code:<code>".
    void onError(const std::string& name, int code);

private:
    ErrorHandler() = default;
};

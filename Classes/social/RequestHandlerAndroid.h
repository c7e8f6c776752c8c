#pragma once
// The handler the game uses: init also takes the application's package name
// as the "game" value of every form (on the desktop, the one the HTTP queue
// sends).
#include "social/RequestHandler.h"

class RequestHandlerAndroid : public RequestHandler {
public:
    RequestHandlerAndroid() = default;
    ~RequestHandlerAndroid() = default;

    void init(const std::string& url, const std::string& key, const std::string& picDir) override;
};

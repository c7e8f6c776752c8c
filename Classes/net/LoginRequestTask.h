#pragma once
// A login ("Login.processLogin"): establishes the user id and session id
// that later batches carry, and the server clock.
#include <string>

#include "net/RequestTask.h"

class RequestControllerObserver;

class LoginRequestTask : public RequestTask {
public:
    // The account and password are kept only for a login with an account
    // (RequestController::LOGIN_TYPE_WITH_ACCOUNT) that gives both.
    LoginRequestTask(RequestControllerObserver* observer, int loginType, const std::string& deviceId,
                     const std::string& account, const std::string& password);

    RequestControllerObserver* getObserver() const { return _observer; }
    int getLoginType() const { return _loginType; }
    const std::string& getDeviceId() const { return _deviceId; }
    const std::string& getAccount() const { return _account; }
    const std::string& getPassword() const { return _password; }
    long getRequestTime() const { return _requestTime; }
    void setRequestTime(long time) { _requestTime = time; }

private:
    RequestControllerObserver* _observer;  // not owned
    int _loginType;
    std::string _deviceId;
    std::string _account;
    std::string _password;
    long _requestTime = 0;
};

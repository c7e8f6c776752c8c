#include "net/LoginRequestTask.h"

#include "net/RequestController.h"

LoginRequestTask::LoginRequestTask(RequestControllerObserver* observer, int loginType, const std::string& deviceId,
                                   const std::string& account, const std::string& password)
    : RequestTask(RequestController::LOGIN_COMMAND), _observer(observer), _loginType(loginType), _deviceId(deviceId) {
    if (loginType == RequestController::LOGIN_TYPE_WITH_ACCOUNT && !account.empty() && !password.empty()) {
        _account = account;
        _password = password;
    }
}

/*
 * Passes the outcome of each Facebook operation to its listener, or drops it when none is set.
 */
#include "social/FacebookHelper.h"

#include "social/FacebookHelperAndroid.h"

FacebookHelper* FacebookHelper::getInstance() {
    // The instance is of the derived class, so virtual calls through the returned base pointer
    // reach Java.
    static FacebookHelperAndroid instance;
    return &instance;
}

void FacebookHelper::onLogin(bool success) {
    if (_loginListener) _loginListener(success);
}

void FacebookHelper::onLogout(bool success) {
    if (_logoutListener) _logoutListener(success);
}

void FacebookHelper::onShare(int result) {
    if (_shareListener) _shareListener(result);
}

void FacebookHelper::onGameRequestPost(int result) {
    if (_postedRequestListener) _postedRequestListener(result);
}

void FacebookHelper::resetForTests() {
    _token.clear();
    _loginListener = nullptr;
    _logoutListener = nullptr;
    _shareListener = nullptr;
}

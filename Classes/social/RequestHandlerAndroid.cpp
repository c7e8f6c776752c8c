/*
 * Runs the base init, then fills _game with the package name from RequestUtil.
 */
#include "social/RequestHandlerAndroid.h"

#include "net/RequestUtil.h"

void RequestHandlerAndroid::init(const std::string& url, const std::string& key, const std::string& picDir) {
    RequestHandler::init(url, key, picDir);
    _game = RequestUtil::getInstance()->getPackageName();
}

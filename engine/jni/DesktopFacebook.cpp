/*
 * Plays the Java side of the Facebook helper by defining its static methods on the desktop
 * backend. Each handler ignores most of what it is given, reads the scripted fields at the time of
 * the call and answers through post. post hands the callback to the scheduler, which calls the
 * native method later.
 */
#include "engine/jni/DesktopFacebook.h"

#include "engine/jni/DesktopJniBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace eng {

namespace {
JavaValue none() {
    return std::monostate{};
}

// The three parallel arrays of a friends callback.
std::vector<JavaValue> arrays(const std::vector<DesktopFacebook::Person>& people) {
    // The same index in each array belongs to the same person; no people gives three empty arrays.
    std::vector<std::string> ids, names, urls;
    for (const auto& p : people) {
        ids.push_back(p.id);
        names.push_back(p.name);
        urls.push_back(p.pictureUrl);
    }
    return {ids, names, urls};
}
}  // namespace

// The backend calls this from its own constructor, so only its method table may be needed here.
DesktopFacebook::DesktopFacebook(DesktopJniBackend& java) : _java(java) {
    install();
}

void DesktopFacebook::post(const std::string& native, std::vector<JavaValue> args) {
    // The weak pointer fails to lock once this object is destroyed, and then the backend pointer
    // is not touched. The name and arguments are captured by copy because the caller's are gone
    // when the function runs.
    std::weak_ptr<bool> alive = _alive;
    DesktopJniBackend* java = &_java;
    Director::getInstance()->getScheduler()->performFunctionInMainThread([alive, java, native, args] {
        if (alive.lock()) java->callNative(DesktopJniBackend::FACEBOOK_HELPER, native, args);
    });
}

void DesktopFacebook::install() {
    const char* cls = DesktopJniBackend::FACEBOOK_HELPER;
    const std::string S = "Ljava/lang/String;";
    // The handlers stored in the backend capture this object, so it must live as long as they can
    // be called.
    _java.defineStaticMethod(cls, "login", "()V", [this](const std::vector<JavaValue>&) {
        // The data is posted ahead of nativeOnLogin, so that the login callback comes after what
        // it reports on. A failed login posts only the false result.
        if (_loginResult) {
            post("nativeSetToken", {_token});
            post("nativeSetUser", {_user.id, _user.name, _user.pictureUrl});
            post("nativeSetFriends", arrays(_friends));
            post("nativeSetAllFriends", arrays(_allFriends));
        }
        post("nativeOnLogin", {_loginResult});
        return none();
    });
    _java.defineStaticMethod(cls, "logout", "()V", [this](const std::vector<JavaValue>&) {
        post("nativeOnLogout", {_logoutResult});
        return none();
    });
    auto share = [this](const std::vector<JavaValue>&) {
        post("nativeOnShare", {int32_t(_shareResult)});
        return none();
    };
    _java.defineStaticMethod(cls, "share", "(" + S + S + S + S + S + ")V", share);
    _java.defineStaticMethod(cls, "shareWithLogin", "(" + S + S + S + S + S + ")V", share);
    auto postRequest = [this](const std::vector<JavaValue>&) {
        post("nativeOnGameRequestPost", {int32_t(0)});
        return none();
    };
    _java.defineStaticMethod(cls, "sendObject", "(" + S + S + S + ")V", postRequest);
    _java.defineStaticMethod(cls, "askForObject", "(" + S + S + S + ")V", postRequest);
    _java.defineStaticMethod(cls, "fetchGameRequests", "()V", [this](const std::vector<JavaValue>&) {
        post("nativeOnGameRequestFetched", {_gameRequests});
        return none();
    });
    _java.defineStaticMethod(cls, "deleteRequest", "(" + S + ")V", [this](const std::vector<JavaValue>& args) {
        // The id is handed back unchanged, which lets the caller tell which request the outcome
        // belongs to.
        post("nativeOnRequestDeleted", {args.at(0), _deleteResult});
        return none();
    });
}

}  // namespace eng

#pragma once
// The desktop's stand-in for the application's Facebook class
// (DesktopJniBackend::FACEBOOK_HELPER). It records every call like the other
// stand-ins and answers as a test scripts it: a login succeeds or fails, the
// token, the player and the friend lists are those given, fetched game
// requests are the text given. As the application's Java code does, it posts
// every callback to the GL thread: each one runs in the next frame's
// scheduler pass, never inside the call that caused it.
#include <memory>
#include <string>
#include <vector>

#include "engine/jni/JniBackend.h"

namespace eng {

class DesktopJniBackend;

class DesktopFacebook {
public:
    struct Person {
        std::string id;
        std::string name;
        std::string pictureUrl;
    };

    explicit DesktopFacebook(DesktopJniBackend& java);
    DesktopFacebook(const DesktopFacebook&) = delete;
    DesktopFacebook& operator=(const DesktopFacebook&) = delete;

    // "login": on success the token, the player, the friends who play, all
    // friends and then nativeOnLogin(true); otherwise nativeOnLogin(false).
    void setLoginResult(bool success) { _loginResult = success; }
    void setLogoutResult(bool success) { _logoutResult = success; }
    void setToken(const std::string& token) { _token = token; }
    void setUser(const Person& user) { _user = user; }
    void setFriends(const std::vector<Person>& friends) { _friends = friends; }
    void setAllFriends(const std::vector<Person>& friends) { _allFriends = friends; }
    // "fetchGameRequests" reports this text; "deleteRequest" reports this
    // outcome for every id.
    void setGameRequests(const std::string& json) { _gameRequests = json; }
    void setDeleteResult(bool success) { _deleteResult = success; }
    // "share" / "shareWithLogin" report this result code.
    void setShareResult(int result) { _shareResult = result; }

private:
    void install();
    // Runs a Java-to-native call in the GL thread's next scheduler pass,
    // unless this stand-in is gone by then.
    void post(const std::string& native, std::vector<JavaValue> args);

    DesktopJniBackend& _java;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _loginResult = true;
    bool _logoutResult = true;
    bool _deleteResult = true;
    int _shareResult = 0;
    std::string _token = "desktop-token";
    Person _user{"100001", "Desktop Player", ""};
    std::vector<Person> _friends;
    std::vector<Person> _allFriends;
    std::string _gameRequests = R"({"data":[]})";
};

}  // namespace eng

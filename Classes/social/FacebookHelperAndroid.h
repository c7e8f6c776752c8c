#pragma once
// Every operation of the bridge as a static void call of the Java class
// "com/game/framework/facebook/FacebookHelper"; a method missing from the
// Java class makes the operation do nothing.
#include "social/FacebookHelper.h"

class FacebookHelperAndroid : public FacebookHelper {
public:
    static constexpr const char* JAVA_CLASS = "com/game/framework/facebook/FacebookHelper";

    FacebookHelperAndroid() = default;
    ~FacebookHelperAndroid() = default;

    void login() override;
    void logout() override;
    void share(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
               const std::string& e) override;
    void shareWithLogin(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                        const std::string& e) override;
    void sendObject(const std::string& a, const std::string& b, const std::string& c) override;
    void askForObject(const std::string& a, const std::string& b, const std::string& c) override;
    void fetchGameRequests() override;
    void acceptRequest(const std::string& requestId) override;
};

// The native functions that perform the calls into Java.
namespace facebookhelper {
void loginJni();
void logoutJni();
void shareJni(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
              const std::string& e);
void shareWithLoginJni(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                       const std::string& e);
void sendObjectJni(const std::string& a, const std::string& b, const std::string& c);
void askForObjectJni(const std::string& a, const std::string& b, const std::string& c);
void fetchGameRequestsJni();
void acceptRequestJni(const std::string& requestId);
}  // namespace facebookhelper

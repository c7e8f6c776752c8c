#pragma once
// The game's side of Facebook: what the rest of the game calls (log in and
// out, share, send and ask for game objects, fetch and accept game requests)
// and the listeners that learn the outcome. The operations are performed by
// the Java side (FacebookHelperAndroid); its callbacks arrive through the
// entry points of FacebookJniEntryPoints.h, on the GL thread.
#include <functional>
#include <string>

// A share's result code, passed through from Java unchanged.
using FacebookRequestResult = int;

class FacebookHelper {
public:
    using BoolListener = std::function<void(bool success)>;
    using ShareListener = std::function<void(FacebookRequestResult result)>;
    using PostListener = std::function<void(int result)>;

    // The Java side's implementation, made on first use.
    static FacebookHelper* getInstance();

    virtual void login() {}
    virtual void logout() {}
    virtual void share(const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&) {}
    virtual void shareWithLogin(const std::string&, const std::string&, const std::string&, const std::string&,
                                const std::string&) {}
    virtual void sendObject(const std::string&, const std::string&, const std::string&) {}
    virtual void askForObject(const std::string&, const std::string&, const std::string&) {}
    virtual void fetchGameRequests() {}
    virtual void acceptRequest(const std::string&) {}

    // One listener each; registering replaces the earlier one.
    void registerOnLoginListener(const BoolListener& listener) { _loginListener = listener; }
    void registerOnLogoutListener(const BoolListener& listener) { _logoutListener = listener; }
    void registerOnShareListener(const ShareListener& listener) { _shareListener = listener; }

    // Each calls its listener when one is registered.
    void onLogin(bool success);
    void onLogout(bool success);
    void onShare(int result);
    void onGameRequestPost(int result);

    void setToken(const std::string& token) { _token = token; }
    const std::string& getToken() const { return _token; }

    // Test support only: no token, no listeners.
    void resetForTests();

protected:
    FacebookHelper() = default;
    ~FacebookHelper() = default;
    FacebookHelper(const FacebookHelper&) = delete;
    FacebookHelper& operator=(const FacebookHelper&) = delete;

private:
    std::string _token;
    BoolListener _loginListener;
    BoolListener _logoutListener;
    ShareListener _shareListener;
    PostListener _postedRequestListener;  // nothing registers one
};

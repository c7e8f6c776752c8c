#pragma once
// A social user record. So far only what the Facebook login would fill in,
// set by whoever stands in for the login.
#include <string>

class User {
public:
    const std::string& getFacebookId() const { return _facebookId; }
    const std::string& getFacebookName() const { return _facebookName; }
    void setFacebookId(const std::string& id) { _facebookId = id; }
    void setFacebookName(const std::string& name) { _facebookName = name; }

private:
    std::string _facebookId;
    std::string _facebookName;
};

#pragma once
// A social user record. So far only what the Facebook login would fill in,
// set by whoever stands in for the login.
#include <string>

class User {
public:
    const std::string& getFacebookId() const { return m_facebookId; }
    const std::string& getFacebookName() const { return m_facebookName; }
    void setFacebookId(const std::string& id) { m_facebookId = id; }
    void setFacebookName(const std::string& name) { m_facebookName = name; }

private:
    std::string m_facebookId;
    std::string m_facebookName;
};

#pragma once
// The social user registry. So far only the player's own record; the friends
// and the Facebook login that fills the record are not written yet.
#include "social/User.h"

class UsersManager {
public:
    static UsersManager* getInstance();

    User* getUser() { return &_user; }

private:
    UsersManager() = default;
    User _user;
};

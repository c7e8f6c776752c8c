#pragma once
// A player who is not a friend, known only by Facebook id, with the local
// file of their profile picture. Owned by StrangersManager.
#include <string>

class Stranger {
public:
    explicit Stranger(const std::string& id) : _strangerId(id) {}

    const std::string& getStrangerId() const { return _strangerId; }
    const std::string& getStrangerPicPath() const { return _strangerPicPath; }
    void setStrangerPicPath(const std::string& path) { _strangerPicPath = path; }
    void clearStrangerPicPath() { _strangerPicPath.clear(); }

private:
    std::string _strangerId;
    std::string _strangerPicPath;
};

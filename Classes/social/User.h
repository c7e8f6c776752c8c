#pragma once
// A Facebook user as the bridge reports them (the player or a friend), with
// the local file of their profile picture and their per-level high scores.
// Owned by UsersManager.
#include <map>
#include <string>

class JSONNode;

class User {
public:
    User(const std::string& id, const std::string& name, const std::string& picUrl);

    const std::string& getFacebookId() const { return _facebookId; }
    const std::string& getFacebookName() const { return _facebookName; }
    const std::string& getFacebookPicUrl() const { return _facebookPicUrl; }
    const std::string& getFacebookPicPath() const { return _facebookPicPath; }
    void setFacebookPicPath(const std::string& path) { _facebookPicPath = path; }
    int getUserLevelId() const { return _userLevelId; }
    int getUserDungeonPassedLevelCount() const { return _dungeonPassedLevelCount; }

    // 0 for a level without a score.
    int getHighScore(int level) const;
    // Stores the score and moves the highest normal level (or the dungeon
    // count, for a level above UsersManager's dungeon base) up to it.
    void setHighScore(int level, int score);
    // Takes the scores of a loaded reply ({"<level>": score, ...}): with a
    // limit above 0 the level (count) is set to it and only scores within it
    // are kept; with a limit below 0 every score is kept and the level
    // (count) follows them. A score already held for a level is kept.
    void parse(const JSONNode& scores, int maxLevel, int maxDungeonCount);

private:
    std::string _facebookId;
    std::string _facebookName;
    std::string _facebookPicUrl;
    int _userLevelId = 0;
    int _dungeonPassedLevelCount = 0;
    std::string _facebookPicPath;
    std::map<int, int> _highScores;
};

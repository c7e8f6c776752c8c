#pragma once
// What the Facebook bridge reports of the player and the player's friends:
// the player's record, the friends who play the game (by Facebook id) and
// the list of all friends, each a User that this registry owns. It also
// loads and saves per-level high scores through the social score server,
// builds a level's leaderboard and has the profile pictures downloaded.
// GL thread only.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "social/User.h"

class UsersManager {
public:
    using Listener = std::function<void()>;

    static UsersManager* getInstance();
    ~UsersManager();
    UsersManager(const UsersManager&) = delete;
    UsersManager& operator=(const UsersManager&) = delete;

    // Level ids above the base count as dungeon levels (0: none do).
    void setDungeonLevelIdBase(int base) { _dungeonLevelIdBase = base; }
    int getDungeonLevelIdBase() const { return _dungeonLevelIdBase; }

    void setUser(const std::string& id, const std::string& name, const std::string& picUrl);
    // Element i of the three lists belong together. A repeated id keeps its
    // first record.
    void setFriends(const std::vector<std::string>& ids, const std::vector<std::string>& names,
                    const std::vector<std::string>& picUrls);
    void setAllFriends(const std::vector<std::string>& ids, const std::vector<std::string>& names,
                       const std::vector<std::string>& picUrls);
    void clearFriends();
    void clearAllFriends();

    User* getUser() const { return _user; }  // null until the bridge reports the player
    const std::map<std::string, User*>& getFriends() const { return _friends; }
    const std::vector<User*>& getAllFriends() const { return _allFriends; }

    // Asks the social server for the scores of the player and every friend;
    // the player's are taken within the two limits (-1: none). Nothing is
    // sent without a player record.
    void loadScores(int maxLevelId, int maxDungeonCount);
    void saveScore(int level, int score);
    void saveScores(const std::map<int, int>& scores);
    // The social server's scores reply is in (RequestHandler's scores result).
    void onScoresLoaded();

    // Has the pictures of the player, the friends and the other friends
    // downloaded, each record once.
    void downloadPics();
    void onPicsDownloaded();
    // Gives the downloaded pictures to the records whose picture address
    // they were fetched from (GL thread, when a download's completion is
    // delivered).
    void setPicPaths(const std::map<std::string, std::string>& pathByUrl);

    void registerOnScoresLoadedListener(const Listener& listener) { _scoresLoadedListener = listener; }
    void registerOnPicsDownloadedListener(const Listener& listener) { _picsDownloadedListener = listener; }

    // The player (when they have a score above 0 for the level) and every
    // friend who has one, highest score first.
    std::vector<User*> getLeaderboard(int level);
    bool compareUsersForLeaderboard(const User* a, const User* b) const;

    // Test support only: no player, no friends, no limits, no listeners.
    void resetForTests();

private:
    UsersManager() = default;

    int _dungeonLevelIdBase = 0;
    std::map<std::string, User*> _friends;
    User* _user = nullptr;
    int _maxLevelId = -1;
    int _maxDungeonCount = -1;
    std::vector<User*> _allFriends;
    Listener _scoresLoadedListener;
    Listener _picsDownloadedListener;
    int _leaderboardLevel = 0;  // the level compareUsersForLeaderboard sorts by
};

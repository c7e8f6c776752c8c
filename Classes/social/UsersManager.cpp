/*
 * Owns the User records of the player, the playing friends and all friends, and passes score and
 * picture work to RequestHandler. A score load runs in two halves: loadScores sends the ids and
 * remembers the limits, and onScoresLoaded later files the reply into the records and calls the
 * listener. Pictures go the same way through downloadPics, setPicPaths and onPicsDownloaded. A
 * friend in both lists has two separate User objects, and only the one in _friends receives
 * scores.
 */
#include "social/UsersManager.h"

#include <algorithm>

#include "social/RequestHandler.h"
#include "utils/JSONNode.h"

UsersManager* UsersManager::getInstance() {
    static UsersManager instance;
    return &instance;
}

UsersManager::~UsersManager() {
    clearFriends();
    clearAllFriends();
    delete _user;
}

void UsersManager::setUser(const std::string& id, const std::string& name, const std::string& picUrl) {
    // Pointers from an earlier getUser or leaderboard end here, and the new record starts without
    // scores or a picture path.
    delete _user;
    _user = new User(id, name, picUrl);
}

void UsersManager::setFriends(const std::vector<std::string>& ids, const std::vector<std::string>& names,
                              const std::vector<std::string>& picUrls) {
    clearFriends();
    // Lists of unequal length are cut to the shortest, so 5 ids with 4 names and 5 addresses give
    // 4 records.
    const size_t count = std::min({ids.size(), names.size(), picUrls.size()});
    for (size_t i = 0; i < count; ++i) {
        if (_friends.count(ids[i])) continue;  // the first record of an id stays
        _friends[ids[i]] = new User(ids[i], names[i], picUrls[i]);
    }
}

void UsersManager::setAllFriends(const std::vector<std::string>& ids, const std::vector<std::string>& names,
                                 const std::vector<std::string>& picUrls) {
    clearAllFriends();
    const size_t count = std::min({ids.size(), names.size(), picUrls.size()});
    for (size_t i = 0; i < count; ++i) _allFriends.push_back(new User(ids[i], names[i], picUrls[i]));
}

void UsersManager::clearFriends() {
    for (auto& [id, user] : _friends) delete user;
    _friends.clear();
}

void UsersManager::clearAllFriends() {
    for (User* user : _allFriends) delete user;
    _allFriends.clear();
}

void UsersManager::loadScores(int maxLevelId, int maxDungeonCount) {
    // Kept for onScoresLoaded, since the reply is parsed there and not here. They are stored even
    // when there is no player and nothing is sent.
    _maxLevelId = maxLevelId;
    _maxDungeonCount = maxDungeonCount;
    if (!_user) return;
    JSONNode ids(JSON_ARRAY);
    ids.push_back("", _user->getFacebookId());
    for (const auto& [id, user] : _friends) ids.push_back("", id);
    RequestHandler::getInstance()->loadScores(ids.write());
}

void UsersManager::saveScore(int level, int score) {
    if (!_user) return;
    // The local record is updated before the request goes out, so the leaderboard shows the score
    // without waiting for the server.
    _user->setHighScore(level, score);
    JSONNode scores;
    scores.push_back(std::to_string(level), score);
    RequestHandler::getInstance()->saveScores(_user->getFacebookId(), scores.write());
}

void UsersManager::saveScores(const std::map<int, int>& scores) {
    if (!_user) return;
    JSONNode node;
    for (const auto& [level, score] : scores) {
        _user->setHighScore(level, score);
        node.push_back(std::to_string(level), score);
    }
    RequestHandler::getInstance()->saveScores(_user->getFacebookId(), node.write());
}

void UsersManager::onScoresLoaded() {
    JSONNode reply;
    if (JSONNode::parse(RequestHandler::getInstance()->getLoadScoresResult(), reply) && reply.type() == JSON_NODE) {
        for (const JSONNode& member : reply) {
            // The player is matched first, so their scores go through the limits even if their id
            // is also among the friends. Ids that match nobody are passed over.
            if (_user && member.name() == _user->getFacebookId()) {
                _user->parse(member, _maxLevelId, _maxDungeonCount);
            } else if (auto it = _friends.find(member.name()); it != _friends.end()) {
                it->second->parse(member, -1, -1);
            }
        }
    }
    // Called even when the reply could not be parsed, so a listener must not take the call as
    // proof of new scores.
    if (_scoresLoadedListener) _scoresLoadedListener();
}

void UsersManager::downloadPics() {
    std::vector<User*> wanted;
    if (_user) wanted.push_back(_user);
    for (const auto& [id, user] : _friends) wanted.push_back(user);
    for (User* user : _allFriends) {
        // A friend who plays is already wanted through _friends; the second record gets its path
        // in setPicPaths, which matches by address and not by id.
        if (!_friends.count(user->getFacebookId())) wanted.push_back(user);
    }
    RequestHandler::getInstance()->downloadPics(wanted);
}

void UsersManager::onPicsDownloaded() {
    if (_picsDownloadedListener) _picsDownloadedListener();
}

void UsersManager::setPicPaths(const std::map<std::string, std::string>& pathByUrl) {
    auto give = [&](User* user) {
        auto it = pathByUrl.find(user->getFacebookPicUrl());
        if (it != pathByUrl.end()) user->setFacebookPicPath(it->second);
    };
    if (_user) give(_user);
    for (const auto& [id, user] : _friends) give(user);
    for (User* user : _allFriends) give(user);
}

std::vector<User*> UsersManager::getLeaderboard(int level) {
    std::vector<User*> board;
    if (!_user) return board;
    if (_user->getHighScore(level) > 0) board.push_back(_user);
    for (const auto& [id, user] : _friends) {
        if (user->getHighScore(level) > 0) board.push_back(user);
    }
    if (board.size() >= 2) {
        // The comparison reads the level from this member, so it has to be set before the sort.
        // With scores of 300 for the player and 500 and 0 for two friends, the board is 500, 300.
        _leaderboardLevel = level;
        std::sort(board.begin(), board.end(),
                  [this](const User* a, const User* b) { return compareUsersForLeaderboard(a, b); });
    }
    return board;
}

bool UsersManager::compareUsersForLeaderboard(const User* a, const User* b) const {
    // The strict comparison is what std::sort requires; equal scores come out in no fixed order.
    return a->getHighScore(_leaderboardLevel) > b->getHighScore(_leaderboardLevel);
}

void UsersManager::resetForTests() {
    clearFriends();
    clearAllFriends();
    delete _user;
    _user = nullptr;
    _dungeonLevelIdBase = 0;
    _maxLevelId = _maxDungeonCount = -1;
    _scoresLoadedListener = nullptr;
    _picsDownloadedListener = nullptr;
}

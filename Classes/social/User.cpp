/*
 * Holds one user's scores by level id, together with two progress figures: the highest normal
 * level and the number of dungeon levels passed. UsersManager's dungeon base splits the ids
 * between them, so it must be set before scores are stored or parsed.
 */
#include "social/User.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "social/UsersManager.h"
#include "utils/JSONNode.h"

namespace {
// A member name as a level id: decimal digits only, within int.
bool levelOf(const std::string& name, int& level) {
    if (name.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old error would otherwise reject a
    // good name.
    errno = 0;
    const long value = std::strtol(name.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) return false;
    level = int(value);
    return true;
}
}  // namespace

User::User(const std::string& id, const std::string& name, const std::string& picUrl)
    : _facebookId(id), _facebookName(name), _facebookPicUrl(picUrl) {}

int User::getHighScore(int level) const {
    auto it = _highScores.find(level);
    return it == _highScores.end() ? 0 : it->second;
}

void User::setHighScore(int level, int score) {
    _highScores[level] = score;
    // With a base of 1000, level 1012 raises the dungeon count to 12, while level 1000 itself
    // still counts as normal.
    const int base = UsersManager::getInstance()->getDungeonLevelIdBase();
    if (base > 0 && level > base) {
        if (level - base > _dungeonPassedLevelCount) _dungeonPassedLevelCount = level - base;
    } else if (level > _userLevelId) {
        _userLevelId = level;
    }
}

void User::parse(const JSONNode& scores, int maxLevel, int maxDungeonCount) {
    if (maxLevel > 0) _userLevelId = maxLevel;
    if (maxDungeonCount > 0) _dungeonPassedLevelCount = maxDungeonCount;
    if (scores.type() != JSON_NODE) return;
    const int base = UsersManager::getInstance()->getDungeonLevelIdBase();
    for (const JSONNode& member : scores) {
        int level = 0;
        if (!levelOf(member.name(), level)) continue;  // not a level id: nothing to file it under
        const int score = member.as_int();
        bool keep = false;
        if (base < 1 || base >= level) {
            keep = maxLevel < 0 || maxLevel >= level;
            if (maxLevel < 0 && level > _userLevelId) _userLevelId = level;
        } else {
            // With base 1000 and a limit of 5, level 1005 is kept and 1006 dropped. A limit of 0
            // drops every dungeon score and leaves the count alone.
            keep = maxDungeonCount < 0 || base + maxDungeonCount >= level;
            if (maxDungeonCount < 0 && level - base > _dungeonPassedLevelCount) _dungeonPassedLevelCount = level - base;
        }
        if (keep) _highScores.emplace(level, score);  // an existing score stays
    }
}

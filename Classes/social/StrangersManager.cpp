/*
 * Keeps one heap-allocated Stranger per id and ties it to a picture file on disk.
 * loadStrangersPicture creates the records and hands the whole map to RequestHandler; setPicPaths
 * puts paths into records that exist, and onPicsDownloaded calls the single listener. Clearing
 * pictures keeps the records, which are freed in resetForTests, also used by the destructor.
 */
#include "social/StrangersManager.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "social/RequestHandler.h"

namespace {

// Empties the directory open as `fd` (closed here) entry by entry, relative
// to it, so that no path is looked up twice and no link is followed.
int removeTreeAt(int fd) {
    DIR* dir = ::fdopendir(fd);
    // fdopendir takes over fd only on success; from then on closedir closes it.
    if (!dir) {
        ::close(fd);
        return -1;
    }
    int result = 0;
    while (result == 0) {
        dirent* entry = ::readdir(dir);
        if (!entry) break;
        // Following these two would recurse into the same directory without end or climb out of
        // the tree.
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        struct stat st;
        if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            result = -1;
        } else if (S_ISDIR(st.st_mode)) {
            const int child = ::openat(fd, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            result = child < 0 ? -1 : removeTreeAt(child);
            // A directory can be unlinked only when empty, so the recursion comes first. The first
            // failure ends the loop, and entries already removed stay removed.
            if (result == 0) result = ::unlinkat(fd, entry->d_name, AT_REMOVEDIR);
        } else {
            result = ::unlinkat(fd, entry->d_name, 0);
        }
    }
    ::closedir(dir);
    return result;
}

}  // namespace

StrangersManager* StrangersManager::getInstance() {
    static StrangersManager instance;
    return &instance;
}

StrangersManager::~StrangersManager() {
    resetForTests();
}

void StrangersManager::loadStrangersPicture(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        if (!_strangers.count(id)) _strangers[id] = new Stranger(id);
    }
    RequestHandler::getInstance()->downloadStangerPics(_strangers);
}

void StrangersManager::setPicPaths(const std::map<std::string, std::string>& pathById) {
    for (const auto& [id, path] : pathById) {
        auto it = _strangers.find(id);
        if (it != _strangers.end()) it->second->setStrangerPicPath(path);
    }
}

void StrangersManager::onPicsDownloaded() {
    if (_picsDownloadedListener) _picsDownloadedListener();
}

void StrangersManager::clearStrangerPictures() {
    const std::string& dir = RequestHandler::getInstance()->getStrangesPicDir();
    // The directory is made again only after a complete removal; the records forget their paths
    // either way.
    if (removeDirectory(dir) >= 0) ::mkdir(dir.c_str(), 0750);
    for (auto& [id, stranger] : _strangers) stranger->clearStrangerPicPath();
}

void StrangersManager::removeStrangerPic(const std::string& path) {
    // The result is ignored, so records drop the path even when the file was already gone.
    std::remove(path.c_str());
    for (auto& [id, stranger] : _strangers) {
        if (stranger->getStrangerPicPath() == path) stranger->clearStrangerPicPath();
    }
}

int StrangersManager::removeDirectory(const std::string& path) {
    // The directory named must be one itself, not a link to one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    const int result = removeTreeAt(fd);
    if (result != 0) return result;
    return ::rmdir(path.c_str());
}

void StrangersManager::resetForTests() {
    for (auto& [id, stranger] : _strangers) delete stranger;
    _strangers.clear();
    _picsDownloadedListener = nullptr;
}

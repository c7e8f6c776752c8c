#include "engine/base/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() {
    if (const char* root = std::getenv("VIGILOR_ASSET_ROOT")) {
        _assetRoot = withSlash(root);
    }
    if (const char* w = std::getenv("VIGILOR_WRITABLE_DIR")) {
        _writablePath = withSlash(w);
    }
}

void FileUtils::setAssetRoot(const std::string& dir) { _assetRoot = withSlash(dir); }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths.clear();
    for (const auto& p : paths) _searchPaths.push_back(p.empty() ? p : withSlash(p));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string p = path.empty() ? path : withSlash(path);
    if (front) {
        _searchPaths.insert(_searchPaths.begin(), p);
    } else {
        _searchPaths.push_back(p);
    }
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (isAbsolutePath(name)) return isRegularFile(name) ? name : "";
    for (const auto& sp : _searchPaths) {
        std::string candidate = isAbsolutePath(sp) ? sp + name : _assetRoot + sp + name;
        if (isRegularFile(candidate)) return candidate;
    }
    std::string candidate = _assetRoot + name;
    if (isRegularFile(candidate)) return candidate;
    return "";
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::readFile(const std::string& name, std::string& out) const {
    out.clear();
    std::string full = fullPathForFilename(name);
    if (full.empty()) return false;
    std::ifstream in(full, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = ss.str();
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string out;
    readFile(name, out);
    return out;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string s;
    readFile(name, s);
    return std::vector<uint8_t>(s.begin(), s.end());
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(_writableMutex);
    std::string dir = _writablePath;
    if (dir.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg) {
            dir = withSlash(xdg) + "vigilor/";
        } else if (home && *home) {
            dir = withSlash(home) + ".local/share/vigilor/";
        } else {
            dir = "./writable/";
        }
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

void FileUtils::setWritablePath(const std::string& dir) {
    std::lock_guard<std::mutex> lock(_writableMutex);
    _writablePath = withSlash(dir);
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data) const {
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("write failed: cannot open %s: %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            log("write failed: %s: %s", tmp.c_str(), std::strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += size_t(n);
    }
    if (::fsync(fd) != 0) {
        log("write failed: flush of %s: %s", tmp.c_str(), std::strerror(errno));
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        log("write failed: close of %s: %s", tmp.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        log("write failed: rename %s to %s: %s", tmp.c_str(), path.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::error_code ec;
    fs::create_directories(path, ec);
    return isDirectoryExist(path);
}

bool FileUtils::removeFile(const std::string& path) const { return ::unlink(path.c_str()) == 0; }

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

int64_t FileUtils::getFileSize(const std::string& path) const {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    return int64_t(st.st_size);
}

}  // namespace eng

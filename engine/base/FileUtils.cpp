/*
 * Turns asset names into full paths, reads whole files, and replaces files by renaming a finished
 * copy over them. Reads go through fullPathForFilename and then readFileChecked, while writing,
 * removing and renaming take the path as given. Setting the root or the search paths, and each
 * finished write, remove or rename, moves the lookup generation so that callers can drop resolved
 * paths. Failures come back as a status, false or an empty value. The mutex covers only the
 * writable path.
 */
#include "engine/base/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
std::string withSlash(std::string dir) {
    // An empty folder stays empty: a slash here would turn an unset asset root into the root of
    // the file system.
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::atomic<ssize_t (*)(int, void*, size_t)> g_read{&::read};
std::atomic<int (*)(int)> g_fsync{&::fsync};
std::atomic<ssize_t (*)(int, const iovec*, int)> g_writev{&::writev};

// The folder a rename happens in, for flushing the rename itself.
std::string directoryOf(const std::string& path) {
    // save.dat gives ".", /save.dat gives "/" and /a/save.dat gives "/a".
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        log("write failed: cannot open directory %s to flush it: %s", dir.c_str(), std::strerror(errno));
        return false;
    }
    // Some file systems cannot flush a directory at all (EINVAL): nothing
    // more can be done there, and the rename stands.
    const bool ok = g_fsync.load()(fd) == 0 || errno == EINVAL;
    if (!ok) log("write failed: flush of directory %s: %s", dir.c_str(), std::strerror(errno));
    ::close(fd);
    return ok;
}
}  // namespace

FileUtils::SystemCalls FileUtils::setSystemCalls(const SystemCalls& calls) {
    SystemCalls old{g_read.load(), g_fsync.load(), g_writev.load()};
    g_read = calls.read;
    g_fsync = calls.fsync;
    g_writev = calls.writev;
    return old;
}

bool FileUtils::pathBeside(const std::string& owner, const std::string& name, std::string& out) {
    out.clear();
    if (name.empty() || isAbsolutePath(name) || name.find('\0') != std::string::npos) return false;
    // Compares whole parts, so img/../a.png is refused but a..b.png passes. The <= lets the empty
    // part after a trailing slash be looked at and still ends the loop, as start then becomes size
    // + 1.
    for (size_t start = 0; start <= name.size();) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    const size_t slash = owner.find_last_of('/');
    out = (slash == std::string::npos ? std::string() : owner.substr(0, slash + 1)) + name;
    return true;
}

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

void FileUtils::setAssetRoot(const std::string& dir) {
    _assetRoot = withSlash(dir);
    lookupsChanged();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths.clear();
    for (const auto& p : paths) _searchPaths.push_back(p.empty() ? p : withSlash(p));
    lookupsChanged();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string p = path.empty() ? path : withSlash(path);
    if (front) {
        _searchPaths.insert(_searchPaths.begin(), p);
    } else {
        _searchPaths.push_back(p);
    }
    lookupsChanged();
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
    return readFileChecked(name, out) == ReadStatus::Ok;
}

FileUtils::ReadStatus FileUtils::readFileChecked(const std::string& name, std::string& out, size_t maxBytes) const {
    out.clear();
    const std::string full = fullPathForFilename(name);
    if (full.empty()) return ReadStatus::Missing;
    // Non-blocking, so that something swapped in for the file since the
    // lookup (a FIFO) cannot stall the read; it is refused below.
    const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        log("read failed: cannot open %s: %s", full.c_str(), std::strerror(errno));
        return ReadStatus::Failed;
    }
    struct stat st {};
    // Checked on the open descriptor, not the path, so the answer is about the very file that gets
    // read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        log("read failed: %s is not a regular file", full.c_str());
        return ReadStatus::Failed;
    }
    const size_t expected = size_t(st.st_size);
    if (expected > maxBytes) {
        ::close(fd);
        log("read refused: %s holds %zu bytes, more than %zu", full.c_str(), expected, maxBytes);
        return ReadStatus::TooLarge;
    }
    // One byte past the limit tells a file that grew beyond it. Files of the
    // kernel report size 0 and still hold text, hence the floor.
    const size_t limit = maxBytes == NO_LIMIT ? NO_LIMIT : maxBytes + 1;
    // The spare byte gives the read that finds the end some room without growing the buffer: a
    // file of 10000 bytes gets 10001, is filled to 10000, and the next read answers 0. With a
    // limit of 100 the buffer is 101 bytes at once.
    std::string data(std::min(limit, std::max<size_t>(expected + 1, 4096)), '\0');
    size_t done = 0;
    auto* readCall = g_read.load();
    while (true) {
        if (done == data.size()) {
            // Full at maxBytes + 1 bytes means too long, which is decided after the loop; a read
            // with no room left would answer 0 and pass for the end of the file.
            if (data.size() >= limit) break;
            // Doubling stops at the limit, and comparing with half of it keeps the product from
            // overflowing.
            data.resize(data.size() > limit / 2 ? limit : data.size() * 2);
        }
        const ssize_t n = readCall(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            log("read failed: %s after %zu bytes: %s", full.c_str(), done, std::strerror(errno));
            ::close(fd);
            return ReadStatus::Failed;
        }
        if (n == 0) break;
        done += size_t(n);
    }
    ::close(fd);
    if (done > maxBytes) {
        log("read refused: %s is longer than %zu bytes", full.c_str(), maxBytes);
        return ReadStatus::TooLarge;
    }
    // Content cut short is refused rather than handed on; a file that grew since fstat but fits
    // the limit is accepted.
    if (done < expected) {
        log("read failed: %s ended after %zu of its %zu bytes", full.c_str(), done, expected);
        return ReadStatus::Failed;
    }
    data.resize(done);
    out = std::move(data);
    return ReadStatus::Ok;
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
        // A variable set to nothing counts as unset. The folder chosen is not stored, so a later
        // change of the environment is followed.
        if (xdg && *xdg) {
            dir = withSlash(xdg) + "vigilor/";
        } else if (home && *home) {
            dir = withSlash(home) + ".local/share/vigilor/";
        } else {
            dir = "./writable/";
        }
    }
    // With an error code the call does not throw; the path is answered even when the folder could
    // not be made.
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

void FileUtils::setWritablePath(const std::string& dir) {
    std::lock_guard<std::mutex> lock(_writableMutex);
    // An empty folder brings back the default taken from the environment.
    _writablePath = withSlash(dir);
}

namespace {
// Writes every byte of the pieces, in order, to `fd`; false with errno set
// on a failure. A short write goes on from where it stopped.
bool writeAll(int fd, std::span<const std::string_view> pieces) {
    // writev refuses more than IOV_MAX vectors in one call.
    constexpr size_t BATCH = IOV_MAX < 64 ? IOV_MAX : 64;
    iovec vectors[BATCH];
    size_t next = 0;       // the first piece not yet in a batch
    size_t skip = 0;       // bytes of pieces[next] already written
    while (next < pieces.size()) {
        size_t count = 0;
        for (size_t i = next; i < pieces.size() && count < BATCH; ++i) {
            const size_t offset = i == next ? skip : 0;
            if (pieces[i].size() == offset) continue;
            vectors[count++] = iovec{const_cast<char*>(pieces[i].data()) + offset, pieces[i].size() - offset};
        }
        if (count == 0) return true;
        const ssize_t n = g_writev.load()(fd, vectors, int(count));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {  // no progress on a regular file: it would never end
            errno = EIO;
            return false;
        }
        // Steps over what was written: whole pieces, then part of one.
        size_t done = size_t(n);
        // With pieces of 3, 0 and 5 bytes and 4 written, this passes the first two and skip ends
        // at 1, so the next call starts at the second byte of the third. The >= is what steps over
        // empty pieces.
        while (next < pieces.size() && done >= pieces[next].size() - skip) {
            done -= pieces[next].size() - skip;
            skip = 0;
            ++next;
        }
        skip += done;
    }
    return true;
}
}  // namespace

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data) const {
    const std::string_view whole(data);
    return writeFileAtomically(path, std::span<const std::string_view>(&whole, 1));
}

bool FileUtils::writeFileAtomically(const std::string& path, std::span<const std::string_view> pieces) const {
    // In the same folder as the target, since a rename cannot cross file systems. The name is
    // fixed, so a leftover is overwritten, and two writes of one path must not overlap.
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("write failed: cannot open %s: %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    if (!writeAll(fd, pieces)) {
        log("write failed: %s: %s", tmp.c_str(), std::strerror(errno));
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    // Flushed before the rename; otherwise a power cut could leave the new name on a file whose
    // bytes never reached the disk.
    if (g_fsync.load()(fd) != 0) {
        log("write failed: flush of %s: %s", tmp.c_str(), std::strerror(errno));
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    // Some file systems report a write error only at close. The descriptor is not closed again
    // after a failure, as its number may already belong to another file.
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
    // Counted before the directory flush, because the new file is already in place even when that
    // flush fails.
    lookupsChanged();
    return syncDirectory(directoryOf(path));
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Answers whether the folder is there, so one that already existed counts as success.
    return isDirectoryExist(path);
}

bool FileUtils::removeFile(const std::string& path) const {
    const bool removed = ::unlink(path.c_str()) == 0;
    // Moves even when nothing was removed, which only costs callers a fresh lookup.
    lookupsChanged();
    return removed;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
    const bool renamed = ::rename(from.c_str(), to.c_str()) == 0;
    lookupsChanged();
    return renamed;
}

int64_t FileUtils::getFileSize(const std::string& path) const {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    return int64_t(st.st_size);
}

}  // namespace eng

#pragma once
// Faults injected under eng::FileUtils while alive: reads cut short or
// failing after a number of bytes, writes taking only part of what they are
// given or failing after a number of bytes, flushes recorded by path and
// failing for a chosen path. One at a time, on one thread.
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"

namespace eng::testkit {

class FileFaults {
public:
    FileFaults() : _previous(FileUtils::setSystemCalls({&FileFaults::read, &FileFaults::fsync, &FileFaults::writev})) { active() = this; }
    ~FileFaults() {
        FileUtils::setSystemCalls(_previous);
        active() = nullptr;
    }
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;

    // Bytes the reads deliver in all before the fault; negative: no fault.
    long readBudget = -1;
    // 0: at the budget the file seems to end; else reads fail with this errno.
    int readErrno = EIO;
    // When set, only reads of this path see the fault (and spend the budget).
    std::string readFaultOf;
    // Bytes one write hands on at most (a short write); 0: no limit.
    size_t writeChunk = 0;
    // Bytes the writes take in all before they fail with writeErrno;
    // negative: no fault.
    long writeBudget = -1;
    int writeErrno = ENOSPC;
    // Paths flushed, in order (directories without a trailing '/').
    std::vector<std::string> synced;
    // A flush of this path fails with EIO.
    std::string failSyncOf;

private:
    static FileFaults*& active() {
        static FileFaults* current = nullptr;
        return current;
    }
    static std::string pathOf(int fd) {
        char buf[PATH_MAX];
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t n = ::readlink(link.c_str(), buf, sizeof buf);
        return n > 0 ? std::string(buf, size_t(n)) : std::string();
    }
    static ssize_t read(int fd, void* buffer, size_t count) {
        FileFaults* f = active();
        if (!f || f->readBudget < 0) return ::read(fd, buffer, count);
        if (!f->readFaultOf.empty() && pathOf(fd) != f->readFaultOf) return ::read(fd, buffer, count);
        if (f->readBudget == 0) {
            if (f->readErrno == 0) return 0;
            errno = f->readErrno;
            return -1;
        }
        if (count > size_t(f->readBudget)) count = size_t(f->readBudget);
        const ssize_t n = ::read(fd, buffer, count);
        if (n > 0) f->readBudget -= n;
        return n;
    }
    static ssize_t writev(int fd, const struct iovec* vectors, int count) {
        FileFaults* f = active();
        if (!f || (f->writeChunk == 0 && f->writeBudget < 0)) return ::writev(fd, vectors, count);
        if (f->writeBudget == 0) {
            errno = f->writeErrno;
            return -1;
        }
        size_t limit = f->writeChunk == 0 ? SIZE_MAX : f->writeChunk;
        if (f->writeBudget > 0 && size_t(f->writeBudget) < limit) limit = size_t(f->writeBudget);
        // The first vectors, cut at the limit.
        std::vector<struct iovec> cut;
        for (int i = 0; i < count && limit > 0; ++i) {
            const size_t n = vectors[i].iov_len < limit ? vectors[i].iov_len : limit;
            cut.push_back({vectors[i].iov_base, n});
            limit -= n;
        }
        const ssize_t n = ::writev(fd, cut.data(), int(cut.size()));
        if (n > 0 && f->writeBudget > 0) f->writeBudget -= n;
        return n;
    }
    static int fsync(int fd) {
        FileFaults* f = active();
        if (!f) return ::fsync(fd);
        const std::string path = pathOf(fd);
        f->synced.push_back(path);
        if (!f->failSyncOf.empty() && path == f->failSyncOf) {
            errno = EIO;
            return -1;
        }
        return ::fsync(fd);
    }

    FileUtils::SystemCalls _previous;
};

}  // namespace eng::testkit

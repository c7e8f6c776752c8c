#pragma once
// Asset lookup and the writable directory.
//
// Assets are found by relative name ("data/data.json") under the asset root,
// trying each search path in order; the first existing file wins. The
// writable directory holds saves and settings; tests point it at a
// temporary folder.
#include <sys/types.h>
#include <sys/uio.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Root that relative search paths and names are resolved against.
    void setAssetRoot(const std::string& dir);
    const std::string& getAssetRoot() const { return _assetRoot; }

    // Search paths, relative to the asset root or absolute. The root itself
    // ("") is always tried last.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // Full path of an asset or file; "" when nothing exists under that name.
    // An absolute name is answered as itself when it exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // Changes whenever a name may resolve differently through this object's
    // doing: the asset root or search paths set, a file written, removed or
    // renamed through it. Callers that keep resolved paths of files shipped
    // with the game (fonts) drop them when it moves; files changed by others
    // behind its back are not seen.
    uint64_t getLookupGeneration() const { return _lookupGeneration.load(std::memory_order_acquire); }
    bool isDirectoryExist(const std::string& path) const;

    // Whole-file reads of an asset name or full path; empty when missing or
    // unreadable.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    // Same, telling a missing file apart from an empty one: true only when
    // the whole file was read.
    bool readFile(const std::string& name, std::string& out) const;

    enum class ReadStatus {
        Ok,
        Missing,   // no regular file under that name
        Failed,    // a read error, or the file ended before the size it had when opened
        TooLarge,  // longer than the caller's limit; nothing of it was kept
    };
    static constexpr size_t NO_LIMIT = SIZE_MAX;
    // The whole-file read behind the others. `out` is empty unless Ok;
    // Failed and TooLarge are logged with the path.
    ReadStatus readFileChecked(const std::string& name, std::string& out, size_t maxBytes = NO_LIMIT) const;

    // Writable directory, always ending in '/'; created on demand.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);

    // Replaces `path` safely: writes path + ".tmp", flushes it to disk,
    // renames it over `path` and flushes the directory, so that the rename
    // itself survives a power cut. On a failure before the rename the old
    // file is left untouched and the temporary file is removed; a failed
    // flush of the directory leaves the new file in place, not yet durable.
    // Either way a line is logged and false is answered.
    bool writeFileAtomically(const std::string& path, const std::string& data) const;
    // The same, the file's bytes being `pieces` one after the other: they
    // are handed to the system as they are (a gather write), so that a
    // caller holding its text in parts need not join them first.
    bool writeFileAtomically(const std::string& path, std::span<const std::string_view> pieces) const;

    bool createDirectory(const std::string& path) const;  // with parents
    bool removeFile(const std::string& path) const;
    bool renameFile(const std::string& from, const std::string& to) const;
    int64_t getFileSize(const std::string& path) const;  // -1 when missing

    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

    // The path of a file that another file names (a sheet's picture, a
    // particle file's texture): `name` relative to the folder of `owner`.
    // Names from file content must stay inside that folder: an empty or
    // absolute name, or one with a ".." part, answers false and leaves
    // `out` empty.
    static bool pathBeside(const std::string& owner, const std::string& name, std::string& out);

    // The system calls that reads and atomic writes go through; tests swap
    // them to inject faults (a read cut short, a short or failing write, a
    // failing flush). Answers the
    // previous pair. Not for use while other threads read or write files.
    struct SystemCalls {
        ssize_t (*read)(int fd, void* buffer, size_t count);
        int (*fsync)(int fd);
        ssize_t (*writev)(int fd, const struct iovec* vectors, int count);
    };
    static SystemCalls setSystemCalls(const SystemCalls& calls);

private:
    FileUtils();
    std::string _assetRoot;
    std::vector<std::string> _searchPaths;
    void lookupsChanged() const { _lookupGeneration.fetch_add(1, std::memory_order_acq_rel); }
    mutable std::atomic<uint64_t> _lookupGeneration{1};
    mutable std::mutex _writableMutex;
    std::string _writablePath;
};

}  // namespace eng

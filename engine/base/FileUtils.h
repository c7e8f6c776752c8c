#pragma once
// Asset lookup and the writable directory.
//
// Assets are found by relative name ("data/data.json") under the asset root,
// trying each search path in order; the first existing file wins. The
// writable directory holds saves and settings; tests point it at a
// temporary folder.
#include <cstdint>
#include <mutex>
#include <string>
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
    bool isDirectoryExist(const std::string& path) const;

    // Whole-file reads of an asset name or full path; empty when missing.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    // Same, telling a missing file apart from an empty one.
    bool readFile(const std::string& name, std::string& out) const;

    // Writable directory, always ending in '/'; created on demand.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);

    // Replaces `path` safely: writes path + ".tmp", flushes it to disk, then
    // renames it over `path`. On any failure the old file is left untouched,
    // the temporary file is removed, a line is logged and false is answered.
    bool writeFileAtomically(const std::string& path, const std::string& data) const;

    bool createDirectory(const std::string& path) const;  // with parents
    bool removeFile(const std::string& path) const;
    bool renameFile(const std::string& from, const std::string& to) const;
    int64_t getFileSize(const std::string& path) const;  // -1 when missing

    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

private:
    FileUtils();
    std::string _assetRoot;
    std::vector<std::string> _searchPaths;
    mutable std::mutex _writableMutex;
    std::string _writablePath;
};

}  // namespace eng

#pragma once
// The animation data store: armature descriptions by name, added and removed
// a description file at a time. GL thread only.
//
// Files are counted: adding a file that is already in the store only counts
// one more user, and its armatures leave the store when every add has been
// matched by a remove. So two owners that load the same effect do not take
// it away from each other. Armatures already created keep the data they were
// made from whatever happens to the store afterwards.
//
// When two files define the same armature name, the later add wins; removing
// a file takes away only the names that are still its own.
//
// A description file once parsed is kept, parsed, for the process (the data
// is immutable and holds no texture): a screen that loads its effect on
// every opening reads and parses it once. It is parsed again when the file
// is no longer the one parsed (its size, time or inode changed).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace eng {

class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();

    // Reads and parses the description (an asset name or a full path). False
    // with a log line when the file is missing or refused; the store is then
    // unchanged.
    bool addArmatureFileInfo(const std::string& file);
    // The same for a document already in memory, recorded under `file`.
    bool addArmatureFileContent(const std::string& file, const std::string& xml);
    // Drops one use of the file; at the last one its armatures are removed.
    // A file that is not in the store is ignored.
    void removeArmatureFileInfo(const std::string& file);
    bool isFileLoaded(const std::string& file) const;
    int getFileUseCount(const std::string& file) const;

    // nullptr when no loaded file defines the name.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    std::vector<std::string> getArmatureNames() const;

    // Empties the store and the parsed files kept (tests).
    void clear();

private:
    ArmatureDataManager() = default;
    std::string keyFor(const std::string& file) const;

    struct FileEntry {
        int uses = 0;
        std::vector<std::string> names;
    };
    struct NameEntry {
        std::string file;
        std::shared_ptr<const ArmatureData> data;
    };
    bool addParsed(const std::string& file, const ArmatureFileData& parsed);

    // A description as parsed, with what identified its file then.
    struct Parsed {
        uint64_t device = 0, inode = 0, size = 0;
        int64_t modifiedNs = 0;
        ArmatureFileData data;
    };
    std::map<std::string, FileEntry> _files;
    std::map<std::string, Parsed> _parsed;  // by full path
    std::map<std::string, NameEntry> _armatures;
};

}  // namespace eng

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

    // Empties the store (tests).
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
    std::map<std::string, FileEntry> _files;
    std::map<std::string, NameEntry> _armatures;
};

}  // namespace eng

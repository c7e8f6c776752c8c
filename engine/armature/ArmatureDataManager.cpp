/*
 * Keeps armature data by name and counts the uses of each description file. A load goes through
 * three stores: _files answers for a file already in use, _parsed offers an earlier parse while
 * the file on disk is unchanged, and addParsed() enters the armatures in _armatures by name. Each
 * successful add counts as one use and needs its own remove. The last remove takes the file's
 * names out, while its kept parse stays for a later load.
 */
#include "engine/armature/ArmatureDataManager.h"

#include <sys/stat.h>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace eng {

ArmatureDataManager* ArmatureDataManager::getInstance() {
    static ArmatureDataManager instance;
    return &instance;
}

std::string ArmatureDataManager::keyFor(const std::string& file) const {
    // The same asset reached by its name or its full path counts as one file.
    std::string full = FileUtils::getInstance()->fullPathForFilename(file);
    return full.empty() ? file : full;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    std::string key = keyFor(file);
    auto it = _files.find(key);
    if (it != _files.end()) {
        // A file in use is not looked at again on disk; a change to it is picked up only once it
        // is no longer in use.
        ++it->second.uses;
        return true;
    }
    // The file as it is now; a kept parse of the same file serves.
    struct stat st {};
    // Taken before the read, so the kept parse is not marked with a newer state than the text it
    // came from.
    const bool known = FileUtils::isAbsolutePath(key) && ::stat(key.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    const int64_t modifiedNs = known ? int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec : 0;
    if (known) {
        auto kept = _parsed.find(key);
        if (kept != _parsed.end() && kept->second.device == uint64_t(st.st_dev) &&
            kept->second.inode == uint64_t(st.st_ino) && kept->second.size == uint64_t(st.st_size) &&
            kept->second.modifiedNs == modifiedNs) {
            return addParsed(key, kept->second.data);
        }
    }
    std::string xml;
    if (!FileUtils::getInstance()->readFile(file, xml)) {
        log("armature: description \"%s\" not found", file.c_str());
        return false;
    }
    ArmatureFileData parsed;
    std::string error;
    if (!parseArmatureXml(xml, parsed, error)) {
        log("armature: description \"%s\" refused: %s", key.c_str(), error.c_str());
        return false;
    }
    // A text of another length than stat() reported does not match the recorded state, so its
    // parse is used now but not kept.
    if (known && xml.size() == size_t(st.st_size)) {
        _parsed[key] = Parsed{uint64_t(st.st_dev), uint64_t(st.st_ino), uint64_t(st.st_size), modifiedNs, parsed};
    } else {
        _parsed.erase(key);
    }
    return addParsed(key, parsed);
}

bool ArmatureDataManager::addArmatureFileContent(const std::string& file, const std::string& xml) {
    auto it = _files.find(file);
    if (it != _files.end()) {
        ++it->second.uses;
        return true;
    }
    ArmatureFileData parsed;
    std::string error;
    if (!parseArmatureXml(xml, parsed, error)) {
        log("armature: description \"%s\" refused: %s", file.c_str(), error.c_str());
        return false;
    }
    return addParsed(file, parsed);
}

bool ArmatureDataManager::addParsed(const std::string& file, const ArmatureFileData& parsed) {
    FileEntry entry;
    entry.uses = 1;
    for (const auto& arm : parsed.armatures) {
        auto old = _armatures.find(arm->name);
        if (old != _armatures.end() && old->second.file != file) {
            log("armature: \"%s\" from \"%s\" replaces the one from \"%s\"", arm->name.c_str(), file.c_str(),
                old->second.file.c_str());
        }
        entry.names.push_back(arm->name);
        _armatures[arm->name] = NameEntry{file, arm};
    }
    _files.emplace(file, std::move(entry));
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    auto it = _files.find(keyFor(file));
    // Content added through addArmatureFileContent() is stored under the name as given, so that is
    // tried second.
    if (it == _files.end()) it = _files.find(file);
    if (it == _files.end()) return;
    if (--it->second.uses > 0) return;
    for (const std::string& name : it->second.names) {
        auto a = _armatures.find(name);
        // A name may meanwhile belong to another file: if A and B both define "hero" and B came
        // later, removing A leaves B's hero in place.
        if (a != _armatures.end() && a->second.file == it->first) _armatures.erase(a);
    }
    // Erased last: the loop above still reads the names and the key from this entry.
    _files.erase(it);
}

bool ArmatureDataManager::isFileLoaded(const std::string& file) const {
    return _files.count(keyFor(file)) != 0 || _files.count(file) != 0;
}

int ArmatureDataManager::getFileUseCount(const std::string& file) const {
    auto it = _files.find(keyFor(file));
    if (it == _files.end()) it = _files.find(file);
    return it == _files.end() ? 0 : it->second.uses;
}

// Shares ownership: an armature made from this data keeps it alive after the file is removed or
// the store is cleared.
std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = _armatures.find(name);
    return it == _armatures.end() ? nullptr : it->second.data;
}

std::vector<std::string> ArmatureDataManager::getArmatureNames() const {
    std::vector<std::string> names;
    for (const auto& kv : _armatures) names.push_back(kv.first);
    return names;
}

void ArmatureDataManager::clear() {
    _files.clear();
    _parsed.clear();
    _armatures.clear();
}

}  // namespace eng

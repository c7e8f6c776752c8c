/*
 * Keeps the tutorial marks in memory and mirrors them to a JSON file. load lays the file's values
 * over those in memory, the getters read memory only, and each setter changes one value and then
 * rewrites the whole file through save. Load before the first setter call, or the file is replaced
 * by what little memory holds. Ids serve as JSON member names, so they are turned into text on
 * writing and parsed back on reading.
 */
#include "Model/NewbieDocument.h"

#include "Model/DocIdUtil.h"
#include "controllers/EquipController.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "net/JSONHelper.h"
#include "utils/FileHelper.h"
#include "utils/JSONNode.h"

namespace {

// Adds to out without emptying it: an id in the file replaces the entry in memory, other entries
// stay. Members whose name is not an id are skipped, and a missing field reads as -1.
void readStatuses(const JSONNode& courses, const char* name, std::map<int, NewItemStatus>& out) {
    auto it = courses.find(name);
    if (it == courses.end()) return;
    for (const JSONNode& member : *it) {
        int id = 0;
        if (!DocIdUtil::parse(member.name(), id)) continue;
        NewItemStatus status;
        status.newStatus = JSONHelper::optInt(member, "new", -1);
        status.unlockStatus = JSONHelper::optInt(member, "unlock", -1);
        out[id] = status;
    }
}

// The counterpart of readStatuses; the names "new" and "unlock" must stay the same in both.
JSONNode writeStatuses(const char* name, const std::map<int, NewItemStatus>& statuses) {
    JSONNode object(JSON_NODE);
    object.set_name(name);
    for (const auto& [id, status] : statuses) {
        JSONNode entry(JSON_NODE);
        entry.set_name(std::to_string(id));
        entry.push_back(JSONNode("new", status.newStatus));
        entry.push_back(JSONNode("unlock", status.unlockStatus));
        object.push_back(entry);
    }
    return object;
}

}  // namespace

NewbieDocument* NewbieDocument::getInstance() {
    static NewbieDocument instance;
    return &instance;
}

std::string NewbieDocument::getPath() const { return eng::FileUtils::getInstance()->getWritablePath() + DOC_FILE; }

// Empties memory only; the file keeps its content until the next save.
void NewbieDocument::clear() {
    _maps.clear();
    _equips.clear();
    _skills.clear();
    _tutorials.clear();
    _bowNew = _turretNew = _mapNew = false;
}

void NewbieDocument::load() {
    const std::string path = getPath();
    auto* files = eng::FileUtils::getInstance();
    // The file is outside input: its size is checked before it is read.
    if (files->getFileSize(path) > static_cast<int64_t>(MAX_TEXT_SIZE)) {
        eng::log("NewbieDocument: %s is longer than %zu bytes, ignored", path.c_str(), MAX_TEXT_SIZE);
        return;
    }
    std::string text;
    // A file that cannot be read, such as one not yet written, ends the load with the state
    // untouched.
    if (!files->readFile(path, text)) return;
    JSONNode root;
    if (!JSONNode::parse(text, root)) {
        eng::log("NewbieDocument: %s does not parse, ignored", path.c_str());
        return;
    }
    // When the section exists, a flag it lacks becomes false, whereas statuses it lacks keep their
    // value in memory. Without the section, nothing but the tutorial steps can change.
    if (root.find(COURSE_NODE) != root.end()) {
        const JSONNode courses = JSONHelper::opt(root, COURSE_NODE);
        _mapNew = JSONHelper::optBool(courses, "map_new", false);
        _bowNew = JSONHelper::optBool(courses, "bow_new", false);
        _turretNew = JSONHelper::optBool(courses, "turret_new", false);
        readStatuses(courses, MAP_NODE, _maps);
        readStatuses(courses, EQUIP_NODE, _equips);
        readStatuses(courses, SKILL_NODE, _skills);
    }
    auto tutorial = root.find(TUTORIAL_NODE);
    if (tutorial != root.end()) {
        for (const JSONNode& member : *tutorial) {
            int id = 0;
            if (DocIdUtil::parse(member.name(), id)) _tutorials[id] = member.as_bool();
        }
    }
}

// Builds the layout load expects, for example "maps" holding "3" with "new" 0 and "unlock" 1,
// inside "courses", and "tutorial" beside it holding "5" as true.
bool NewbieDocument::save() const {
    JSONNode courses(JSON_NODE);
    courses.set_name(COURSE_NODE);
    courses.push_back(JSONNode("bow_new", _bowNew));
    courses.push_back(JSONNode("turret_new", _turretNew));
    courses.push_back(JSONNode("map_new", _mapNew));
    courses.push_back(writeStatuses(MAP_NODE, _maps));
    courses.push_back(writeStatuses(EQUIP_NODE, _equips));
    courses.push_back(writeStatuses(SKILL_NODE, _skills));
    JSONNode tutorial(JSON_NODE);
    tutorial.set_name(TUTORIAL_NODE);
    for (const auto& [id, seen] : _tutorials) tutorial.push_back(JSONNode(std::to_string(id), seen));
    JSONNode root(JSON_NODE);
    root.push_back(courses);
    root.push_back(tutorial);
    return FileHelper::write(getPath(), root.write());
}

NewItemStatus NewbieDocument::statusOf(const std::map<int, NewItemStatus>& map, int id) {
    // Looked up with find so that asking about an unknown id adds no entry, which save would then
    // write out; the caller gets -1 for both fields.
    auto it = map.find(id);
    return it == map.end() ? NewItemStatus{} : it->second;
}

bool NewbieDocument::getTutorialState(int id) const {
    auto it = _tutorials.find(id);
    // A step counts as seen only when its entry exists and is true.
    return it != _tutorials.end() && it->second;
}

void NewbieDocument::setMapUnlockStatus(int id, int status) {
    // An id not met before gets a new entry here, with its other field left at -1.
    _maps[id].unlockStatus = status;
    save();
}

void NewbieDocument::setEquipUnlockStatus(int id, int status) {
    _equips[id].unlockStatus = status;
    save();
}

void NewbieDocument::setSkillUnlockStatus(int id, int status) {
    _skills[id].unlockStatus = status;
    save();
}

void NewbieDocument::setMapNewStatus(int id, int status) {
    _maps[id].newStatus = status;
    // A pending mark on one map raises the shared flag. Setting the mark to 1 does not lower it
    // again; seeMap does.
    if (status == 0) _mapNew = true;
    save();
}

void NewbieDocument::setEquipNewStatus(int id, int status) {
    _equips[id].newStatus = status;
    if (status == 0) {
        // The equipment's position picks the flag, 1 for the bow and 2 for the turret; other
        // positions raise none.
        const int kind = EquipController::getInstance()->getPosId(id);
        if (kind == 1) _bowNew = true;
        if (kind == 2) _turretNew = true;
    }
    save();
}

void NewbieDocument::setSkillNewStatus(int id, int status) {
    // Skills have no shared flag, so only the entry changes.
    _skills[id].newStatus = status;
    save();
}

void NewbieDocument::seeMap() {
    // Lowers the shared flag alone; the marks of the single maps stay as they are, as with the bow
    // and turret below.
    _mapNew = false;
    save();
}

void NewbieDocument::seeBow() {
    _bowNew = false;
    save();
}

void NewbieDocument::seeTurret() {
    _turretNew = false;
    save();
}

void NewbieDocument::seeTutorial(int id) {
    // Seeing a step again changes nothing in memory but still writes the file.
    _tutorials[id] = true;
    save();
}

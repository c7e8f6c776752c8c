#pragma once
// The older tutorial document "newbie_doc.json" in the writable directory:
// "new" marks and unlock announcements of maps, equipment and skills, the
// tutorial steps seen and three flags. The save document now keeps this
// state itself; this file is read once at start-up and only feeds a save
// document that has no tutorial section.
#include <cstddef>
#include <map>
#include <string>

#include "Model/NewItemStatus.h"

class NewbieDocument {
public:
    static constexpr const char* DOC_FILE = "newbie_doc.json";
    static constexpr const char* COURSE_NODE = "courses";
    static constexpr const char* MAP_NODE = "maps";
    static constexpr const char* EQUIP_NODE = "equips";
    static constexpr const char* SKILL_NODE = "skills";
    static constexpr const char* TUTORIAL_NODE = "tutorial";
    // A longer file is not read (the save document's own limit).
    static constexpr std::size_t MAX_TEXT_SIZE = 33554432;

    static NewbieDocument* getInstance();

    void init() { load(); }
    // Reads the file when it exists; a text that is not a JSON object or
    // array, or one longer than MAX_TEXT_SIZE, changes nothing.
    void load();
    // Writes the whole file (through the path plus ".tmp"); false when it
    // could not be written.
    bool save() const;
    // Forgets every status and flag (as before the first load).
    void clear();

    const std::map<int, NewItemStatus>& getEquips() const { return _equips; }
    const std::map<int, bool>& getTutorials() const { return _tutorials; }
    bool hasNewBow() const { return _bowNew; }
    bool hasNewTurret() const { return _turretNew; }
    bool hasNewMap() const { return _mapNew; }

    bool getTutorialState(int id) const;
    int getMapNewStatus(int id) const { return statusOf(_maps, id).newStatus; }
    int getEquipNewStatus(int id) const { return statusOf(_equips, id).newStatus; }
    int getSkillNewStatus(int id) const { return statusOf(_skills, id).newStatus; }
    int getMapUnlockStatus(int id) const { return statusOf(_maps, id).unlockStatus; }
    int getEquipUnlockStatus(int id) const { return statusOf(_equips, id).unlockStatus; }
    int getSkillUnlockStatus(int id) const { return statusOf(_skills, id).unlockStatus; }

    // Each change writes the whole file.
    void setMapUnlockStatus(int id, int status);
    void setEquipUnlockStatus(int id, int status);
    void setSkillUnlockStatus(int id, int status);
    void setMapNewStatus(int id, int status);
    void setEquipNewStatus(int id, int status);
    void setSkillNewStatus(int id, int status);
    void seeMap();
    void seeBow();
    void seeTurret();
    void seeTutorial(int id);

private:
    NewbieDocument() = default;
    static NewItemStatus statusOf(const std::map<int, NewItemStatus>& map, int id);
    std::string getPath() const;

    std::map<int, NewItemStatus> _maps;
    std::map<int, NewItemStatus> _equips;
    std::map<int, NewItemStatus> _skills;
    std::map<int, bool> _tutorials;
    bool _bowNew = false;
    bool _turretNew = false;
    bool _mapNew = false;
};

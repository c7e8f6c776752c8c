#pragma once
// The tutorial section of the save document, member "newbie": the new-bow
// and new-turret flags, the "new" mark and unlock announcement per equipment
// (0 pending, 1 done, -1 without an entry), the tutorial steps seen and the
// resistance hints shown. The tutorial and hint maps live for the whole run:
// clear() keeps them.
#include <map>
#include <string>

#include "Model/DocFieldMacros.h"
#include "utils/JSONNode.h"
#include "utils/JSONWriter.h"

class NewbieSaver {
public:
    NewbieSaver();

    void clear();
    // Test support only: clear() and also the run-long tutorial and hint maps.
    void resetForTests();
    void loadNew();
    // Without a "newbie" member the older tutorial file is taken instead.
    void load(const JSONNode& data);
    void save(JSONWriter& data) const;
    // Hands each field the section's text is written from to `visitor`.
    void visitFields(docfields::FieldVisitor& visitor) const;

    bool hasNewBow() const { return _bowNew; }
    bool hasNewTurret() const { return _turretNew; }
    void seeBow() { _bowNew = false; }
    void seeTurret() { _turretNew = false; }

    int getEquipNewStatus(int id) const;
    int getEquipUnlockStatus(int id) const;
    void setEquipUnlockStatus(int id, int status) { _unlockStatus[id] = status; }
    // Sets the mark; a pending mark (0) on a bow or turret raises the matching
    // flag. Answers the equipment's position kind (1 bow, 2 turret, ...).
    int setEquipNewStatus(int id, int status);

    bool getTutorialState(int id) const;
    void seeTutorial(int id) { _tutorial[id] = true; }
    // True for any id with an entry, whatever its value.
    bool getResistState(int id) const { return _resist.count(id) != 0; }
    void setResistState(int id) { _resist[id] = true; }

    // Takes the flags, equipment marks and tutorial states of the older
    // tutorial document (NewbieDocument).
    void loadNewbieDoc();

    // Every member, written or not.
    bool operator==(const NewbieSaver&) const = default;

private:
    const std::string _keyName;
    bool _bowNew = false;
    bool _turretNew = false;
    std::map<int, int> _newStatus;
    std::map<int, int> _unlockStatus;
    std::map<int, bool> _tutorial;
    std::map<int, bool> _resist;
};

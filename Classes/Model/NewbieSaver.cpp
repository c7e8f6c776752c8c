/*
 * Keeps the tutorial section in memory and moves it between the save document and the game. One
 * field list drives reading, writing and visiting, so a field added there reaches all three. When
 * the section is missing, load() falls back to the older tutorial document through
 * loadNewbieDoc(). The status getters answer from the maps without changing them.
 */
#include "Model/NewbieSaver.h"

#include "Model/DocFieldMacros.h"
#include "Model/NewbieDocument.h"
#include "controllers/EquipController.h"

// Entries of the four maps not named in the text keep their values.
#define NEWBIE_FIELDS(X)                            \
    X("bow_new", _bowNew, Bool, false)              \
    X("turret_new", _turretNew, Bool, false)        \
    X("new", _newStatus, IntMap, VG_DOC_KEEP)       \
    X("unlock", _unlockStatus, IntMap, VG_DOC_KEEP) \
    X("tutorial", _tutorial, BoolMap, VG_DOC_KEEP)  \
    X("resist", _resist, BoolMap, VG_DOC_KEEP)

NewbieSaver::NewbieSaver() : _keyName("newbie") {}

void NewbieSaver::clear() {
    _bowNew = false;
    _turretNew = false;
    _newStatus.clear();
    _unlockStatus.clear();
}

void NewbieSaver::resetForTests() {
    clear();
    _tutorial.clear();
    _resist.clear();
}

void NewbieSaver::loadNew() { clear(); }

void NewbieSaver::load(const JSONNode& data) {
    auto newbie = data.find(_keyName);
    if (newbie == data.end()) {
        loadNewbieDoc();
        return;
    }
    VG_DOC_READ(NEWBIE_FIELDS, *newbie, *this);
}

void NewbieSaver::save(JSONWriter& data) const {
    data.key(_keyName).beginObject();
    VG_DOC_WRITE(NEWBIE_FIELDS, *this, data);
    data.endObject();
}

void NewbieSaver::visitFields(docfields::FieldVisitor& visitor) const { VG_DOC_VISIT(NEWBIE_FIELDS, *this, visitor); }

// Looks up with find() because operator[] would insert 0 for an unknown id, and 0 means a pending
// mark.
int NewbieSaver::getEquipNewStatus(int id) const {
    auto it = _newStatus.find(id);
    return it == _newStatus.end() ? -1 : it->second;
}

int NewbieSaver::getEquipUnlockStatus(int id) const {
    auto it = _unlockStatus.find(id);
    return it == _unlockStatus.end() ? -1 : it->second;
}

// Marking a bow (kind 1) with status 0 sets _bowNew and returns 1. A later status of 1 does not
// lower the flag; seeBow() and seeTurret() do that.
int NewbieSaver::setEquipNewStatus(int id, int status) {
    _newStatus[id] = status;
    const int kind = EquipController::getInstance()->getPosId(id);
    if (status == 0) {
        if (kind == 1) _bowNew = true;
        if (kind == 2) _turretNew = true;
    }
    return kind;
}

// An entry holding false answers the same as no entry, unlike getResistState(), which looks at
// presence alone.
bool NewbieSaver::getTutorialState(int id) const {
    auto it = _tutorial.find(id);
    return it != _tutorial.end() && it->second;
}

// Overwrites both flags but writes the maps id by id, so entries for ids the older document lacks
// stay. _resist is not touched.
void NewbieSaver::loadNewbieDoc() {
    NewbieDocument* old = NewbieDocument::getInstance();
    _bowNew = old->hasNewBow();
    _turretNew = old->hasNewTurret();
    for (const auto& [id, status] : old->getEquips()) {
        _newStatus[id] = status.newStatus;
        _unlockStatus[id] = status.unlockStatus;
    }
    for (const auto& [id, seen] : old->getTutorials()) _tutorial[id] = seen;
}

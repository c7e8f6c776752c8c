/*
 * Stores the bow and turret ids of the equipped positions and reads and writes them as a nested
 * object of the player section. Positions are array indexes, so the getters and setters check the
 * range first. The field lists tie the array slots to the keys "0" and "1" and are shared by
 * load() and save().
 */
#include "Model/PlayerEquippedSaver.h"

#include "Model/DocFieldMacros.h"
#include "engine/base/Log.h"

#define EQUIPPED_POSITION_FIELDS(X) X("bow", bow, Int, 0) X("turret", turret, Int, 0)
VG_DOC_SECTION(PlayerEquippedSaver::Position, EQUIPPED_POSITION_FIELDS)

// A position absent from the text stays as it was.
#define EQUIPPED_FIELDS(X) X("0", _positions[0], Section, VG_DOC_KEEP) X("1", _positions[1], Section, VG_DOC_KEEP)
static_assert(PlayerEquippedSaver::POSITION_COUNT == 2, "EQUIPPED_FIELDS names every position");

PlayerEquippedSaver::PlayerEquippedSaver() : _keyName("equipped") {}

void PlayerEquippedSaver::clear() {
    for (Position& position : _positions) position = Position();
}

// A new player starts with bow 11 in position 0; the turret there and the whole of position 1 stay
// 0.
void PlayerEquippedSaver::loadNew() {
    clear();
    _positions[0].bow = 11;
}

// Without the member nothing is reset, so the ids held before the call remain.
void PlayerEquippedSaver::load(const JSONNode& info) {
    auto equipped = info.find(_keyName);
    if (equipped != info.end()) VG_DOC_READ(EQUIPPED_FIELDS, *equipped, *this);
}

void PlayerEquippedSaver::save(JSONWriter& info) const {
    info.key(_keyName).beginObject();
    VG_DOC_WRITE(EQUIPPED_FIELDS, *this, info);
    info.endObject();
}

int PlayerEquippedSaver::getBow(int position) const { return isPosition(position) ? _positions[position].bow : 0; }

int PlayerEquippedSaver::getTurret(int position) const {
    return isPosition(position) ? _positions[position].turret : 0;
}

// The id itself is not checked, only the position; 0 empties the slot.
void PlayerEquippedSaver::setBow(int position, int id) {
    if (!isPosition(position)) {
        eng::log("PlayerEquippedSaver: no bow position %d", position);
        return;
    }
    _positions[position].bow = id;
}

void PlayerEquippedSaver::setTurret(int position, int id) {
    if (!isPosition(position)) {
        eng::log("PlayerEquippedSaver: no turret position %d", position);
        return;
    }
    _positions[position].turret = id;
}

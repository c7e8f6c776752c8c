/*
 * Stores the count, maximum and refill clock for two kinds of stamina and nests them in the player
 * section. It applies no limits or refills itself; PlayerModel does that through the getters and
 * setters.
 */
#include "Model/PlayerThewSaver.h"

#include "Model/DocFieldMacros.h"

#define THEW_KIND_FIELDS(X) X("count", count, Int, 0) X("maxcount", maxCount, Int, 0) X("updatetime", updateTime, Long, 0)
VG_DOC_SECTION(PlayerThewSaver::Kind, THEW_KIND_FIELDS)

// A kind absent from the text stays as it was.
#define THEW_FIELDS(X) X("0", _kinds[0], Section, VG_DOC_KEEP) X("1", _kinds[1], Section, VG_DOC_KEEP)

PlayerThewSaver::PlayerThewSaver() : _keyName("thews") {}

void PlayerThewSaver::clear() {
    for (Kind& kind : _kinds) kind = Kind();
}

void PlayerThewSaver::loadNew() {
    // A full pool, 5 of 5. The clock may start at 0 because PlayerModel ignores it while the pool
    // is full and restarts it at the first spend.
    for (Kind& kind : _kinds) kind = Kind{5, 5, 0};
}

void PlayerThewSaver::load(const JSONNode& info) {
    auto thews = info.find(_keyName);
    if (thews != info.end()) VG_DOC_READ(THEW_FIELDS, *thews, *this);
}

void PlayerThewSaver::save(JSONWriter& info) const {
    info.key(_keyName).beginObject();
    VG_DOC_WRITE(THEW_FIELDS, *this, info);
    info.endObject();
}

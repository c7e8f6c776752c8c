#pragma once
// One equipment, skill or achievement record of the save document. In the
// document's equipment and skill maps level, evo_id, evo_lv and exp are held
// masked (SecurityUtil); id and soul are always plain.

struct EquipDoc {
    int id = 0;
    int level = 0;   // 0: locked
    int evo_id = 0;  // configuration id of the current form: id x 10 + evo_lv
    int evo_lv = 0;
    int exp = 0;     // experience toward the next level
    int soul = 0;    // 1 once the soul is unlocked

    bool operator==(const EquipDoc&) const = default;
};

// The record's members in the file, in order (see Model/DocFieldMacros.h). A
// member absent from the text leaves the value the record already had.
#define EQUIP_DOC_FIELDS(X)              \
    X("id", id, Int, VG_DOC_KEEP)         \
    X("level", level, Int, VG_DOC_KEEP)   \
    X("evo_id", evo_id, Int, VG_DOC_KEEP) \
    X("evo_lv", evo_lv, Int, VG_DOC_KEEP) \
    X("exp", exp, Int, VG_DOC_KEEP)       \
    X("soul", soul, Int, VG_DOC_KEEP)

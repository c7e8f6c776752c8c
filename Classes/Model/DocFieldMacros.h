#pragma once
// Sections and records of the save document declare each member once, in a
// list of the form
//
//   #define FOO_FIELDS(X) X("count", count, Int, 0) X("seen", _seen, Bool, false)
//
// (member name, field of the object the list describes, kind, value when the
// member is absent), in the order the members are written. That one list
// makes both directions:
//
//   VG_DOC_READ(FOO_FIELDS, node, object)  each field from the object `node`:
//       the value of the first member of that name when there is one, else
//       the fallback (only then evaluated; VG_DOC_KEEP leaves the field as
//       it is). A `node` that is not an object has no members.
//   VG_DOC_WRITE(FOO_FIELDS, object, out)  writes every field as a member of
//       the object the JSONWriter `out` is in, in list order, whatever was
//       read.
//   VG_DOC_VISIT(FOO_FIELDS, object, visitor)  hands every field, in list
//       order, to the docfields::FieldVisitor `visitor` (the values a text is
//       written from, for telling whether it must be written again).
//
// Kinds (docfields::read<Kind> / write<Kind>):
//   Int, Long   numbers; both read with JSONNode::as_int (32-bit)
//   Bool        true / false
//   Flag        a bool written as the number 1 or 0, read as a bool
//   String      a string
//   IntMap, BoolMap   std::map<int, int / bool> as an object whose member
//       names are the ids in decimal: each member sets its entry, entries not
//       named stay; a name that is no id is skipped (logged)
//   Section     a struct with a list of its own, declared with
//       VG_DOC_SECTION(Type, LIST) at namespace scope; written as an object
// A file may add kinds of its own by declaring docfields::read<Kind> and
// docfields::write<Kind> before it expands a list.
#include <charconv>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "Model/DocIdUtil.h"
#include "utils/JSONNode.h"
#include "utils/JSONWriter.h"

namespace docfields {

struct Keep {};

template <class Field, class Value>
void fallback(Field& field, Value&& value) {
    field = std::forward<Value>(value);
}
template <class Field>
void fallback(Field&, Keep) {}

inline void readInt(const JSONNode& v, int& field) { field = v.as_int(); }
inline void readLong(const JSONNode& v, long& field) { field = v.as_int(); }
inline void readBool(const JSONNode& v, bool& field) { field = v.as_bool(); }
inline void readFlag(const JSONNode& v, bool& field) { field = v.as_bool(); }
inline void readString(const JSONNode& v, std::string& field) { field = v.as_string(); }

template <class Value, class Convert>
void readIdMap(const JSONNode& v, std::map<int, Value>& map, Convert convert) {
    for (const JSONNode& member : v) {
        int id = 0;
        if (DocIdUtil::parse(member.name(), id)) map[id] = convert(member);
    }
}
inline void readIntMap(const JSONNode& v, std::map<int, int>& map) {
    readIdMap(v, map, [](const JSONNode& n) { return n.as_int(); });
}
inline void readBoolMap(const JSONNode& v, std::map<int, bool>& map) {
    readIdMap(v, map, [](const JSONNode& n) { return n.as_bool(); });
}

inline void writeInt(JSONWriter& out, const char* key, int value) { out.member(key, value); }
inline void writeLong(JSONWriter& out, const char* key, long value) { out.member(key, value); }
inline void writeBool(JSONWriter& out, const char* key, bool value) { out.member(key, value); }
inline void writeFlag(JSONWriter& out, const char* key, bool value) { out.member(key, value ? 1 : 0); }
inline void writeString(JSONWriter& out, const char* key, const std::string& value) { out.member(key, value); }

template <class Value>
void writeIdMap(JSONWriter& out, const char* key, const std::map<int, Value>& map) {
    out.key(key).beginObject();
    char name[16];
    for (const auto& [id, value] : map) {
        const char* end = std::to_chars(name, name + sizeof name, id).ptr;
        out.member(std::string_view(name, std::size_t(end - name)), value);
    }
    out.endObject();
}
inline void writeIntMap(JSONWriter& out, const char* key, const std::map<int, int>& map) { writeIdMap(out, key, map); }
inline void writeBoolMap(JSONWriter& out, const char* key, const std::map<int, bool>& map) {
    writeIdMap(out, key, map);
}

// Sees the fields of a list in order (VG_DOC_VISIT). Only the kinds a
// visited list holds need an overload: any other fails to compile.
class FieldVisitor {
public:
    virtual void field(bool value) = 0;
    virtual void field(int value) = 0;
    virtual void field(const std::map<int, int>& map) = 0;
    virtual void field(const std::map<int, bool>& map) = 0;

protected:
    ~FieldVisitor() = default;
};

}  // namespace docfields

#define VG_DOC_KEEP ::docfields::Keep{}

#define VG_DOC_READ_FIELD(K, M, T, D)                                      \
    if (auto vgMember = vgIn.find(K); vgMember != vgIn.end()) {            \
        ::docfields::read##T(*vgMember, vgObject.M);                       \
    } else {                                                               \
        ::docfields::fallback(vgObject.M, D);                              \
    }
#define VG_DOC_WRITE_FIELD(K, M, T, D) ::docfields::write##T(vgOut, K, vgObject.M);
#define VG_DOC_COUNT_FIELD(K, M, T, D) +1
#define VG_DOC_VISIT_FIELD(K, M, T, D) vgVisitor.field(vgObject.M);

#define VG_DOC_READ(LIST, node, object)  \
    do {                                 \
        const JSONNode& vgIn = (node);   \
        auto& vgObject = (object);       \
        LIST(VG_DOC_READ_FIELD)          \
    } while (0)

#define VG_DOC_WRITE(LIST, object, out)  \
    do {                                 \
        const auto& vgObject = (object); \
        JSONWriter& vgOut = (out);       \
        LIST(VG_DOC_WRITE_FIELD)         \
    } while (0)

#define VG_DOC_VISIT(LIST, object, visitor)          \
    do {                                             \
        const auto& vgObject = (object);             \
        ::docfields::FieldVisitor& vgVisitor = (visitor); \
        LIST(VG_DOC_VISIT_FIELD)                     \
    } while (0)

// The Section kind for a struct Type described by LIST.
#define VG_DOC_SECTION(Type, LIST)                                                         \
    namespace docfields {                                                                  \
    inline void readSection(const JSONNode& v, Type& object) { VG_DOC_READ(LIST, v, object); } \
    inline void writeSection(JSONWriter& out, const char* key, const Type& object) {      \
        out.key(key).beginObject();                                                        \
        VG_DOC_WRITE(LIST, object, out);                                                   \
        out.endObject();                                                                   \
    }                                                                                      \
    }

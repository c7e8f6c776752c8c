#pragma once
// Row classes of the configuration tables declare each JSON key once, in a
// list of the form
//
//   #define FOO_CONFIG_ITEM_KEYS(X) X(CONFIG_ID, "foo_id", int, ConfigId) X(SINGLE_CD, "single_cd", int, SingleCd)
//
// (constant, key text, field type int / float / string, accessor words), in
// the order of the table's keys. That one list makes the key constants, the
// fields _field<Words> (defaults 0, 0.0f and ""), the accessors get<Words>()
// (not virtual: every row class is final), the reading (parse) and the
// writing (dump) of the row, all in that order.
//
// parse walks the element's members in document order; the first key whose
// text equals a member's name (exactly) takes the member's value, converted
// by the field's type with JSONNode's as_int / as_float / as_string. A key
// that occurs twice ends with the later value; unknown members ("validate")
// are skipped; an element that is neither object nor array reads nothing.
// dump writes every key in list order, whether or not it was read.
#include <string>

#include "utils/JSONNode.h"

#define VG_CFG_TYPE_int int
#define VG_CFG_TYPE_float float
#define VG_CFG_TYPE_string std::string

namespace config_detail {
inline void read(const JSONNode& value, int& field) { field = value.as_int(); }
inline void read(const JSONNode& value, float& field) { field = static_cast<float>(value.as_float()); }
inline void read(const JSONNode& value, std::string& field) { field = value.as_string(); }
}  // namespace config_detail

#define VG_CFG_KEY(C, K, T, A) static constexpr const char* C = K;
#define VG_CFG_FIELD(C, K, T, A) VG_CFG_TYPE_##T _field##A{};
#define VG_CFG_GETTER(C, K, T, A) VG_CFG_TYPE_##T get##A() const { return _field##A; }
#define VG_CFG_PARSE(C, K, T, A)                \
    if (name == C) {                            \
        config_detail::read(member, _field##A); \
        continue;                               \
    }
#define VG_CFG_DUMP(C, K, T, A) out.push_back(JSONNode(C, _field##A));

// Body of a plain row class.
#define VG_CONFIG_ITEM(Class, KEYS)                        \
public:                                                    \
    KEYS(VG_CFG_KEY)                                       \
    Class() = default;                                     \
    static Class* create(const JSONNode& element);         \
    void parse(const JSONNode& element);                   \
    void dump(JSONNode& out) const;                        \
    bool isSameKey(const Class* other) const;              \
    KEYS(VG_CFG_GETTER)                                    \
                                                           \
private:                                                   \
    KEYS(VG_CFG_FIELD)

// Body of a name-row class (derived from BaseTextConfigItem).
#define VG_TEXT_CONFIG_ITEM(Class, KEYS)                                  \
public:                                                                   \
    KEYS(VG_CFG_KEY)                                                      \
    Class() = default;                                                    \
    static Class* create(const JSONNode& element);                        \
    void parse(const JSONNode& element) override;                         \
    void dump(JSONNode& out) const override;                              \
    bool isSameKey(const BaseTextConfigItem* other) const override;       \
    KEYS(VG_CFG_GETTER)                                                   \
                                                                          \
private:                                                                  \
    KEYS(VG_CFG_FIELD)

#define VG_CONFIG_ITEM_READ_WRITE(Class, KEYS)                                     \
    Class* Class::create(const JSONNode& element) {                                \
        Class* row = new Class();                                                  \
        row->parse(element);                                                       \
        return row;                                                                \
    }                                                                              \
    void Class::parse(const JSONNode& element) {                                   \
        if (element.type() != JSON_NODE && element.type() != JSON_ARRAY) return;   \
        for (auto it = element.begin(); it != element.end(); ++it) {               \
            const JSONNode member = *it;                                           \
            const std::string& name = member.name();                               \
            KEYS(VG_CFG_PARSE)                                                     \
        }                                                                          \
    }                                                                              \
    void Class::dump(JSONNode& out) const { KEYS(VG_CFG_DUMP) }

// Definitions for the .cpp of a plain row class.
#define VG_CONFIG_ITEM_DEFINE(Class, KEYS)                      \
    VG_CONFIG_ITEM_READ_WRITE(Class, KEYS)                      \
    bool Class::isSameKey(const Class* other) const {           \
        return other != nullptr && other->getConfigId() == getConfigId(); \
    }

// Definitions for the .cpp of a name-row class: two name rows have the same
// key when they are rows of the same class with equal ids.
#define VG_TEXT_CONFIG_ITEM_DEFINE(Class, KEYS)                              \
    VG_CONFIG_ITEM_READ_WRITE(Class, KEYS)                                   \
    bool Class::isSameKey(const BaseTextConfigItem* other) const {           \
        const Class* row = dynamic_cast<const Class*>(other);                \
        return row != nullptr && row->getConfigId() == getConfigId();        \
    }

#pragma once
// A reader for XML property lists: <plist> holding one value, where a value
// is <dict> (alternating <key> and value), <array>, <string>, <integer>,
// <real>, <true/> or <false/>. Dictionaries keep document order. Used for
// sprite sheets; anything malformed is refused with a reason, never thrown.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

class PlistValue {
public:
    enum class Type { None, String, Integer, Real, Bool, Dict, Array };

    Type type() const { return _type; }
    bool isDict() const { return _type == Type::Dict; }
    bool isArray() const { return _type == Type::Array; }
    bool isString() const { return _type == Type::String; }

    // The value under `key` of a dictionary; nullptr when absent or when
    // this is no dictionary.
    const PlistValue* find(const std::string& key) const;
    const std::vector<std::pair<std::string, PlistValue>>& entries() const { return _entries; }
    const std::vector<PlistValue>& items() const { return _items; }

    const std::string& asString() const { return _string; }
    // Numbers read from integers, reals and numeric strings; false when the
    // value is none of those.
    bool asNumber(double& out) const;
    bool asBool(bool& out) const;

    // Parses a document; false with `error` set on malformed input.
    static bool parse(const std::string& xml, PlistValue& root, std::string& error);

private:
    friend struct PlistParser;
    Type _type = Type::None;
    std::string _string;
    double _number = 0;
    bool _bool = false;
    std::vector<std::pair<std::string, PlistValue>> _entries;
    std::vector<PlistValue> _items;
};

// "{x,y}" and "{{x,y},{w,h}}" as sheet files write points, sizes and
// rectangles. False on anything else (extra text, missing numbers).
bool parsePlistPoint(const std::string& text, Vec2& out);
bool parsePlistSize(const std::string& text, Size& out);
bool parsePlistRect(const std::string& text, Rect& out);

}  // namespace eng

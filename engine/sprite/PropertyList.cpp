/*
 * Reads a property list in two steps: pugixml builds the document tree, then PlistParser::value
 * walks it recursively and copies it into PlistValue objects. Errors travel back up as false with
 * a reason in the error string. The point, size and rectangle readers work separately on plain
 * text, moving a pointer along it through small helpers. Those helpers also serve the number
 * checks, so numeric elements, numeric strings and geometry follow the same rules.
 */
#include "engine/sprite/PropertyList.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace eng {

namespace {
// Bounds the recursion in PlistParser::value and with it the stack used by nested input. The top
// value has depth 0, so depth 64 is still read and 65 is refused.
constexpr int kMaxDepth = 64;

bool parseNumber(const char* text, double& out, const char** end) {
    // strtod sets errno on a range error but does not clear it, so an old ERANGE would otherwise
    // refuse a good number.
    errno = 0;
    char* stop = nullptr;
    double v = std::strtod(text, &stop);
    // Refuses text without a number, values out of range, and the "inf" and "nan" that strtod
    // accepts. Trailing text is left to the caller: "12px" succeeds here with the end at "px".
    if (stop == text || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    *end = stop;
    return true;
}

void skipSpaces(const char*& p) {
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
}

// Moves p past leading spaces even when the character does not match, so a failed call can still
// change p.
bool expect(const char*& p, char c) {
    skipSpaces(p);
    if (*p != c) return false;
    ++p;
    return true;
}

bool fitsFloat(double v) { return std::fabs(v) <= double(std::numeric_limits<float>::max()); }

// "{a,b}" at p. Both must fit a float: geometry is stored as floats, and a
// larger double would become infinity there.
bool parsePair(const char*& p, double& a, double& b) {
    const char* end = nullptr;
    if (!expect(p, '{')) return false;
    skipSpaces(p);
    // The end pointer is set only on success, so it must not be used before this check. For
    // "{10,-2.5}" it lands on the comma, where the next expect carries on.
    if (!parseNumber(p, a, &end) || !fitsFloat(a)) return false;
    p = end;
    if (!expect(p, ',')) return false;
    skipSpaces(p);
    if (!parseNumber(p, b, &end) || !fitsFloat(b)) return false;
    p = end;
    return expect(p, '}');
}

// Takes the pointer by value, so the caller's position does not move.
bool atEnd(const char* p) {
    skipSpaces(p);
    return *p == '\0';
}
}  // namespace

struct PlistParser {
    // Fills a fresh value from one element, whose name selects the type. When a nested value
    // fails, the entries read before it stay in the outer one, so the result counts only if true
    // is returned.
    static bool value(const pugi::xml_node& node, PlistValue& out, int depth, std::string& error) {
        if (depth > kMaxDepth) {
            error = "nesting too deep";
            return false;
        }
        const std::string name = node.name();
        if (name == "string") {
            out._type = PlistValue::Type::String;
            out._string = node.text().get();
        } else if (name == "integer" || name == "real") {
            const char* text = node.text().get();
            const char* end = nullptr;
            double v = 0;
            // Spaces around the number are fine, but an empty element or any other trailing text
            // is an error.
            if (!parseNumber(text, v, &end) || !atEnd(end)) {
                error = "bad number '" + std::string(text) + "'";
                return false;
            }
            out._type = name == "integer" ? PlistValue::Type::Integer : PlistValue::Type::Real;
            out._number = v;
        } else if (name == "true" || name == "false") {
            out._type = PlistValue::Type::Bool;
            out._bool = name == "true";
        } else if (name == "dict") {
            out._type = PlistValue::Type::Dict;
            std::string key;
            bool haveKey = false;
            for (pugi::xml_node child : node.children()) {
                if (child.type() != pugi::node_element) continue;
                // Elements take turns as key and value. A second <key> where a value is due goes
                // to the recursive call, which refuses it as an unknown element.
                if (!haveKey) {
                    if (std::strcmp(child.name(), "key") != 0) {
                        error = "dict entry without a key";
                        return false;
                    }
                    key = child.text().get();
                    haveKey = true;
                    continue;
                }
                PlistValue v;
                if (!value(child, v, depth + 1, error)) return false;
                // Repeated keys are all stored; find returns the first.
                out._entries.emplace_back(key, std::move(v));
                haveKey = false;
            }
            if (haveKey) {
                error = "key '" + key + "' without a value";
                return false;
            }
        } else if (name == "array") {
            out._type = PlistValue::Type::Array;
            for (pugi::xml_node child : node.children()) {
                if (child.type() != pugi::node_element) continue;
                PlistValue v;
                if (!value(child, v, depth + 1, error)) return false;
                out._items.push_back(std::move(v));
            }
        } else {
            error = "unknown element <" + name + ">";
            return false;
        }
        return true;
    }
};

const PlistValue* PlistValue::find(const std::string& key) const {
    if (_type != Type::Dict) return nullptr;
    for (const auto& kv : _entries) {
        if (kv.first == key) return &kv.second;
    }
    return nullptr;
}

bool PlistValue::asNumber(double& out) const {
    if (_type == Type::Integer || _type == Type::Real) {
        out = _number;
        return true;
    }
    if (_type == Type::String) {
        const char* end = nullptr;
        double v = 0;
        // A string such as " 42 " reads as 42, while "42px" gives false and leaves the output
        // unchanged.
        if (parseNumber(_string.c_str(), v, &end) && atEnd(end)) {
            out = v;
            return true;
        }
    }
    return false;
}

bool PlistValue::asBool(bool& out) const {
    // No conversion: the string "true" or the number 1 gives false.
    if (_type != Type::Bool) return false;
    out = _bool;
    return true;
}

bool PlistValue::parse(const std::string& xml, PlistValue& root, std::string& error) {
    // Clears what an earlier parse left, so old entries cannot mix with new ones.
    root = PlistValue();
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        error = std::string("XML error: ") + result.description() + " at offset " +
                std::to_string(result.offset);
        return false;
    }
    pugi::xml_node plist = doc.child("plist");
    if (!plist) {
        error = "no <plist> element";
        return false;
    }
    pugi::xml_node top;
    // Takes the first child that is an element; later ones are ignored.
    for (pugi::xml_node child : plist.children()) {
        if (child.type() == pugi::node_element) {
            top = child;
            break;
        }
    }
    if (!top) {
        error = "empty <plist>";
        return false;
    }
    return PlistParser::value(top, root, 0, error);
}

bool parsePlistPoint(const std::string& text, Vec2& out) {
    const char* p = text.c_str();
    double a = 0, b = 0;
    if (!parsePair(p, a, b) || !atEnd(p)) return false;
    // The narrowing cannot overflow, because parsePair has checked both numbers against the float
    // range.
    out = Vec2(float(a), float(b));
    return true;
}

bool parsePlistSize(const std::string& text, Size& out) {
    Vec2 v;
    if (!parsePlistPoint(text, v)) return false;
    out = Size(v.x, v.y);
    return true;
}

bool parsePlistRect(const std::string& text, Rect& out) {
    const char* p = text.c_str();
    double x = 0, y = 0, w = 0, h = 0;
    // For "{{2,3},{30,40}}" the outer brace is taken first, then one pair, the comma, the second
    // pair and the closing brace. The output is written only once the whole text has matched.
    if (!expect(p, '{') || !parsePair(p, x, y) || !expect(p, ',') || !parsePair(p, w, h) || !expect(p, '}') ||
        !atEnd(p)) {
        return false;
    }
    out = Rect(float(x), float(y), float(w), float(h));
    return true;
}

}  // namespace eng

/*
 * Parses, validates, converts, edits and writes JSON values held in reference-counted storage.
 * Text runs through nlohmann's SAX parser into either a builder, which fills a tree, or a checker,
 * which applies the same limits and keeps nothing. A node is a shared pointer to a whole tree, a
 * pointer to one value inside it and a name, so reading children hands out views rather than
 * copies. Editing goes through mutableValue(), which first gives the node a tree of its own when
 * it shares one or points below the root. Child appends check takesChildren() before append(),
 * which relies on that check.
 */
#include "utils/JSONNode.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/base/Log.h"

namespace {

using json = JSONNode::json;

// Casting a double outside the int range is undefined behaviour, so both ends are tested before
// the cast. NaN compares false with everything and would slip past those two tests, hence its own
// test first. -3.7 gives -3 and 3e9 gives 2147483647.
int clampToInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return std::numeric_limits<int>::max();
    if (d <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(d);  // truncates toward zero
}

// The longest decimal number at the start of the text (after white space):
// sign, digits, fraction, exponent. No hex, "inf" or "nan": those read as 0.
// The game never changes the C locale, so strtod reads '.' decimals.
double textToNumber(const std::string& text) {
    // The scan finds where the number ends and strtod then sees that slice alone. This is what
    // keeps strtod from reading its own extra forms: for "0x1A" the scan stops at the x and passes
    // "0".
    std::size_t i = 0;
    const std::size_t n = text.size();
    // The bound is tested before the character is read, so the scan may ask about a position at or
    // past the end.
    auto digit = [&](std::size_t k) { return k < n && text[k] >= '0' && text[k] <= '9'; };
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' || text[i] == '\f' ||
                     text[i] == '\v'))
        ++i;
    const std::size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    // Counts digits on both sides of the point together, so ".5" and "5." are both numbers while
    // "." or "-" alone leaves 0 and answers 0.0.
    std::size_t digits = 0;
    while (digit(i)) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (digit(i)) ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        // The exponent is looked at through k, and i moves on only if at least one digit follows.
        // "2e" and "2e+" therefore read as 2, and "2e3" as 2000.
        std::size_t k = i + 1;
        if (k < n && (text[k] == '+' || text[k] == '-')) ++k;
        if (digit(k)) {
            while (digit(k)) ++k;
            i = k;
        }
    }
    // A huge exponent such as "1e999" comes back from strtod as infinity. clampToInt() then turns
    // it into the largest int, while as_float() passes the infinity on.
    return std::strtod(text.substr(start, i - start).c_str(), nullptr);
}

// Appends a member and answers it. The object's storage is a vector of
// pairs with a const name, which the vector copies (children and all)
// rather than moves when it grows; growing it here moves the values instead.
json& appendMember(json::object_t& object, std::string name, json value) {
    // Growth is done by hand before the vector would do it: capacity goes 0, 4, 8, 16 and so on.
    // The emplace_back below then always finds room and never triggers the copying reallocation.
    if (object.size() == object.capacity()) {
        json::object_t grown;
        grown.reserve(object.capacity() < 4 ? 4 : object.capacity() * 2);
        for (auto& member : object) grown.emplace_back(member.first, std::move(member.second));
        object.swap(grown);
    }
    object.emplace_back(std::move(name), std::move(value));
    return object.back().second;
}

// Uses the same dump arguments as write(), so as_string() on a number gives the very text that
// number has in a written document, for example "100.0" for the double 100.
std::string numberText(const json& v) {
    return v.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Builds the value with the SAX interface instead of nlohmann's own DOM
// builder so that a member name that repeats keeps every occurrence.
class Builder {
public:
    // Keeps a reference to the caller's value, which must outlive the builder.
    explicit Builder(json& root) : _root(root) {}

    // For each event the return value tells the parser whether to go on; false ends the parse.
    // put() answers null exactly when it refused the value, so the scalar events pass that on.
    bool null() { return put(json(nullptr)) != nullptr; }
    bool boolean(bool v) { return put(json(v)) != nullptr; }
    bool number_integer(json::number_integer_t v) { return put(json(v)) != nullptr; }
    bool number_unsigned(json::number_unsigned_t v) { return put(json(v)) != nullptr; }
    bool number_float(json::number_float_t v, const json::string_t&) { return put(json(v)) != nullptr; }
    bool string(json::string_t& v) { return put(json(std::move(v))) != nullptr; }
    bool binary(json::binary_t&) { return fail("binary values are not JSON"); }
    bool start_object(std::size_t) { return open(json::object()); }
    // The name arrives before its value, so it waits in _key until put() uses it. A nested object
    // may overwrite _key freely, because its own name was already consumed when it was opened.
    bool key(json::string_t& k) {
        _key = std::move(k);
        return true;
    }
    bool end_object() {
        _stack.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return open(json::array()); }
    bool end_array() {
        _stack.pop_back();
        return true;
    }
    // Called by the parser for malformed text; the message is kept for parse() to log. Refusals
    // made by this class set _error through fail() instead.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        _error = ex.what();
        return false;
    }

    const std::string& error() const { return _error; }

private:
    bool fail(const char* why) {
        _error = why;
        return false;
    }
    bool open(json value) {
        // The stack size is the number of containers now open. With 512 open, the 513th is
        // refused, whichever mix of objects and arrays they are.
        if (_stack.size() >= static_cast<std::size_t>(JSONNode::MAX_DEPTH)) return fail("nested too deeply");
        if (_stack.empty() && _started) return fail("more than one root");
        // The empty container is stored in its parent first and its final address is pushed
        // afterwards, so children are written straight into the finished tree and nothing has to
        // be moved on closing.
        json* v = put(std::move(value));
        if (!v) return false;
        _stack.push_back(v);
        return true;
    }
    // Pointers on the stack stay valid: only the innermost open container
    // grows, and its own parent is not touched until it is closed.
    json* put(json value) {
        // An empty stack means no container is open, so this value can only be the root. A text
        // such as 5 or "abc" ends here with an error.
        if (_stack.empty()) {
            if (_started) {
                fail("more than one root");
                return nullptr;
            }
            _started = true;
            if (!value.is_object() && !value.is_array()) {
                fail("the root is not an object or an array");
                return nullptr;
            }
            _root = std::move(value);
            return &_root;
        }
        json* top = _stack.back();
        if (top->is_array()) {
            auto& arr = top->get_ref<json::array_t&>();
            arr.push_back(std::move(value));
            return &arr.back();
        }
        json* member = &appendMember(top->get_ref<json::object_t&>(), std::move(_key), std::move(value));  // keeps repeated names
        // A moved-from string has an unspecified content, so it is reset before the next name.
        _key.clear();
        return member;
    }

    json& _root;
    // The path from the root to the innermost open container; the last entry receives the next
    // value.
    std::vector<json*> _stack;
    json::string_t _key;
    std::string _error;
    // Set once a root has been seen. The stack alone can't tell "before the root" from "after it",
    // as it is empty in both cases.
    bool _started = false;
};

// Accepts the same texts as Builder without building anything.
class Checker {
public:
    bool null() { return scalar(); }
    bool boolean(bool) { return scalar(); }
    bool number_integer(json::number_integer_t) { return scalar(); }
    bool number_unsigned(json::number_unsigned_t) { return scalar(); }
    bool number_float(json::number_float_t, const json::string_t&) { return scalar(); }
    bool string(json::string_t&) { return scalar(); }
    bool binary(json::binary_t&) { return false; }
    bool start_object(std::size_t) { return open(); }
    bool key(json::string_t&) { return true; }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    bool scalar() { return _depth > 0; }  // a scalar root is refused
    // Must refuse exactly what Builder::open() refuses: the 512th level makes _depth 512 and
    // passes, the 513th makes it 513 and fails. A change to one limit needs the same change in the
    // other, or validate() and parse() disagree.
    bool open() {
        if (_depth == 0 && _started) return false;
        _started = true;
        return ++_depth <= JSONNode::MAX_DEPTH;
    }
    bool close() {
        --_depth;
        return true;
    }
    int _depth = 0;
    bool _started = false;
};

// True when the text has white space or a comment outside its strings.
bool hasLooseSpace(std::string_view text) {
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the character after a backslash, so an escaped quote doesn't end the string.
            // In "a\" b" the blank is still inside the string and isn't reported.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        // Outside strings JSON itself has no use for a slash, so a single one is enough to report
        // a comment.
        if (c == '"') {
            inString = true;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/') {
            return true;
        }
    }
    return false;
}

}  // namespace

// Starts as null and then assigns into the owned storage in place, so _value keeps pointing at the
// right value. An unknown type code falls to the default and gives an object.
JSONNode::JSONNode(char type) : JSONNode(Own{}, json(nullptr)) {
    json& v = *_root;
    switch (type) {
        case JSON_NULL: break;
        case JSON_STRING: v = ""; break;
        case JSON_NUMBER: v = 0; break;
        case JSON_BOOL: v = false; break;
        case JSON_ARRAY: v = json::array(); break;
        default: v = json::object(); break;
    }
}

// _value is taken from _root, which works because _root is declared first in the class and members
// are initialised in that order. Swapping the declarations would read an unset pointer.
JSONNode::JSONNode(Own, json value, std::string name)
    : _root(std::make_shared<json>(std::move(value))), _value(_root.get()), _name(std::move(name)) {}

// Makes a view: value must point inside *root. Holding root keeps the whole document alive for as
// long as one child node of it exists.
JSONNode::JSONNode(std::shared_ptr<json> root, const json* value, std::string name)
    : _root(std::move(root)), _value(value), _name(std::move(name)) {}

JSONNode::JSONNode(const std::string& name, int value) : JSONNode(Own{}, json(value), name) {}
JSONNode::JSONNode(const std::string& name, long value) : JSONNode(Own{}, json(static_cast<long long>(value)), name) {}
JSONNode::JSONNode(const std::string& name, long long value) : JSONNode(Own{}, json(value), name) {}
JSONNode::JSONNode(const std::string& name, double value) : JSONNode(Own{}, json(value), name) {}
JSONNode::JSONNode(const std::string& name, bool value) : JSONNode(Own{}, json(value), name) {}
JSONNode::JSONNode(const std::string& name, const std::string& value) : JSONNode(Own{}, json(value), name) {}
JSONNode::JSONNode(const std::string& name, const char* value) : JSONNode(Own{}, json(value ? value : ""), name) {}

JSONNode::JSONNode(const std::string& name, float value) : JSONNode(Own{}, json(nullptr), name) {
    // The float's own shortest text (1.1f gives "1.1"), read as a double:
    // the document shows the value the row holds, not its binary widening.
    char buf[64];
    // to_chars without a precision writes the shortest digits that restore the float. Reading them
    // as a double gives 1.1 where a plain cast gives about 1.10000002. Infinity and NaN skip this
    // and keep the cast value.
    auto res = std::to_chars(buf, buf + sizeof(buf), value);
    double d = static_cast<double>(value);
    if (res.ec == std::errc() && std::isfinite(value)) {
        std::from_chars(buf, res.ptr, d);
    }
    *_root = d;
}

// Every in-place edit of a node's children goes through here. The value is copied when someone
// else holds the storage, or when this node is a child view, even the last one left; in that case
// only its subtree is copied and the rest of the document is released. Pointers and references
// taken from the node earlier may then refer to the old storage.
json& JSONNode::mutableValue() {
    if (_root.use_count() != 1 || _value != _root.get()) {
        _root = std::make_shared<json>(*_value);
        _value = _root.get();
    }
    return *_root;
}

bool JSONNode::parse(std::string_view text, JSONNode& out, bool whitespaceAndComments) {
    if (!whitespaceAndComments && hasLooseSpace(text)) {
        eng::log("JSON parse failed: white space or a comment in a compact text");
        return false;
    }
    // The tree is built in a local and handed to `out` only after success, which is why a failed
    // parse changes nothing there.
    json root;
    Builder builder(root);
    bool ok = false;
    try {
        // The first true makes the parser refuse text after the root, the second lets it skip
        // comments. In compact mode the scan above has already turned comments away.
        ok = json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true, true);
    } catch (const std::exception& ex) {
        eng::log("JSON parse failed: %s", ex.what());
        return false;
    }
    if (!ok) {
        eng::log("JSON parse failed: %s", builder.error().empty() ? "malformed text" : builder.error().c_str());
        return false;
    }
    // `out` keeps the name it had: a text has no name for its root, and the assignment below would
    // otherwise wipe it.
    std::string name = out._name;
    out = JSONNode(Own{}, std::move(root), std::move(name));
    return true;
}

bool JSONNode::validate(std::string_view text, bool whitespaceAndComments) {
    if (!whitespaceAndComments && hasLooseSpace(text)) return false;
    Checker checker;
    try {
        return json::sax_parse(text.begin(), text.end(), &checker, nlohmann::json::input_format_t::json, true,
                               whitespaceAndComments);
    } catch (const std::exception&) {
        return false;
    }
}

// Walks the text once without parsing it. Structure, literals and leading zeros aren't checked, so
// the answer means something only for a text that parses.
bool JSONNode::writesBack(std::string_view text) {
    // write() escapes '"', '\\' and the control characters only, as \b \f \n
    // \r \t or \u00xx (lower-case hex); it writes integers in plain decimal.
    auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    auto hexValue = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '"') {
            // Raw characters inside a string pass unchecked; only escapes can be spelled in more
            // than one way. "\/" is refused, for example, since write() puts a bare slash.
            for (++i; i < n && text[i] != '"'; ++i) {
                if (text[i] != '\\') continue;
                if (++i >= n) return false;
                const char e = text[i];
                if (e == '"' || e == '\\' || e == 'b' || e == 'f' || e == 'n' || e == 'r' || e == 't') continue;
                // The length test comes before the four reads, so a cut-off escape can't read past
                // the end. Upper-case hex digits fail here because write() uses lower case.
                if (e != 'u' || i + 4 >= n || text[i + 1] != '0' || text[i + 2] != '0' || !hex(text[i + 3]) ||
                    !hex(text[i + 4]))
                    return false;
                const int code = hexValue(text[i + 3]) * 16 + hexValue(text[i + 4]);
                if (code >= 0x20 || code == '\b' || code == '\f' || code == '\n' || code == '\r' || code == '\t')
                    return false;
                i += 4;
            }
            if (i >= n) return false;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            // Up to 18 digits always read back as the same 64-bit integer.
            std::size_t start = c == '-' ? i + 1 : i;
            std::size_t end = start;
            while (end < n && text[end] >= '0' && text[end] <= '9') ++end;
            const std::size_t digits = end - start;
            // The 18-digit limit stays below the 64-bit maximum of about 9.2e18, so no overflow
            // test is needed. Some 19-digit numbers would also survive, but they get the cautious
            // answer false.
            if (digits == 0 || digits > 18) return false;
            if (c == '-' && text[start] == '0') return false;  // "-0" is written as 0
            if (end < n && (text[end] == '.' || text[end] == 'e' || text[end] == 'E')) return false;
            // Steps back to the last digit, because the loop's own increment moves on to the
            // character after the number.
            i = end - 1;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/') {
            return false;
        }
    }
    return true;
}

std::string JSONNode::write() const {
    try {
        // With the replace handler, invalid UTF-8 doesn't throw as it would with nlohmann's
        // default. Should dump() still throw, the result is an empty string, which no valid value
        // produces.
        return _value->dump(-1, ' ', false, json::error_handler_t::replace);
    } catch (const std::exception& ex) {
        eng::log("JSON write failed: %s", ex.what());
        return std::string();
    }
}

char JSONNode::type() const {
    switch (_value->type()) {
        case json::value_t::string: return JSON_STRING;
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return JSON_NUMBER;
        case json::value_t::boolean: return JSON_BOOL;
        case json::value_t::array: return JSON_ARRAY;
        case json::value_t::object: return JSON_NODE;
        default: return JSON_NULL;
    }
}

std::size_t JSONNode::size() const {
    // The type test is needed because nlohmann's own size() answers 1 for a string, number or
    // bool.
    if (_value->is_object() || _value->is_array()) return _value->size();
    return 0;
}

int JSONNode::as_int() const {
    const json& v = *_value;
    switch (v.type()) {
        case json::value_t::number_integer: {
            auto i = v.get<json::number_integer_t>();
            if (i > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
            if (i < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
            return static_cast<int>(i);
        }
        // The parser stores non-negative integers as unsigned, so this branch serves most parsed
        // ids and counts. It needs no lower bound: 3000000000 becomes 2147483647.
        case json::value_t::number_unsigned: {
            auto u = v.get<json::number_unsigned_t>();
            if (u > static_cast<json::number_unsigned_t>(std::numeric_limits<int>::max()))
                return std::numeric_limits<int>::max();
            return static_cast<int>(u);
        }
        case json::value_t::number_float: return clampToInt(v.get<double>());
        case json::value_t::boolean: return v.get<bool>() ? 1 : 0;
        case json::value_t::string: return clampToInt(textToNumber(v.get_ref<const std::string&>()));
        default: return 0;
    }
}

// Integers beyond 2^53 lose precision here: 9007199254740993 comes back as 9007199254740992.
// Nothing is clamped, unlike in as_int().
double JSONNode::as_float() const {
    const json& v = *_value;
    switch (v.type()) {
        case json::value_t::number_integer: return static_cast<double>(v.get<json::number_integer_t>());
        case json::value_t::number_unsigned: return static_cast<double>(v.get<json::number_unsigned_t>());
        case json::value_t::number_float: return v.get<double>();
        case json::value_t::boolean: return v.get<bool>() ? 1.0 : 0.0;
        case json::value_t::string: return textToNumber(v.get_ref<const std::string&>());
        default: return 0.0;
    }
}

bool JSONNode::as_bool() const {
    const json& v = *_value;
    switch (v.type()) {
        case json::value_t::boolean: return v.get<bool>();
        case json::value_t::number_integer: return v.get<json::number_integer_t>() != 0;
        case json::value_t::number_unsigned: return v.get<json::number_unsigned_t>() != 0;
        case json::value_t::number_float: return v.get<double>() != 0.0;
        // Strings land here too, so the text "true" or "1" is false; only a real bool or a number
        // can be true.
        default: return false;
    }
}

std::string JSONNode::as_string() const {
    const json& v = *_value;
    switch (v.type()) {
        case json::value_t::string: return v.get<std::string>();
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return numberText(v);
        case json::value_t::boolean: return v.get<bool>() ? "true" : "false";
        default: return std::string();
    }
}

JSONNode JSONNode::as_node() const {
    if (_value->is_object()) return *this;
    if (_value->is_array()) {
        json obj = json::object();
        auto& members = obj.get_ref<json::object_t&>();
        // emplace_back is the vector's own and doesn't look for an existing name, so all the
        // elements can share the empty one: [1,2] becomes {"":1,"":2}. The elements are copied, so
        // the result is independent of this node.
        for (const auto& element : *_value) members.emplace_back(std::string(), element);
        return JSONNode(Own{}, std::move(obj), _name);
    }
    return JSONNode(JSON_NODE);
}

JSONNode JSONNode::as_array() const {
    if (_value->is_array()) return *this;
    if (_value->is_object()) {
        json arr = json::array();
        auto& elements = arr.get_ref<json::array_t&>();
        elements.reserve(_value->size());
        // Repeated names each give an element, in member order: {"a":1,"a":2} becomes [1,2].
        for (const auto& member : _value->get_ref<const json::object_t&>()) elements.push_back(member.second);
        return JSONNode(Own{}, std::move(arr), _name);
    }
    return JSONNode(JSON_ARRAY);
}

// The iterator holds the storage as well, so editing this node during a walk detaches the node and
// the walk goes on over the old children. An end() taken after such an edit belongs to another
// container and never equals the older iterator; take both before editing.
JSONNode::const_iterator JSONNode::begin() const { return const_iterator(_root, _value, 0); }

JSONNode::const_iterator JSONNode::end() const { return const_iterator(_root, _value, size()); }

JSONNode::const_iterator JSONNode::find(std::string_view name) const {
    if (!_value->is_object()) return end();
    const auto& members = _value->get_ref<const json::object_t&>();
    // A linear scan from the front, so the first of several equal names wins and the cost grows
    // with the member count. Callers reading many members of a large object may prefer one pass of
    // iteration.
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Goes through cbegin() because operator[] of the ordered object takes a member name, not
        // a position.
        if ((members.cbegin() + static_cast<std::ptrdiff_t>(i))->first == name) return const_iterator(_root, _value, i);
    }
    return end();
}

JSONNode JSONNode::at(std::size_t index) const {
    // This bounds test is what makes the dereference below valid, as operator*() doesn't check its
    // index.
    if (index >= size()) return JSONNode(JSON_NULL);
    return *const_iterator(_root, _value, index);
}

// The index must be below the child count; dereferencing end() of an object or array reads past
// the storage. The child made here shares the root and points at the value in place, so only its
// name is copied.
JSONNode JSONNode::const_iterator::operator*() const {
    if (_container->is_object()) {
        const auto& m = *(_container->get_ref<const json::object_t&>().cbegin() + static_cast<std::ptrdiff_t>(_index));
        return JSONNode(_root, &m.second, m.first);
    }
    if (_container->is_array()) {
        const auto& e = _container->get_ref<const json::array_t&>()[_index];
        return JSONNode(_root, &e, std::string());
    }
    return JSONNode(JSON_NULL);
}

// Every push_back() asks this before append(), which treats anything that isn't an array as an
// object; on a string or number nlohmann's get_ref would throw.
bool JSONNode::takesChildren() const {
    if (_value->is_object() || _value->is_array()) return true;
    eng::log("JSONNode::push_back on a node that is neither an object nor an array (\"%s\")", _name.c_str());
    return false;
}

void JSONNode::append(std::string_view name, json&& value) {
    json& v = mutableValue();
    if (v.is_array()) {
        v.get_ref<json::array_t&>().push_back(std::move(value));
    } else {
        appendMember(v.get_ref<json::object_t&>(), std::string(name), std::move(value));
    }
}

void JSONNode::push_back(const JSONNode& child) {
    if (!takesChildren()) return;
    json copy = *child._value;  // before detaching: the child may share our storage
    append(child._name, std::move(copy));
}

void JSONNode::push_back(JSONNode&& child) {
    if (!takesChildren()) return;
    // Only a sole owner of the whole storage may give its value away: any
    // other node sharing it (this one included) must keep seeing it.
    if (&child == this || child._root.use_count() != 1 || child._value != child._root.get()) {
        // The cast selects the copying overload. Without it the named rvalue would need care, and
        // a move here would call this same function again without end.
        push_back(static_cast<const JSONNode&>(child));
        return;
    }
    // Taken through _root because _value points to const. Afterwards the child is a null node that
    // still has its name, which append() uses.
    json value = std::move(*child._root);
    *child._root = json(nullptr);
    append(child._name, std::move(value));
}

void JSONNode::push_back(std::string_view name, int value) {
    if (takesChildren()) append(name, json(value));
}
void JSONNode::push_back(std::string_view name, long value) {
    if (takesChildren()) append(name, json(static_cast<long long>(value)));
}
void JSONNode::push_back(std::string_view name, long long value) {
    if (takesChildren()) append(name, json(value));
}
void JSONNode::push_back(std::string_view name, double value) {
    if (takesChildren()) append(name, json(value));
}
void JSONNode::push_back(std::string_view name, bool value) {
    if (takesChildren()) append(name, json(value));
}
void JSONNode::push_back(std::string_view name, const std::string& value) {
    if (takesChildren()) append(name, json(value));
}
void JSONNode::push_back(std::string_view name, const char* value) {
    // A null pointer is stored as the empty string, as in the matching constructor.
    if (takesChildren()) append(name, json(value ? value : ""));
}

void JSONNode::reserve(std::size_t count) {
    if (!_value->is_object() && !_value->is_array()) return;
    // Even this hint detaches a shared node, so it costs a full copy there. It pays off when
    // called on a fresh node before the children are added.
    json& v = mutableValue();
    if (v.is_array()) {
        v.get_ref<json::array_t&>().reserve(count);
    } else if (v.empty()) {  // growing a filled object would copy its children
        v.get_ref<json::object_t&>().reserve(count);
    }
}

void JSONNode::clear() {
    if (!_value->is_object() && !_value->is_array()) return;
    // Leaving early on an empty node avoids detaching it from shared storage for no change.
    if (_value->empty()) return;
    json& v = mutableValue();
    v = v.is_array() ? json::array() : json::object();
}

void JSONNode::nullify() {
    if (_value->is_null()) return;
    // Fresh storage replaces the pointer instead of going through mutableValue(), which would copy
    // a shared value just to discard it. Other nodes on the old storage keep their value.
    _root = std::make_shared<json>(nullptr);
    _value = _root.get();
}

bool JSONNode::operator==(const JSONNode& other) const {
    // The name counts, so equal values found under "a" and "b" are different nodes, and a member
    // never equals the same value taken from an array unless its name is empty. Compare value() to
    // leave names out.
    return type() == other.type() && _name == other._name && *_value == *other._value;
}

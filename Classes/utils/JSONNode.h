#pragma once
// JSONNode: the game's JSON value, a thin value type over nlohmann::ordered_json.
//
// A node has a type, a value and a name (the member name it was found under;
// empty for array elements and for nodes made without one). Copies are cheap:
// a copy, and every child handed out by iteration or find(), shares the
// parsed storage; the first change to a shared node copies its value first
// (copy on write), so a node never changes behind the back of another one.
// Read-only use from several threads is safe; one node is not changed from
// two threads at once.
//
// Reading and writing text
// - parse(text, out): comments (// and /* */) and white space between tokens
//   are allowed. The root must be an object or an array. A malformed text, a
//   root of another type or nesting deeper than MAX_DEPTH answers false, logs
//   one line saying where the text went wrong and leaves `out` untouched. No
//   exception ever leaves this class.
// - validate(text): the same acceptance without building anything. With
//   whitespaceAndComments false (for parse too), any white space or comment
//   outside strings makes the text invalid (compact text only).
// - writesBack(text): true only when write(parse(text)) is the text itself,
//   byte for byte, so a caller may take the text where it would write the
//   parsed value again. It answers false when unsure (numbers with a
//   fraction or exponent, escapes write() would spell differently, "-0",
//   white space); call it on a text that parses.
// - write(): compact text (no white space), members in their order. Strings
//   are written as UTF-8 with only '"', '\\' and the control characters
//   escaped ("\n", "\t", ..., others as \u00XX); '/' and non-ASCII letters
//   are written as they are. Integers are written in decimal; other numbers
//   as the shortest text that reads back to the same double (1.5, 0.1, 100.0,
//   1e+20). A number that is not finite is written as null. Bytes that are
//   not valid UTF-8 (only possible in strings set from code) are written as
//   U+FFFD. So write(parse(write(x))) == write(x), byte for byte.
// - A member name that repeats in one object keeps every occurrence, in
//   order: iteration sees all of them, find() answers the first, write()
//   writes all of them.
//
// Conversions of the accessors (the value is never checked against the type
// asked for; every accessor answers something):
//
//   accessor    number                string                 bool       null   object / array
//   as_int      truncated toward 0,   the text read as a     1 / 0      0      0
//               held to the 32-bit    number (see below),
//               range (NaN gives 0)   then as a number
//   as_float    the number            the text read as a     1.0 / 0.0  0.0    0.0
//                                     number
//   as_bool     not 0                 false                  the value  false  false
//   as_string   its text as write()   the text               "true" /   ""     ""
//               writes it (an                                "false"
//               integer in decimal:
//               7, 9007199254740993)
//   as_node     empty object          empty object           empty obj. empty  object: a copy; array: an
//                                                                       object object of the same elements,
//                                                                              each under the empty name
//   as_array    empty array           empty array            empty arr. empty  array: a copy; object: an
//                                                                       array  array of the member values
//                                                                              (names dropped)
//
// - A text read as a number: leading white space is skipped and the longest
//   prefix that reads as a decimal number is taken ("12abc" is 12, " -3.7"
//   is -3.7, "1e3" is 1000, "0x1A" is 0); a text that does not start with a
//   number ("abc", "inf") is 0.
// - A missing member: find() answers end(). The accessors of JSONHelper turn
//   that into their fallback; at() past the end answers a null node.
// - as_node keeps the node's name for an object or array; the empty nodes of
//   the other rows have no name.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Node types, as type() answers them.
constexpr char JSON_NULL = 0;
constexpr char JSON_STRING = 1;
constexpr char JSON_NUMBER = 2;
constexpr char JSON_BOOL = 3;
constexpr char JSON_ARRAY = 4;
constexpr char JSON_NODE = 5;

class JSONNode {
public:
    using json = nlohmann::ordered_json;

    // Deeper nesting is refused when parsing (writing and comparing recurse).
    static constexpr int MAX_DEPTH = 512;

    class const_iterator;
    using iterator = const_iterator;

    // An empty object by default; JSON_NULL, JSON_ARRAY, ... make an empty
    // node of that type (a number 0, the empty string, false).
    explicit JSONNode(char type = JSON_NODE);
    JSONNode(const std::string& name, int value);
    JSONNode(const std::string& name, long value);
    JSONNode(const std::string& name, long long value);
    // Written as the shortest text that reads back to the same float.
    JSONNode(const std::string& name, float value);
    JSONNode(const std::string& name, double value);
    JSONNode(const std::string& name, bool value);
    JSONNode(const std::string& name, const std::string& value);
    JSONNode(const std::string& name, const char* value);

    // Text in, node out; see the top of this file.
    static bool parse(std::string_view text, JSONNode& out, bool whitespaceAndComments = true);
    static bool validate(std::string_view text, bool whitespaceAndComments = true);
    static bool writesBack(std::string_view text);
    std::string write() const;

    char type() const;
    const std::string& name() const { return _name; }
    void set_name(const std::string& name) { _name = name; }

    // Number of children of an object or array; 0 for any other node.
    std::size_t size() const;
    bool empty() const { return size() == 0; }

    int as_int() const;
    double as_float() const;
    bool as_bool() const;
    std::string as_string() const;
    JSONNode as_node() const;
    JSONNode as_array() const;

    // Children in order; a child carries its member name.
    const_iterator begin() const;
    const_iterator end() const;
    // The first member of that name of an object; end() when there is none
    // or the node is not an object.
    const_iterator find(std::string_view name) const;
    // The child at that position; a null node past the end.
    JSONNode at(std::size_t index) const;
    JSONNode operator[](std::size_t index) const { return at(index); }

    // Appends the child: to an object under the child's name (an existing
    // member of that name stays), to an array without its name. On any other
    // node nothing happens and a line is logged. A child handed over as an
    // rvalue gives up its value when it is the only owner of it (no copy);
    // otherwise the value is copied and the child is left as it was.
    void push_back(const JSONNode& child);
    void push_back(JSONNode&& child);
    // Appends a scalar member `name: value` (to an array: the value) without
    // making a node for it first; same rules as push_back(child).
    void push_back(std::string_view name, int value);
    void push_back(std::string_view name, long value);
    void push_back(std::string_view name, long long value);
    void push_back(std::string_view name, double value);
    void push_back(std::string_view name, bool value);
    void push_back(std::string_view name, const std::string& value);
    void push_back(std::string_view name, const char* value);
    // Makes room for `count` children of an object or array (a hint only).
    void reserve(std::size_t count);
    // Removes every child (an object or array stays one).
    void clear();
    // Makes the node a null node (its name stays).
    void nullify();

    // Same type, same name and equal values (numbers by value: 1 equals 1.0;
    // object members in order, names included).
    bool operator==(const JSONNode& other) const;
    bool operator!=(const JSONNode& other) const { return !(*this == other); }

    // The underlying value, for code that needs nlohmann directly.
    const json& value() const { return *_value; }

private:
    struct Own {};  // tags the constructor that takes a value to own
    JSONNode(std::shared_ptr<json> root, const json* value, std::string name);
    JSONNode(Own, json value, std::string name = std::string());
    json& mutableValue();
    // Whether this node may take a child (an object or an array); logs when not.
    bool takesChildren() const;
    void append(std::string_view name, json&& value);

    std::shared_ptr<json> _root;  // the storage, possibly shared
    const json* _value;           // this node's value inside *_root
    std::string _name;

    friend class const_iterator;
};

// Walks the children of an object or array. Dereferencing makes a child node
// that shares the parent's storage.
class JSONNode::const_iterator {
public:
    using difference_type = std::ptrdiff_t;
    using value_type = JSONNode;
    using iterator_category = std::forward_iterator_tag;

    const_iterator() = default;
    JSONNode operator*() const;
    struct Arrow {
        JSONNode node;
        const JSONNode* operator->() const { return &node; }
    };
    Arrow operator->() const { return Arrow{**this}; }
    const_iterator& operator++() {
        ++_index;
        return *this;
    }
    const_iterator operator++(int) {
        const_iterator old = *this;
        ++_index;
        return old;
    }
    bool operator==(const const_iterator& o) const { return _container == o._container && _index == o._index; }
    bool operator!=(const const_iterator& o) const { return !(*this == o); }

private:
    friend class JSONNode;
    const_iterator(std::shared_ptr<json> root, const json* container, std::size_t index)
        : _root(std::move(root)), _container(container), _index(index) {}
    std::shared_ptr<json> _root;
    const json* _container = nullptr;
    std::size_t _index = 0;
};

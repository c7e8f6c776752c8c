#pragma once
// JSONWriter: compact JSON text written straight into a string, for texts
// that are written often (the save document) and need no node tree first.
//
// The text is spelled byte for byte as JSONNode::write() spells the same
// value: no white space, members in the order written, integers in decimal,
// true / false, strings as UTF-8 with only '"', '\\' and the control
// characters escaped (and bytes that are not UTF-8 as U+FFFD). Member names
// are written as strings too.
//
// The writer places the commas itself: key() then a value (or an object or
// array) makes a member; a value without a key is an array element. At the
// top (nothing open) key() and a value write one member's text, `"k":v`.
#include <string>
#include <string_view>

class JSONWriter {
public:
    explicit JSONWriter(std::string& out) : _out(out) {}

    JSONWriter& key(std::string_view name);
    JSONWriter& value(long long number);
    JSONWriter& value(int number) { return value(static_cast<long long>(number)); }
    JSONWriter& value(long number) { return value(static_cast<long long>(number)); }
    JSONWriter& value(bool flag);
    JSONWriter& value(std::string_view text);
    JSONWriter& value(const std::string& text) { return value(std::string_view(text)); }
    JSONWriter& value(const char* text) { return value(std::string_view(text)); }
    JSONWriter& beginObject() { return open('{'); }
    JSONWriter& endObject() { return close('}'); }
    JSONWriter& beginArray() { return open('['); }
    JSONWriter& endArray() { return close(']'); }

    // A member: key(name) and its value.
    template <class Value>
    JSONWriter& member(std::string_view name, const Value& v) {
        return key(name).value(v);
    }

private:
    void separate();
    JSONWriter& open(char bracket);
    JSONWriter& close(char bracket);
    void string(std::string_view text);

    std::string& _out;
    bool _afterValue = false;  // a value ended: the next one needs a ','
};

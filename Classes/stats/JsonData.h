#pragma once
// A tagged value of a signed batch's member: a string, an int or a JSON node.
#include <string>

#include "utils/JSONNode.h"

class JsonData {
public:
    static constexpr int TYPE_STRING = 0;
    static constexpr int TYPE_INT = 1;
    static constexpr int TYPE_NODE = 2;

    explicit JsonData(const std::string& value) : _string(value), _type(TYPE_STRING) {}
    explicit JsonData(int value) : _int(value), _type(TYPE_INT) {}
    // Shares the node's storage (copy on write).
    explicit JsonData(const JSONNode& node) : _node(node), _type(TYPE_NODE) {}
    JsonData(JsonData&& other) noexcept = default;

    int type() const { return _type; }
    const std::string& getString() const { return _string; }
    int getInt() const { return _int; }
    const JSONNode& getJsonNode() const { return _node; }

private:
    JSONNode _node{JSON_NULL};
    std::string _string;
    int _int = 0;
    int _type;
};

/*
 * Collects the arguments of one server call and writes them out as JSON. Text and JSON arguments
 * sit in two maps, and each addParam removes the name from the other map, so a name appears once
 * in "args". Numbers travel as text: addIntParam with 5 stores "5".
 */
#include "net/Command.h"

#include <atomic>

#include "net/RequestController.h"

namespace {
// Atomic, so commands created on different threads still get different ids.
std::atomic<int> commandCounter{0};
}

Command::Command(const char* className, const char* method, RequestControllerObserver* observer)
    : _commandId(std::to_string(++commandCounter)),
      _className(className ? className : ""),
      _method(method ? method : ""),
      _observer(observer),
      _time(RequestController::getInstance()->getServerTime()) {}

void Command::addParam(const std::string& name, const std::string& text) {
    _jsonArgs.erase(name);
    _textArgs[name] = text;
}

void Command::addParam(const std::string& name, const JSONNode& json) {
    _textArgs.erase(name);
    _jsonArgs[name] = json;
}

void Command::addIntParam(const std::string& name, int value) {
    addParam(name, std::to_string(value));
}

void Command::addInt64Param(const std::string& name, long long value) {
    addParam(name, std::to_string(value));
}

void Command::dump(JSONNode& out) const {
    out.push_back(JSONNode("class", _className));
    out.push_back(JSONNode("method", _method));
    out.push_back(JSONNode("time", static_cast<long long>(_time)));
    JSONNode args(JSON_NODE);
    args.set_name("args");
    for (const auto& [name, text] : _textArgs) args.push_back(JSONNode(name, text));
    for (const auto& [name, json] : _jsonArgs) {
        // Renaming needs a copy, since dump is const; the parameter name replaces any name the
        // node had.
        JSONNode copy = json;
        copy.set_name(name);
        args.push_back(copy);
    }
    out.push_back(args);
}

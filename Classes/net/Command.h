#pragma once
// One call of a game-server method, queued on the server command queue
// (RequestController::addCommand) and sent within a batch. Its reply goes to
// the observer, on the GL thread.
#include <map>
#include <string>

#include "utils/JSONNode.h"

class RequestControllerObserver;

class Command {
public:
    // Takes the next command id ("1" for the first command of the process)
    // and stamps the command with the server time.
    Command(const char* className, const char* method, RequestControllerObserver* observer);

    // A second value under the same name replaces the first.
    void addParam(const std::string& name, const std::string& text);
    void addParam(const std::string& name, const JSONNode& json);
    void addIntParam(const std::string& name, int value);
    void addInt64Param(const std::string& name, long long value);

    const std::string& getCommandId() const { return _commandId; }
    const std::string& getClassName() const { return _className; }
    const std::string& getMethod() const { return _method; }
    RequestControllerObserver* getObserver() const { return _observer; }
    long getTime() const { return _time; }
    // "class::method", the name the reply is reported under.
    std::string getName() const { return _className + "::" + _method; }

    // Fills `out` (an object) with "class", "method", "time" and "args": the
    // text arguments in name order, then the JSON arguments in name order.
    void dump(JSONNode& out) const;

private:
    std::string _commandId;
    std::string _className;
    std::string _method;
    RequestControllerObserver* _observer;  // not owned
    std::map<std::string, std::string> _textArgs;
    std::map<std::string, JSONNode> _jsonArgs;
    long _time;
};

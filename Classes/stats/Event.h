#pragma once
// One statistics report: a small JSON object named by its "method". An event
// is made for one report, written with dump() and destroyed right after.
#include <string>

#include "utils/JSONNode.h"

class Event {
public:
    virtual ~Event() = default;

    virtual std::string getMethodName() const = 0;
    // The whole event: fetchJson() followed by the kind's own members.
    virtual JSONNode getJsonData() const = 0;

    // A new object holding only "method".
    JSONNode fetchJson() const;
    // getJsonData() as compact JSON text.
    std::string dump() const;
};

#pragma once
// Ids written as member names of the save and tutorial documents.
#include <string>

class DocIdUtil {
public:
    // A member name that is a decimal integer in the int range ("-1", "12");
    // anything else ("12a", "", " 3") is refused, with a log line, so that a
    // damaged name never lands on another id.
    static bool parse(const std::string& name, int& id);
};

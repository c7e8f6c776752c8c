#pragma once
// The calls received by the services that this build only stands in for
// (rules and online services that are not written yet), in order, as text
// such as "ShopController::refresh" or "AchvController::record(101,50)".
// Tests read it to see what the built parts asked of those services.
#include <string>
#include <vector>

class CallJournal {
public:
    static CallJournal* getInstance();

    void record(const std::string& call) { _calls.push_back(call); }
    const std::vector<std::string>& getCalls() const { return _calls; }
    // How many recorded calls equal `call`.
    int count(const std::string& call) const;
    void clear() { _calls.clear(); }

private:
    CallJournal() = default;
    std::vector<std::string> _calls;
};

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

    void record(const std::string& call) { m_calls.push_back(call); }
    const std::vector<std::string>& getCalls() const { return m_calls; }
    // How many recorded calls equal `call`.
    int count(const std::string& call) const;
    void clear() { m_calls.clear(); }

private:
    CallJournal() = default;
    std::vector<std::string> m_calls;
};

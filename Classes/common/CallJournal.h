#pragma once
// The calls received by the rules that this build only stands in for (the
// shop's, ShopController), in order, as text such as
// "ShopController::refresh". Tests read it to see what the built parts asked
// of them. It goes when the shop rules are written.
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

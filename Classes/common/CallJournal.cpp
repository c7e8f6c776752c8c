/*
 * Counts by comparing whole strings across the journal, so case and spelling must match exactly.
 */
#include "common/CallJournal.h"

#include <algorithm>

CallJournal* CallJournal::getInstance() {
    static CallJournal instance;
    return &instance;
}

int CallJournal::count(const std::string& call) const {
    return static_cast<int>(std::count(_calls.begin(), _calls.end(), call));
}

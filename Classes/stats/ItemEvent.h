/*
 * Carries one item use from Stats::use to report, which dumps it to text at once, so the object
 * can be a temporary.
 */
#pragma once
#include <string>

#include "stats/Event.h"

// "item_used_new": an item used; first use is 1 or 0.
class ItemEvent : public Event {
public:
    ItemEvent(const std::string& item, int amount, int firstUse)
        : _item(item), _amount(amount), _firstUse(firstUse) {}
    std::string getMethodName() const override { return "item_used_new"; }
    JSONNode getJsonData() const override;

private:
    std::string _item;
    int _amount;
    int _firstUse;
};

#pragma once
// Base of the seven name-row classes of the text tables ("achv_name",
// "item_name", "monster_name", "project_name", "quest_name", "skill_name",
// "super_skill_name"). Each overrides parse and dump with its own keys.
#include <string>

#include "utils/JSONNode.h"

class BaseTextConfigItem {
public:
    // No lookup uses it; every name row answers the empty text.
    virtual std::string getText() const;
    virtual void parse(const JSONNode& element) = 0;
    virtual void dump(JSONNode& out) const = 0;
    virtual bool isSameKey(const BaseTextConfigItem* other) const = 0;

protected:
    BaseTextConfigItem() = default;
    // Rows are deleted by their table through their own type only.
    ~BaseTextConfigItem() = default;
};

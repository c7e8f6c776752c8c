#pragma once
// The interface of one configuration table, as the store sees it.
#include "utils/JSONNode.h"

class BaseConfig {
public:
    // Replaces the table's rows with the rows of a JSON array.
    virtual void init(const JSONNode& rows) = 0;
    // Merges the rows of a JSON array into the table (see Config<T>).
    virtual void update(const JSONNode& rows) = 0;
    // Appends one JSON object per row to `out`.
    virtual void dump(JSONNode& out) const = 0;
    // Run after a merge from the server.
    virtual void onDataPrepared() = 0;

protected:
    BaseConfig() = default;
    // Tables are never deleted through this interface.
    ~BaseConfig() = default;
};

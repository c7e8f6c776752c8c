#pragma once
// Stamina of the two kinds (0 normal stages, 1 versus battles): count,
// maximum and the time of the last refill step. Member "thews" inside the
// player section.
#include <string>

#include "utils/JSONNode.h"
#include "utils/JSONWriter.h"

class PlayerThewSaver {
public:
    PlayerThewSaver();

    void clear();
    void loadNew();
    // Reads "thews" from inside the player section's object.
    void load(const JSONNode& info);
    // Appends "thews" to the player section's object.
    void save(JSONWriter& info) const;

    // Any non-zero kind is kind 1.
    int getCount(int kind) const { return _kinds[index(kind)].count; }
    int getMaxCount(int kind) const { return _kinds[index(kind)].maxCount; }
    long getUpdateTime(int kind) const { return _kinds[index(kind)].updateTime; }
    void setCount(const int& kind, const int& value) { _kinds[index(kind)].count = value; }
    void setMaxCount(const int& kind, const int& value) { _kinds[index(kind)].maxCount = value; }
    void setUpdateTime(const int& kind, const long& value) { _kinds[index(kind)].updateTime = value; }

    // One kind as stored (its member "0" or "1").
    struct Kind {
        int count = 0;
        int maxCount = 0;
        long updateTime = 0;
        bool operator==(const Kind&) const = default;
    };

    // Every member, written or not.
    bool operator==(const PlayerThewSaver&) const = default;

private:
    static int index(int kind) { return kind != 0 ? 1 : 0; }

    const std::string _keyName;
    Kind _kinds[2];
};

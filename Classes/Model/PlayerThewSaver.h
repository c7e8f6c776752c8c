#pragma once
// Stamina of the two kinds (0 normal stages, 1 versus battles): count,
// maximum and the time of the last refill step. Member "thews" inside the
// player section.
#include <string>

#include "utils/JSONNode.h"

class PlayerThewSaver {
public:
    PlayerThewSaver();

    void clear();
    void loadNew();
    // Reads "thews" from inside the player section's object.
    void load(const JSONNode& info);
    // Appends "thews" to the player section's object.
    void save(JSONNode& info) const;

    // Any non-zero kind is kind 1.
    int getCount(int kind) const { return m_count[index(kind)]; }
    int getMaxCount(int kind) const { return m_maxCount[index(kind)]; }
    long getUpdateTime(int kind) const { return m_updateTime[index(kind)]; }
    void setCount(const int& kind, const int& value) { m_count[index(kind)] = value; }
    void setMaxCount(const int& kind, const int& value) { m_maxCount[index(kind)] = value; }
    void setUpdateTime(const int& kind, const long& value) { m_updateTime[index(kind)] = value; }

private:
    static int index(int kind) { return kind != 0 ? 1 : 0; }

    const std::string m_keyName;
    int m_count[2] = {0, 0};
    int m_maxCount[2] = {0, 0};
    long m_updateTime[2] = {0, 0};
};

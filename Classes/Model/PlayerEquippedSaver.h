#pragma once
// The two equipped positions (0 and 1), each with a bow id and a turret id
// (0 = none). Member "equipped" inside the player section.
#include <string>

#include "utils/JSONNode.h"
#include "utils/JSONWriter.h"

class PlayerEquippedSaver {
public:
    static constexpr int POSITION_COUNT = 2;

    PlayerEquippedSaver();

    void clear();
    void loadNew();
    // Reads "equipped" from inside the player section's object.
    void load(const JSONNode& info);
    // Appends "equipped" to the player section's object.
    void save(JSONWriter& info) const;

    // A position other than 0 and 1 answers 0; setting one is refused (logged).
    int getBow(int position) const;
    int getTurret(int position) const;
    void setBow(int position, int id);
    void setTurret(int position, int id);

    // One position as stored (its member "0" or "1").
    struct Position {
        int bow = 0;
        int turret = 0;
        bool operator==(const Position&) const = default;
    };

    // Every member, written or not.
    bool operator==(const PlayerEquippedSaver&) const = default;

private:
    static bool isPosition(int position) { return position >= 0 && position < POSITION_COUNT; }

    const std::string _keyName;
    Position _positions[POSITION_COUNT];
};

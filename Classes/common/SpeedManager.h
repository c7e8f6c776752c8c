#pragma once
// A multiplier made of a lasting base factor and timed factors. Monsters own
// three (movement speed, attack speed, damage); debuffs, knock-backs, pauses
// and roars add timed factors, and the owner advances them every frame.
#include <vector>

class SpeedManager {
public:
    enum SpeedType {
        // Holds its rate for its whole time.
        SPEED_CONSTANT = 0,
        // Moves its rate linearly back toward 1 over its time.
        SPEED_RECOVER = 1,
    };

    struct tagItem {
        float rate;
        float time;             // seconds left
        float changePerSecond;  // of the rate, for SPEED_RECOVER
        SpeedType type;
    };

    void addItem(float rate, float duration, SpeedType type);
    // Base factor x factor; answers the new base.
    float add(float factor);
    // Base factor x the rate of every item.
    float getRate() const;
    // Advances every item by dt seconds; an item whose time runs out is
    // removed in that update.
    void update(float dt);
    // Removes every item; the base factor stays.
    void clear();

    float getBase() const { return _base; }
    // Replaces the base factor (a corrosion sets and restores it outright).
    void setBase(float base) { _base = base; }
    const std::vector<tagItem>& getItems() const { return _items; }

private:
    std::vector<tagItem> _items;
    float _base = 1.f;
};

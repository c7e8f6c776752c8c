#pragma once
// Names and numbers shared across the game: custom event names and battle
// constants.

class Constants {
public:
    // Custom events of the rewarded video advert, without data.
    static const char* const EVENT_VIDEOAD_CHECK;
    static const char* const EVENT_VIDEOAD_COMPLETE;

    // Where monsters' blows land on the wall (design x).
    static constexpr int MONSTER_HIT_WALL_X = 166;
};

#pragma once

class RateHelperJNI {
public:
    // Opens the store's rating page for the game.
    static void rate();
};

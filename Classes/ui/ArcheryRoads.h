#pragma once
// The popups the archery screens open that are built elsewhere: each road is
// one replaceable function, so the screens call a single named place and
// tests can watch the call.
#include <functional>

struct ArcheryRoads {
    // The equipment upgrade popup (bows and turrets below their maximum).
    static std::function<void(int equipId)> openUpgrade;
    // The research upgrade popup.
    static std::function<void(int equipId)> openResearchUpgrade;
    // The evolve popup of a piece at its maximum level.
    static std::function<void(int equipId)> openEvolve;
    // The skill upgrade and skill evolve popups.
    static std::function<void(int skillId)> openSkillUpgrade;
    static std::function<void(int skillId)> openSkillEvolve;
    // The opponent-matching popup of a versus battle.
    static std::function<void()> openMatch;
    // The lucky turntable.
    static std::function<void()> openTurntable;
    // Puts every road back to its default.
    static void reset();
};

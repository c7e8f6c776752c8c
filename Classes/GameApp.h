#pragma once
// The game's application object: the launch sequence, and what leaving the
// screen and coming back do to the frame loop, the statistics, the music and
// a running battle.
#include "engine/base/Application.h"

class GameApp : public eng::Application {
public:
    // Title of the view the launch makes when the platform gave none.
    static constexpr const char* VIEW_TITLE = "My Game";
    static constexpr double FRAME_INTERVAL = 1.0 / 60.0;

    GameApp() = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The native entry point: logs its start, installs the crash reporter and
// creates the process's one GameApp (which lives to the end of the process).
GameApp* gameNativeMain();

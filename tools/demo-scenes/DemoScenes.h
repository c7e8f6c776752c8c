#pragma once
// Scenes shown by the desktop executable and render-scene until the game's
// own screens run. Pictures and sounds come from the generated asset pack
// (the build tree's Resources/, as a search path). The game's shader
// programs must be linked (ShaderProgramManager::link) before a scene is
// made; the design resolution is 1024 x 614.
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Scene;
}

namespace demo {

constexpr float DESIGN_WIDTH = 1024.f;
constexpr float DESIGN_HEIGHT = 614.f;

// "battle": a wall with a shining bow, monsters walking in (one in three
// frozen for a while), arrows shot at the touch point with a sound, a heads-
// up panel with labels and buttons (pressed and greyed looks); the back key
// slides to "home". "home": a title; a tap slides back to the battle, the
// back key asks to quit. "gallery": one of each node kind, standing still.
// "widgets": the menus' shared widgets in their main states (WidgetGallery.h).
const std::vector<std::string>& sceneNames();
// nullptr for an unknown name.
eng::Scene* createScene(const std::string& name);

// Called when the home screen's back key asks to leave.
void setQuitHandler(std::function<void()> handler);

// Starts the demo's music loop.
void startMusic();

}  // namespace demo

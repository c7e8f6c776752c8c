#pragma once
// Factories of the small widgets every screen is built from: TrueType
// labels, nine-slice pictures, buttons with pressed and disabled looks, and
// frame animations. Pictures a factory loads for an owner are registered
// with ResourceManager under that owner, so the owner's releaseResources
// gives them back.
//
// Looks: a pressed button is drawn with the game's "ButtonPressed_noMVP"
// program, a disabled one with "GrayEffect_noMVP" (ShaderProgramManager).
// Before the programs are linked the piece keeps the engine's plain program
// and one line per program name is logged.
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/ui/MenuItem.h"

namespace eng {
class Animation;
class Label;
class Node;
class Scale9Sprite;
}  // namespace eng

class VigilorUtil {
public:
    // Opacity of a highlight button's pressed picture.
    static constexpr uint8_t PRESSED_OPACITY = 25;

    // A label of that font file and size with no fixed dimensions, left and
    // top aligned, coloured; a missing font file is replaced by the device's
    // default font (LabelEx::findFontFile); nullptr when neither loads.
    static eng::Label* createTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                 const eng::Color3B& color);

    // A nine-slice of the picture's rectangle (0, 0, width, height) whose
    // stretchable centre is (left, top, width - left - right, height - top -
    // bottom); its preferred size starts at width x height. nullptr when the
    // picture does not load.
    static eng::Scale9Sprite* createScale9Sprite(const std::string& file, int width, int height, int left, int top,
                                                 int right, int bottom);

    // A menu item of three sprites of the same picture, made for the owner
    // (ResourceManager::createSprite): normal as is; pressed with the
    // pressed-button program at opacity PRESSED_OPACITY; disabled in grey.
    // nullptr when the picture does not load.
    static eng::MenuItemSprite* createHighlightButton(const std::string& file, eng::Node* owner,
                                                      const eng::MenuItem::Callback& callback);

    // A menu item of three nine-slices (as createScale9Sprite) of the
    // preferred size: normal as is; pressed with the pressed-button program
    // when `pressedEffect` is set, else with the engine's plain
    // position-texture-colour program; disabled in grey. The picture is
    // registered with the owner once per nine-slice. nullptr when the
    // picture does not load.
    static eng::MenuItemSprite* createScale9Button(const std::string& file, eng::Node* owner,
                                                   const eng::MenuItem::Callback& callback, int width, int height,
                                                   int left, int top, int right, int bottom,
                                                   const eng::Size& preferredSize, bool pressedEffect);

    // An animation of the named frames (ResourceManager::createFrame for the
    // owner: a cached frame of that name, else the whole picture), `delay`
    // seconds each. The names are taken over. A name that gives no frame is
    // left out with a log line; nullptr when no frame is left.
    static eng::Animation* createAnimation(std::vector<std::string> frameNames, eng::Node* owner, float delay);
};

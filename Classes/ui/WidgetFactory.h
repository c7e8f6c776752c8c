#pragma once
// Makers of the nine-slice frames, highlight buttons and plain TrueType
// labels that the popups are built from. They stand in for the shared
// widget utilities until those are in this tree, and do what those are to
// do: a nine-slice of the picture's (0, 0, width, height) with the given
// caps; a button of three sprites of one picture registered with the owner
// (pressed: the pressed-button program at opacity 25; disabled: the grey
// program; the plain program where the game's programs are not linked); a
// label without fixed size, left and top aligned.
#include <functional>
#include <string>

#include "engine/base/Color.h"

namespace eng {
class Label;
class MenuItemSprite;
class Node;
class Ref;
class Scale9Sprite;
}  // namespace eng

class WidgetFactory {
public:
    static eng::Scale9Sprite* createScale9Sprite(const std::string& file, int width, int height, int left, int top,
                                                 int right, int bottom);
    static eng::MenuItemSprite* createHighlightButton(const std::string& file, eng::Node* owner,
                                                      const std::function<void(eng::Ref*)>& callback);
    static eng::Label* createTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                 const eng::Color3B& color);
};

#pragma once
// Small helpers of the item widgets: changing a sprite's picture for an
// owner, and the grey and normal looks of an icon.
#include <string>

namespace eng {
class Node;
class Sprite;
}  // namespace eng

namespace widget_util {

// The sprite shows the picture at `path` (registered for the owner). False,
// with one log line naming `what`, when the picture does not load; the
// sprite then keeps what it showed.
bool setPicture(eng::Sprite* sprite, eng::Node* owner, const std::string& path, const char* what);
// The sprite shows the picture at `path` (registered for the owner) at that
// picture's size; it keeps what it showed when the picture does not load.
void setSizedPicture(eng::Sprite* sprite, eng::Node* owner, const std::string& path);
// The game's grey program, or the engine's plain one.
void setGrey(eng::Sprite* sprite, bool grey);

}  // namespace widget_util

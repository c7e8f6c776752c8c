#pragma once
// A popup in the plain window frame: a panel with a close button inside its
// top-right corner and no title. Subclasses set the content size (and the
// frame's preferred size), add their buttons to the menu, then call
// layout().
#include "ui/PopupNode.h"

namespace eng {
class Menu;
class MenuItem;
class Scale9Sprite;
}  // namespace eng

class PopupWnd : public PopupNode {
public:
    bool init() override;

    virtual bool initWnd();
    virtual void layout();
    // Closes the popup (animated) and plays the back sound.
    virtual void onCloseCallback();

protected:
    PopupWnd() = default;

    eng::Scale9Sprite* _frame = nullptr;
    eng::MenuItem* _closeBtn = nullptr;
    eng::Menu* _menu = nullptr;
};

#pragma once
// A popup in the dialog frame: a wide panel whose top band holds the title,
// and a close button just outside its top-right corner. Subclasses set the
// content size (and the frame's preferred size), add their buttons to the
// menu, set the title text, then call layout().
#include "ui/PopupNode.h"

namespace eng {
class Menu;
class MenuItem;
class Scale9Sprite;
}  // namespace eng
class LabelEx;

class PopupDialog : public PopupNode {
public:
    bool init() override;

    virtual bool initDialog();
    virtual void layout();
    // Closes the popup (animated) and plays the back sound.
    virtual void onCloseCallback();

protected:
    PopupDialog() = default;

    eng::Scale9Sprite* _frame = nullptr;
    LabelEx* _titleLabel = nullptr;
    eng::MenuItem* _closeBtn = nullptr;
    eng::Menu* _menu = nullptr;
};

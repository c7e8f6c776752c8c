/*
 * Builds the untitled popup window, a square nine-slice frame and a menu with the close button,
 * over the touch handling of PopupNode. init() passes on the result of initWnd(), so an override
 * that returns false makes the whole popup fail. Positions are set only in layout().
 */
#include "ui/PopupWnd.h"

#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/WidgetFactory.h"
#include "utils/LayoutUtil.h"

namespace {
const char* const POPUP_BG = "images/ui/popup/popup_bg.png";
const char* const POPUP_BTN_CLOSE = "images/ui/popup/popup_btn_close.png";
constexpr int FRAME_SIZE = 128;
// Caps of 32 on each side leave a middle of 64 by 64 units to stretch.
constexpr int FRAME_CAP = 32;
constexpr float CLOSE_TOUCH_SCALE = 2.f;
constexpr float CLOSE_INSIDE = 10.f;
}  // namespace

bool PopupWnd::init() {
    if (!PopupNode::init()) return false;
    return initWnd();
}

bool PopupWnd::initWnd() {
    _frame = WidgetFactory::createScale9Sprite(POPUP_BG, FRAME_SIZE, FRAME_SIZE, FRAME_CAP, FRAME_CAP, FRAME_CAP,
                                               FRAME_CAP);
    if (_frame) addChild(_frame);

    _menu = eng::Menu::create();
    _closeBtn = WidgetFactory::createHighlightButton(POPUP_BTN_CLOSE, this, [this](eng::Ref*) { onCloseCallback(); });
    if (_closeBtn) {
        _closeBtn->setTouchScale(CLOSE_TOUCH_SCALE);
        _menu->addChild(_closeBtn);
    }
    addChild(_menu, 1);
    return true;
}

// The frame and the button may be missing and are tested; the menu must exist, so initWnd() has to
// run first.
void PopupWnd::layout() {
    _menu->setPosition(0.f, 0.f);
    _menu->setContentSize(getContentSize());
    if (_frame) LayoutUtil::layoutParentCenter(_frame);
    // Negative offsets pull the button 10 units in from the corner.
    if (_closeBtn) LayoutUtil::layoutParentRightTop(_closeBtn, -CLOSE_INSIDE, -CLOSE_INSIDE);
}

void PopupWnd::onCloseCallback() {
    // The flag goes up first, so a second handler can tell that closing has begun.
    _isRemoved = true;
    SceneManager::getInstance()->removePopup(this);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_BACK, false);
}

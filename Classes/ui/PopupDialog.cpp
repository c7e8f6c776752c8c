/*
 * Assembles the titled popup on top of PopupNode: a nine-slice frame, a menu with the close
 * button, and a title label that starts empty. Creation and placement are separate, so nothing has
 * its final position until layout() runs. The close button leads to onCloseCallback(), which marks
 * the popup as closing and hands it to the scene manager.
 */
#include "ui/PopupDialog.h"

#include "Base/LabelEx.h"
#include "common/LabelManager.h"
#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/WidgetFactory.h"
#include "utils/LayoutUtil.h"

namespace {
const char* const POPUP_DIALOG_BG = "images/ui/popup/popup_dialog_bg.png";
const char* const POPUP_DIALOG_BTN_CLOSE = "images/ui/popup/popup_dialog_btn_close.png";
// The frame picture and its caps; the 62-unit top cap is the title band.
constexpr int FRAME_WIDTH = 512, FRAME_HEIGHT = 128;
// The caps leave 512 - 48 = 464 units across and 128 - 86 = 42 units down to stretch, so the title
// band keeps its height at larger sizes.
constexpr int FRAME_LEFT = 24, FRAME_TOP = 62, FRAME_RIGHT = 24, FRAME_BOTTOM = 24;
constexpr float CLOSE_TOUCH_SCALE = 2.f;
constexpr float CLOSE_OUTSIDE = 5.f;
constexpr float TITLE_TOP_GAP = 12.f;
constexpr int TITLE_FONT_STYLE = 0;
constexpr int TITLE_FONT_SIZE = 24;
}  // namespace

bool PopupDialog::init() {
    if (!PopupNode::init()) return false;
    initDialog();
    return true;
}

bool PopupDialog::initDialog() {
    _frame = WidgetFactory::createScale9Sprite(POPUP_DIALOG_BG, FRAME_WIDTH, FRAME_HEIGHT, FRAME_LEFT, FRAME_TOP,
                                               FRAME_RIGHT, FRAME_BOTTOM);
    if (_frame) addChild(_frame);

    _menu = eng::Menu::create();
    _closeBtn = WidgetFactory::createHighlightButton(POPUP_DIALOG_BTN_CLOSE, this,
                                                     [this](eng::Ref*) { onCloseCallback(); });
    if (_closeBtn) {
        _closeBtn->setTouchScale(CLOSE_TOUCH_SCALE);
        _menu->addChild(_closeBtn);
    }
    // Order 1 draws the menu above the frame and the title, which are added at the default order.
    addChild(_menu, 1);

    _titleLabel = LabelManager::createLabel("", TITLE_FONT_STYLE, TITLE_FONT_SIZE, eng::Color3B::WHITE, false);
    if (_titleLabel) addChild(_titleLabel);
    return true;
}

void PopupDialog::layout() {
    // Menu coordinates are the popup's.
    _menu->setPosition(0.f, 0.f);
    // The close button is placed against its parent, the menu, so the menu must have the popup's
    // size for the button to land at the popup's corner.
    _menu->setContentSize(getContentSize());
    if (_frame) LayoutUtil::layoutParentCenter(_frame);
    // Positive offsets push the button 5 units out past the corner on both axes.
    if (_closeBtn) LayoutUtil::layoutParentRightTop(_closeBtn, CLOSE_OUTSIDE, CLOSE_OUTSIDE);
    if (_titleLabel) LayoutUtil::layoutParentTop(_titleLabel, 0.f, -TITLE_TOP_GAP);
}

void PopupDialog::onCloseCallback() {
    // Set before the removal starts, so handlers that test isRemoved() already see the popup as
    // closing.
    _isRemoved = true;
    SceneManager::getInstance()->removePopup(this);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_BACK, false);
}

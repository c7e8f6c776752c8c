/*
 * Builds a message box sized to its text and turns its buttons into one final answer. init()
 * stores the action and the type, then makes the frame and label, the buttons and lastly the
 * layout, each step relying on the one before. The results of these steps are not checked; a part
 * that could not be made stays null and is passed over. OK and cancel share the _isRemoved flag,
 * so the first of them decides, and both end in onClose().
 */
#include "ui/QFMessageBox.h"

#include <algorithm>

#include "Base/LabelEx.h"
#include "common/LabelManager.h"
#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/StringManager.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
constexpr int FRAME_SIZE = 128;
constexpr int FRAME_CAP = 40;
// Limits and margins for the box. A text of 200 by 30 would need 266 by 180 and gets the minimum
// of 350 by 200; one of 400 by 60 gets 466 by 210.
constexpr float MAX_TEXT_WIDTH = 800.f;
constexpr float TEXT_MARGIN_X = 66.f;
constexpr float TEXT_MARGIN_Y = 150.f;
constexpr float MIN_WIDTH = 350.f;
constexpr float MIN_HEIGHT = 200.f;
constexpr int MESSAGE_FONT_STYLE = 4, MESSAGE_FONT_SIZE = 22;
constexpr int BUTTON_FONT_STYLE = 0, BUTTON_FONT_SIZE = 28;
constexpr float CLOSE_TOUCH_SCALE = 2.f;

std::string textById(int id) { return StringManager::getInstance()->getString(id); }
}  // namespace

QFMessageBox* QFMessageBox::create(int type, const std::string& text, const OkCallback& onOk) {
    return eng::createWithInit<QFMessageBox>(type, text, onOk);
}

bool QFMessageBox::init(int type, const std::string& text, const OkCallback& onOk) {
    if (!PopupNode::init()) return false;
    _onOk = onOk;
    // initButtons() picks the texts and the visible buttons by the type, so it must be set before
    // that call.
    _type = type;
    initBackground(text);
    initButtons();
    layout();
    return true;
}

bool QFMessageBox::initBackground(const std::string& text) {
    _msgLabel = LabelManager::createLabel(text, MESSAGE_FONT_STYLE, MESSAGE_FONT_SIZE, eng::Color3B::WHITE, false);
    eng::Size textSize;
    if (_msgLabel) {
        // Only a text wider than the limit is wrapped. The size is read afterwards, so that the
        // box height includes the lines the wrapping added.
        if (_msgLabel->getContentSize().width > MAX_TEXT_WIDTH) _msgLabel->setMaxLineWidth(MAX_TEXT_WIDTH);
        textSize = _msgLabel->getContentSize();
    }
    const eng::Size boxSize(std::max(textSize.width + TEXT_MARGIN_X, MIN_WIDTH),
                            std::max(textSize.height + TEXT_MARGIN_Y, MIN_HEIGHT));

    _frame = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_POPUP_BG, FRAME_SIZE, FRAME_SIZE, FRAME_CAP,
                                             FRAME_CAP, FRAME_CAP, FRAME_CAP);
    if (_frame) {
        _frame->setPreferredSize(boxSize);
        addChild(_frame);
        setContentSize(_frame->getContentSize());
    } else {
        // Without the frame picture the box still takes the computed size, which the menu and
        // layout() depend on.
        setContentSize(boxSize);
    }
    if (_msgLabel) addChild(_msgLabel);
    return true;
}

bool QFMessageBox::initButtons() {
    _okBtn = VigilorUtil::createHighlightButton(TexturesConst::COMMON_BUTTON_BLUE, this,
                                                [this](eng::Ref*) { onOkCallback(); });
    _cancelBtn = VigilorUtil::createHighlightButton(TexturesConst::COMMON_BUTTON_BLUE, this,
                                                    [this](eng::Ref*) { onCancelCallback(); });
    // The cross runs the same callback as the cancel button, so it never triggers the OK action.
    // It is also the way out for types 0 and 1, whose cancel button is hidden.
    _closeBtn = VigilorUtil::createHighlightButton(TexturesConst::POPUP_DIALOG_BTN_CLOSE, this,
                                                   [this](eng::Ref*) { onCancelCallback(); });
    if (_closeBtn) _closeBtn->setTouchScale(CLOSE_TOUCH_SCALE);

    auto* menu = eng::Menu::create();
    for (eng::MenuItem* item : {_okBtn, _cancelBtn, _closeBtn})
        if (item) menu->addChild(item);
    menu->setPosition(0.f, 0.f);
    // The menu covers the same area as the box, so buttons laid out against their parent, the
    // menu, land where they should in the box.
    menu->setContentSize(getContentSize());
    addChild(menu, 2);

    // Types: 0 OK, 1 shop, 2 OK and cancel, 3 yes and no.
    const std::string okText = _type == 0 || _type == 2 ? textById(TextDefine::MSG_OK)
                               : _type == 1             ? textById(TextDefine::SHOP_TITLE)
                               : _type == 3             ? std::string("YES")
                                                        : std::string();
    const std::string cancelText = _type == 2   ? textById(TextDefine::MSG_CANCEL)
                                   : _type == 3 ? std::string("NO")
                                                : std::string();
    _okLabel = LabelManager::createLabel(okText, BUTTON_FONT_STYLE, BUTTON_FONT_SIZE, eng::Color3B::WHITE, false);
    _cancelLabel =
        LabelManager::createLabel(cancelText, BUTTON_FONT_STYLE, BUTTON_FONT_SIZE, eng::Color3B::WHITE, false);
    if (_okBtn && _okLabel) {
        _okBtn->addChild(_okLabel);
        LayoutUtil::layoutParentCenter(_okLabel, 0.f, -5.f);
    }
    if (_cancelBtn && _cancelLabel) {
        _cancelBtn->addChild(_cancelLabel);
        LayoutUtil::layoutParentCenter(_cancelLabel, 0.f, -5.f);
    }
    // The button always gets made and is hidden for types 0 and 1. layout() reads this visibility
    // to choose between one and two buttons, so it must be set before layout() runs.
    if (_cancelBtn) _cancelBtn->setVisible(_type > 1);
    return true;
}

void QFMessageBox::layout() {
    if (_frame) LayoutUtil::layoutParentCenter(_frame);
    if (_msgLabel) LayoutUtil::layoutParentTop(_msgLabel, 0.f, -30.f);
    if (_closeBtn) LayoutUtil::layoutParentRightTop(_closeBtn, 20.f, 20.f);
    const bool twoButtons = _cancelBtn && _cancelBtn->isVisible();
    // A single button sits in the middle; a pair sits 80 to either side, with 160 between the
    // centres.
    if (_okBtn) LayoutUtil::layoutParentBottom(_okBtn, twoButtons ? -80.f : 0.f, 20.f);
    if (twoButtons) LayoutUtil::layoutParentBottom(_cancelBtn, 80.f, 20.f);
}

void QFMessageBox::onOkCallback() {
    if (isRemoved()) return;
    // Set before the action runs, so that an action which leads back to OK or cancel does not
    // answer twice.
    _isRemoved = true;
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_CLICK, false);
    // Runs before onClose(), while the box has not yet been handed over for removal, because the
    // action receives a pointer to it.
    if (_onOk) _onOk(this);
    onClose();
}

void QFMessageBox::onCancelCallback() {
    if (isRemoved()) return;
    _isRemoved = true;
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_BACK, false);
    onClose();
}

void QFMessageBox::onClose() {
    // Already set when coming from the callbacks; needed when onClose() is called directly.
    _isRemoved = true;
    SceneManager::getInstance()->removePopup(this);
}

#pragma once
// The modal notice or question box: a message and up to two buttons, plus a
// close button that acts as cancel. OK plays the click sound, runs the OK
// action (when set) with the box and closes the box; cancel plays the back
// sound and closes it. Opened as a normal popup by
// SceneManager::showMessageBox.
//
// Types: 0 one OK button; 1 one button with the shop's title; 2 OK and
// cancel; 3 YES and NO. Any other type has two buttons without text.
#include <functional>
#include <string>

#include "ui/PopupNode.h"

namespace eng {
class MenuItem;
class Scale9Sprite;
}  // namespace eng
class LabelEx;

class QFMessageBox : public PopupNode {
public:
    using OkCallback = std::function<void(QFMessageBox*)>;

    static QFMessageBox* create(int type, const std::string& text, const OkCallback& onOk);
    using PopupNode::init;
    virtual bool init(int type, const std::string& text, const OkCallback& onOk);
    virtual bool initBackground(const std::string& text);
    virtual bool initButtons();
    virtual void layout();

    // Each acts once: after the first, the box is closing and both do
    // nothing.
    void onOkCallback();
    void onCancelCallback();
    void onClose();

protected:
    QFMessageBox() = default;
    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::Scale9Sprite* _frame = nullptr;
    eng::MenuItem* _okBtn = nullptr;
    eng::MenuItem* _cancelBtn = nullptr;
    eng::MenuItem* _closeBtn = nullptr;
    OkCallback _onOk;
    LabelEx* _msgLabel = nullptr;
    LabelEx* _okLabel = nullptr;
    LabelEx* _cancelLabel = nullptr;
    int _type = 0;
};

/*
 * Keeps the text, the editing state and the label of a text field, while one file-wide pointer
 * records which box is being edited. A touch that begins and ends on the box leads to
 * openKeyboard. Typed input is accepted only while editing and goes through changeText, which
 * stores it, redraws the label and then tells the delegate. The setters for text, font, colours
 * and input flag end in refreshLabel and make no delegate call.
 */
#include "engine/ui/EditBox.h"

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/label/Label.h"
#include "engine/ui/TextInput.h"

namespace eng {

namespace {
// A plain pointer that holds no reference: closing, leaving the scene and destruction each clear
// it, so it does not outlive its box.
EditBox* g_editing = nullptr;
}  // namespace

EditBox* EditBox::create(const Size& size, Node* background) {
    EditBox* box = new EditBox();
    if (box->initWithSizeAndBackground(size, background)) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

bool EditBox::initWithSizeAndBackground(const Size& size, Node* background) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(size);
    if (background) {
        _background = background;
        _background->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        _background->setContentSize(size);
        _background->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
        addChild(_background, -1);
    }
    _listener = EventListenerTouchOneByOne::create();
    _listener->retain();
    _listener->setSwallowTouches(true);
    // The answer decides whether the touch is claimed. The end is tested again, so a finger that
    // slides off the box before lifting opens nothing.
    _listener->onTouchBegan = [this](Touch* t, Event*) { return _enabled && touchHits(t->getLocation()); };
    _listener->onTouchEnded = [this](Touch* t, Event*) {
        if (_enabled && touchHits(t->getLocation())) openKeyboard();
    };
    return true;
}

EditBox::~EditBox() {
    if (g_editing == this) g_editing = nullptr;
    if (_listener) {
        // The listener's handlers capture this, so it must leave the dispatcher before the box is
        // gone.
        if (_listener->isRegistered()) getEventDispatcher()->removeEventListener(_listener);
        _listener->release();
    }
}

EditBox* EditBox::getEditingBox() { return g_editing; }

void EditBox::onEnter() {
    Node::onEnter();
    // The listener may still be registered from an earlier entry; the test keeps it from being
    // added twice.
    if (!_listener->isRegistered()) getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
}

void EditBox::onExit() {
    if (_editing) {
        _editing = false;
        if (g_editing == this) g_editing = nullptr;
    }
    Node::onExit();
}

bool EditBox::touchHits(const Vec2& worldPoint) const {
    // isVisible speaks for one node only, so a hidden ancestor has to be looked for.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    Vec2 p = getParent() ? getParent()->convertToNodeSpace(worldPoint) : worldPoint;
    return getClickRegion().containsPoint(p);
}

void EditBox::setClickRegion(const Rect& region) {
    _clickRegion = region;
    _hasClickRegion = true;
}

Rect EditBox::getClickRegion() const { return _hasClickRegion ? _clickRegion : getBoundingBox(); }

void EditBox::setEnabled(bool enabled) {
    _enabled = enabled;
    // _enabled is already false here, so a delegate that calls openKeyboard from the closing
    // callbacks is refused.
    if (!enabled && _editing) closeKeyboard();
}

void EditBox::setText(const std::string& text) {
    _text = text;
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text) {
    _placeholder = text;
    refreshLabel();
}

void EditBox::setFont(const std::string& name, float size) {
    _fontName = name;
    _fontSize = size;
    // A new font earns a new attempt. The old label is dropped because refreshLabel sets the font
    // only when it creates one.
    _labelFailed = false;
    if (_label) {
        _label->removeFromParent();
        _label = nullptr;
    }
    refreshLabel();
}

void EditBox::setFontColor(const Color3B& color) {
    _fontColor = color;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    _placeholderColor = color;
    refreshLabel();
}

void EditBox::setInputFlag(InputFlag flag) {
    _inputFlag = flag;
    refreshLabel();
}

void EditBox::refreshLabel() {
    // The label is made on the first refresh that has a font name. A failure is remembered, so
    // that later refreshes, one for each typed change, do not try the same font again.
    if (!_label && !_labelFailed && !_fontName.empty()) {
        _label = Label::createWithSystemFont("", _fontName, _fontSize);
        if (_label) {
            _label->setAnchorPoint(Vec2(0.f, 0.5f));
            addChild(_label, 1);
        } else {
            _labelFailed = true;  // logged by the label; the text is kept anyway
        }
    }
    if (!_label) return;
    const bool empty = _text.empty();
    std::string shown = empty ? _placeholder : _text;
    // One star for each character, not each byte: "né" is three bytes but shows as two stars. The
    // placeholder is never masked.
    if (!empty && _inputFlag == InputFlag::PASSWORD) shown = std::string(utf8Length(_text), '*');
    _label->setString(shown);
    _label->setColor(empty ? _placeholderColor : _fontColor);
    _label->setPosition(Vec2(0.f, getContentSize().height * 0.5f));
}

void EditBox::openKeyboard() {
    if (_editing || !_enabled) return;
    // The other box's end and return callbacks run before this box's begin callback.
    if (g_editing && g_editing != this) g_editing->closeKeyboard();
    _editing = true;
    g_editing = this;
    // The delegate may drop the last outside reference to the box; this one keeps it alive until
    // the callback returns.
    retain();
    if (_delegate) _delegate->editBoxEditingDidBegin(this);
    release();
}

void EditBox::closeKeyboard() {
    if (!_editing) return;
    // Cleared before the callbacks, so they see a box that is no longer editing and a nested
    // closeKeyboard does nothing.
    _editing = false;
    if (g_editing == this) g_editing = nullptr;
    retain();
    if (_delegate) _delegate->editBoxEditingDidEnd(this);
    // The delegate is read again because the first callback may have cleared or replaced it.
    if (_delegate) _delegate->editBoxReturn(this);
    release();
}

void EditBox::changeText(const std::string& text) {
    _text = text;
    refreshLabel();
    retain();
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
    release();
}

void EditBox::insertText(const std::string& input) {
    if (!_editing) return;
    TextInputResult r = applyTextInput(_text, input, _maxLength, isSingleLine());
    if (r.changed) changeText(r.text);
    if (r.returnPressed && _editing) closeKeyboard();
}

void EditBox::deleteBackward() {
    // With no text there is nothing to change, so the delegate is not called.
    if (!_editing || _text.empty()) return;
    changeText(utf8DropLast(_text));
}

void EditBox::pressReturn() {
    if (!_editing) return;
    if (isSingleLine()) closeKeyboard();
    else insertText("\n");
}

}  // namespace eng

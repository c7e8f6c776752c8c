#pragma once
// A text field. Touching it (or its click region) opens the keyboard; while
// the keyboard is open, typed text arrives through insertText (the platform
// layer or a test calls it), deleteBackward and pressReturn. At most one
// edit box edits at a time.
//
// Text rules (TextInput.h): the maximum length counts characters, not
// bytes, and stops typing, not setText; a single-line box takes a line
// break as the return key.
//
// Delegate order: editBoxEditingDidBegin when the keyboard opens;
// editBoxTextChanged after every change made by typing; when the keyboard
// closes (return key or closeKeyboard) editBoxEditingDidEnd and then
// editBoxReturn. A box that leaves the scene while editing stops without
// callbacks.
//
// Display: the text (or the placeholder when empty) is shown by a system
// font label, made when its font first loads; headless without font files
// there is no label and the text is kept all the same.
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace eng {

class EditBox;
class EventListenerTouchOneByOne;
class Label;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* box) { (void)box; }
    virtual void editBoxTextChanged(EditBox* box, const std::string& text) { (void)box, (void)text; }
    virtual void editBoxEditingDidEnd(EditBox* box) { (void)box; }
    virtual void editBoxReturn(EditBox* box) = 0;
};

class EditBox : public Node {
public:
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag { PASSWORD, SENSITIVE, INITIAL_CAPS_WORD, INITIAL_CAPS_SENTENCE, INITIAL_CAPS_ALL_CHARACTERS };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO };

    // background: any node (a nine-slice picture), sized to the box and kept
    // as a child; may be nullptr.
    static EditBox* create(const Size& size, Node* background = nullptr);
    bool initWithSizeAndBackground(const Size& size, Node* background);
    ~EditBox() override;

    void setText(const std::string& text);
    const std::string& getText() const { return _text; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setFont(const std::string& name, float size);
    void setFontName(const std::string& name) { setFont(name, _fontSize); }
    void setFontSize(float size) { setFont(_fontName, size); }
    const std::string& getFontName() const { return _fontName; }
    float getFontSize() const { return _fontSize; }
    void setFontColor(const Color3B& color);
    const Color3B& getFontColor() const { return _fontColor; }
    void setPlaceholderFontColor(const Color3B& color);
    const Color3B& getPlaceholderFontColor() const { return _placeholderColor; }

    // Characters at most; below 0 no limit (the default).
    void setMaxLength(int length) { _maxLength = length; }
    int getMaxLength() const { return _maxLength; }
    void setInputMode(InputMode mode) { _inputMode = mode; }
    InputMode getInputMode() const { return _inputMode; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return _inputFlag; }
    void setReturnType(KeyboardReturnType type) { _returnType = type; }
    KeyboardReturnType getReturnType() const { return _returnType; }

    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return _delegate; }

    // A disabled box does not open the keyboard; disabling closes it.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }

    // The rectangle, in the parent's space, whose touches open the
    // keyboard; unset, it is the box's bounding box.
    void setClickRegion(const Rect& region);
    void clearClickRegion() { _hasClickRegion = false; }
    bool hasClickRegion() const { return _hasClickRegion; }
    Rect getClickRegion() const;

    // --- the keyboard -------------------------------------------------------
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return _editing; }
    // The box whose keyboard is open, or nullptr.
    static EditBox* getEditingBox();

    // Typed input; nothing happens unless the keyboard is open.
    void insertText(const std::string& text);
    void deleteBackward();
    void pressReturn();

    // The label showing the text, or nullptr while no font loaded.
    Label* getLabel() const { return _label; }

    void onEnter() override;
    void onExit() override;

protected:
    EditBox() = default;

private:
    bool isSingleLine() const { return _inputMode == InputMode::SINGLE_LINE; }
    bool touchHits(const Vec2& worldPoint) const;
    void changeText(const std::string& text);
    void refreshLabel();

    std::string _text;
    std::string _placeholder;
    std::string _fontName;
    float _fontSize = 20.f;
    Color3B _fontColor = Color3B::WHITE;
    Color3B _placeholderColor = Color3B::GRAY;
    int _maxLength = -1;
    InputMode _inputMode = InputMode::ANY;
    InputFlag _inputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    KeyboardReturnType _returnType = KeyboardReturnType::DEFAULT;
    EditBoxDelegate* _delegate = nullptr;
    bool _enabled = true;
    bool _editing = false;
    bool _hasClickRegion = false;
    Rect _clickRegion;
    Node* _background = nullptr;  // a child
    Label* _label = nullptr;      // a child
    bool _labelFailed = false;
    EventListenerTouchOneByOne* _listener = nullptr;
};

}  // namespace eng

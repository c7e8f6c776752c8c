#pragma once
// A box that lays a list of elements out into lines: text pieces, each with
// its own font, size, colour and opacity, become labels wrapped at the box's
// width (breaking after a space or tab near the edge, and always at a line
// feed); pictures and custom nodes go where they fit. Lines run from the top
// of the box down. The layout is redone the next time the box is drawn after
// its elements change.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefContainers.h"
#include "engine/scene/Node.h"

// One element of a box: what it shows and how.
class RichItem : public eng::Ref {
public:
    enum Type { TYPE_TEXT = 0, TYPE_IMAGE = 1, TYPE_CUSTOM = 2 };

    Type getType() const { return _type; }
    int getTag() const { return _tag; }
    const eng::Color3B& getColor() const { return _color; }
    uint8_t getOpacity() const { return _opacity; }

protected:
    explicit RichItem(Type type) : _type(type) {}
    void initItem(int tag, const eng::Color3B& color, uint8_t opacity);

    Type _type;
    int _tag = 0;
    eng::Color3B _color;
    uint8_t _opacity = 255;
};

class RichItemText : public RichItem {
public:
    // `fontName` is a font file, or a device font's name when no such file
    // exists.
    static RichItemText* create(int tag, const eng::Color3B& color, uint8_t opacity, const std::string& text,
                                const std::string& fontName, float fontSize);

    const std::string& getText() const { return _text; }
    const std::string& getFontName() const { return _fontName; }
    float getFontSize() const { return _fontSize; }

private:
    RichItemText() : RichItem(TYPE_TEXT) {}
    std::string _text;
    std::string _fontName;
    float _fontSize = 0;
};

class RichItemImage : public RichItem {
public:
    static RichItemImage* create(int tag, const eng::Color3B& color, uint8_t opacity, const std::string& filePath);

    const std::string& getFilePath() const { return _filePath; }

private:
    RichItemImage() : RichItem(TYPE_IMAGE) {}
    std::string _filePath;
};

class RichItemNode : public RichItem {
public:
    // nullptr when no node is given.
    static RichItemNode* create(int tag, const eng::Color3B& color, uint8_t opacity, eng::Node* node);
    ~RichItemNode() override;

    eng::Node* getNode() const { return _node; }

private:
    RichItemNode() : RichItem(TYPE_CUSTOM) {}
    eng::Node* _node = nullptr;  // retained
};

class RichTextBox : public eng::Node {
public:
    static constexpr int CONTAINER_TAG = -1;

    static RichTextBox* create();
    bool init() override;

    // Each change of the list lays the box out again before its next draw.
    // A null element, or an index outside the list, is refused with a log
    // line.
    void pushBackElement(RichItem* element);
    // An index equal to the list's size appends.
    void insertElement(RichItem* element, int index);
    void removeElement(int index);
    void removeElement(RichItem* element);
    void removeAllElements();
    const eng::RefVector<RichItem*>& getElements() const { return _elements; }

    // The size is also the box the lines are laid into.
    void setContentSize(const eng::Size& size) override;
    // On the box and on its renderer container.
    void setAnchorPoint(const eng::Vec2& anchor) override;

    void setVerticalSpace(float space) { _verticalSpace = space; }
    float getVerticalSpace() const { return _verticalSpace; }
    // The font, size and colour the box's text elements were made with,
    // kept so that the elements can be rebuilt from a new text.
    void setFontName(const std::string& name) { _fontName = name; }
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(int size) { _fontSize = size; }
    int getFontSize() const { return _fontSize; }
    void setFontColor(const eng::Color3B& color) { _fontColor = color; }
    const eng::Color3B& getFontColor() const { return _fontColor; }

    // Lays the elements out now when the list changed since the last layout.
    void formatText();
    bool isLayoutPending() const { return _formatTextDirty; }
    // The nodes of each line of the last layout, top line first.
    const std::vector<eng::RefVector<eng::Node*>>& getLines() const { return _lines; }
    // The node the laid-out renderers hang from.
    eng::Node* getRendererContainer() const { return _elementRenderersContainer; }

    void visit(eng::Renderer* renderer, const eng::AffineTransform& parentTransform) override;

protected:
    RichTextBox() = default;
    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

private:
    void layout();
    void addNewLine();
    void handleTextRenderer(const std::string& text, const std::string& fontName, float fontSize,
                            const eng::Color3B& color, uint8_t opacity);
    void handleFixedSizeRenderer(eng::Node* renderer);
    void pushToContainer(eng::Node* renderer);
    void formatRenderers();

    eng::RefVector<RichItem*> _elements;
    std::vector<eng::RefVector<eng::Node*>> _lines;
    float _leftSpaceWidth = 0;
    eng::Node* _elementRenderersContainer = nullptr;  // a child of the box
    eng::Size _customSize;
    float _verticalSpace = 0;
    std::string _fontName;
    eng::Color3B _fontColor;
    int _fontSize = 0;
    bool _formatTextDirty = true;
};

// The `count` characters of a UTF-8 text from character `start` on (to the
// end when fewer follow), characters as engine/base/Utf8.h counts them (an
// ill-formed part is one character, kept as its bytes). Empty when count is
// 0 or when start is at or past the end.
std::string utf8SubString(const std::string& text, size_t start, size_t count);

/*
 * Turns a list of text, image and node elements into positioned child nodes. Changing the list
 * only marks the layout dirty; visit() or a direct formatText() call then runs layout(), which
 * rebuilds all lines from the elements. During that pass the handlers share _leftSpaceWidth, the
 * width still free on the current line, and _lines, whose last entry is the line being filled.
 * formatRenderers() comes last, since a line's height is known only once all its nodes are in.
 */
#include "Base/RichTextBox.h"

#include <algorithm>
#include <cmath>

#include "Base/LabelEx.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"

namespace {
bool isBreakChar(const std::string& ch) { return ch == " " || ch == "\t" || ch == "\n"; }

// A label of the text in a font file (the default font when the file is
// missing, said once), else in the device font of that name.
eng::Label* makeLabel(const std::string& text, const std::string& fontName, float fontSize) {
    // A slash or a dot marks a file name, so a missing file still gets the fallback font. A name
    // with neither, such as "Arial", counts as a file only if the assets hold it and otherwise
    // goes to the device.
    const bool isFile = fontName.find('/') != std::string::npos || fontName.find('.') != std::string::npos;
    if (isFile || eng::FileUtils::getInstance()->isFileExist(fontName)) {
        const std::string file = LabelEx::findFontFile(fontName);
        if (file.empty()) return nullptr;
        return eng::Label::createWithTTF(text, file, fontSize, eng::Size::ZERO, eng::TextHAlignment::LEFT,
                                         eng::TextVAlignment::TOP);
    }
    return eng::Label::createWithSystemFont(text, fontName, fontSize);
}
}  // namespace

std::string utf8SubString(const std::string& text, size_t start, size_t count) {
    if (count == 0) return "";
    const size_t from = eng::utf8Offset(text, start);
    if (from >= text.size()) return "";
    // Offsets and lengths here are in bytes: for "aéb" with start 1 and count 1, from is 1 and the
    // length is 2, the two bytes of "é".
    return text.substr(from, eng::utf8Offset(std::string_view(text).substr(from), count));
}

// --- elements ------------------------------------------------------------

void RichItem::initItem(int tag, const eng::Color3B& color, uint8_t opacity) {
    _tag = tag;
    _color = color;
    _opacity = opacity;
}

RichItemText* RichItemText::create(int tag, const eng::Color3B& color, uint8_t opacity, const std::string& text,
                                   const std::string& fontName, float fontSize) {
    auto* item = new RichItemText();
    item->initItem(tag, color, opacity);
    item->_text = text;
    item->_fontName = fontName;
    item->_fontSize = fontSize;
    item->autorelease();
    return item;
}

RichItemImage* RichItemImage::create(int tag, const eng::Color3B& color, uint8_t opacity,
                                     const std::string& filePath) {
    auto* item = new RichItemImage();
    item->initItem(tag, color, opacity);
    item->_filePath = filePath;
    item->autorelease();
    return item;
}

RichItemNode* RichItemNode::create(int tag, const eng::Color3B& color, uint8_t opacity, eng::Node* node) {
    if (!node) {
        eng::log("RichItemNode: no node given");
        return nullptr;
    }
    auto* item = new RichItemNode();
    item->initItem(tag, color, opacity);
    // The item holds its own reference, because each layout takes the node out of the renderer
    // container and hangs it back in. The destructor gives the reference back.
    node->retain();
    item->_node = node;
    item->autorelease();
    return item;
}

RichItemNode::~RichItemNode() {
    if (_node) _node->release();
}

// --- box -------------------------------------------------------------------

RichTextBox* RichTextBox::create() {
    return eng::createWithInit<RichTextBox>();
}

bool RichTextBox::init() {
    if (!Node::init()) return false;
    _elementRenderersContainer = eng::Node::create();
    if (!_elementRenderersContainer) return false;
    _elementRenderersContainer->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    addChild(_elementRenderersContainer, 0, CONTAINER_TAG);
    return true;
}

void RichTextBox::pushBackElement(RichItem* element) {
    if (!element) {
        eng::log("RichTextBox: no element to append");
        return;
    }
    _elements.pushBack(element);
    _formatTextDirty = true;
}

void RichTextBox::insertElement(RichItem* element, int index) {
    if (!element || index < 0 || size_t(index) > _elements.size()) {
        eng::log("RichTextBox: cannot insert an element at %d of %zu", index, _elements.size());
        return;
    }
    _elements.insert(size_t(index), element);
    _formatTextDirty = true;
}

void RichTextBox::removeElement(int index) {
    if (index < 0 || size_t(index) >= _elements.size()) {
        eng::log("RichTextBox: no element at %d of %zu", index, _elements.size());
        return;
    }
    _elements.erase(size_t(index));
    _formatTextDirty = true;
}

void RichTextBox::removeElement(RichItem* element) {
    if (element && _elements.eraseObject(element)) _formatTextDirty = true;
}

void RichTextBox::removeAllElements() {
    _elements.clear();
    _formatTextDirty = true;
}

void RichTextBox::setContentSize(const eng::Size& size) {
    Node::setContentSize(size);
    // layout() takes the wrap width and the top edge from this copy.
    _customSize = size;
}

void RichTextBox::setAnchorPoint(const eng::Vec2& anchor) {
    Node::setAnchorPoint(anchor);
    if (_elementRenderersContainer) _elementRenderersContainer->setAnchorPoint(anchor);
}

void RichTextBox::visit(eng::Renderer* renderer, const eng::AffineTransform& parentTransform) {
    // This runs before the base visit so that new renderers are drawn in the same frame. A hidden
    // box puts the work off until it is shown.
    if (isVisible()) formatText();
    Node::visit(renderer, parentTransform);
}

void RichTextBox::formatText() {
    if (!_formatTextDirty) return;
    layout();
    _formatTextDirty = false;
}

void RichTextBox::layout() {
    // Old renderers must leave the container first, since custom nodes are the same objects in
    // every layout and are added again at the end. The first line is opened before any element is
    // handled, because pushToContainer() takes the last line without checking that one exists.
    _elementRenderersContainer->removeAllChildrenWithCleanup(true);
    _lines.clear();
    addNewLine();
    for (size_t i = 0; i < _elements.size(); ++i) {
        RichItem* element = _elements.at(i);
        switch (element->getType()) {
            case RichItem::TYPE_TEXT: {
                auto* text = static_cast<RichItemText*>(element);
                handleTextRenderer(text->getText(), text->getFontName(), text->getFontSize(), text->getColor(),
                                   text->getOpacity());
                break;
            }
            case RichItem::TYPE_IMAGE: {
                auto* image = static_cast<RichItemImage*>(element);
                eng::Sprite* sprite = eng::Sprite::create(image->getFilePath());
                if (!sprite) {
                    eng::log("RichTextBox: cannot show the image %s", image->getFilePath().c_str());
                    break;
                }
                sprite->setColor(image->getColor());
                sprite->setOpacity(image->getOpacity());
                handleFixedSizeRenderer(sprite);
                break;
            }
            case RichItem::TYPE_CUSTOM:
                // The node is used as it is: the item's colour and opacity are not applied to it.
                handleFixedSizeRenderer(static_cast<RichItemNode*>(element)->getNode());
                break;
        }
    }
    formatRenderers();
}

void RichTextBox::addNewLine() {
    _leftSpaceWidth = _customSize.width;
    _lines.emplace_back();
}

void RichTextBox::pushToContainer(eng::Node* renderer) { _lines.back().pushBack(renderer); }

// With 30 left in a box 100 wide, a node of 50 brings the rest to -20, so it goes on a new line
// and leaves 50 there. A rest of exactly 0 still fits. A node wider than the box leaves a negative
// rest, which sends the next fixed-size node to a new line.
void RichTextBox::handleFixedSizeRenderer(eng::Node* renderer) {
    const float width = renderer->getContentSize().width;
    _leftSpaceWidth -= width;
    if (_leftSpaceWidth < 0.f) {
        addNewLine();
        pushToContainer(renderer);
        _leftSpaceWidth -= width;
    } else {
        pushToContainer(renderer);
    }
}

void RichTextBox::handleTextRenderer(const std::string& text, const std::string& fontName, float fontSize,
                                     const eng::Color3B& color, uint8_t opacity) {
    // A line feed always ends the line, whatever the width.
    const size_t feed = text.find('\n');
    if (feed != std::string::npos) {
        // The pieces hold no line feeds, so the recursion goes one level deep. A text that ends in
        // a feed leaves an empty last piece, which is laid out on the new line.
        size_t from = 0;
        for (size_t at = feed; at != std::string::npos; at = text.find('\n', from)) {
            handleTextRenderer(text.substr(from, at - from), fontName, fontSize, color, opacity);
            addNewLine();
            from = at + 1;
        }
        handleTextRenderer(text.substr(from), fontName, fontSize, color, opacity);
        return;
    }

    // The text that still needs a place; each round fills one line.
    std::string rest = text;
    while (true) {
        eng::Label* whole = makeLabel(rest, fontName, fontSize);
        if (!whole) {
            eng::log("RichTextBox: cannot make a label in the font %s", fontName.c_str());
            return;
        }
        const float width = whole->getContentSize().width;
        _leftSpaceWidth -= width;
        const size_t length = eng::utf8Length(rest);
        // An empty piece is placed even on an overfull line, which ends the loop.
        if (_leftSpaceWidth >= 0.f || length == 0) {
            whole->setColor(color);
            whole->setOpacity(opacity);
            pushToContainer(whole);
            return;
        }

        // The cut is an estimate that treats all characters as equally wide. With 100 free, "The
        // quick brown fox!" of 20 characters and width 160 overflows by 60; the share is 0.625 and
        // exact is 12.5, so 12 characters are kept. The scan below moves the cut back to 10,
        // leaving "The quick " here and "brown fox!" for the next round. Without a space or tab
        // the cut stays inside the word.
        const float overflow = -_leftSpaceWidth;
        const float share = width > 0.f ? 1.0f - overflow / width : 0.f;
        const float exact = float(length) * share;
        // Converting a negative float to size_t is undefined, so anything not above 0 becomes 0
        // first.
        size_t cut = exact <= 0.f ? 0 : std::min(length, size_t(exact));
        if (cut > 0) {
            // Break just after the last space or tab among the kept characters.
            for (size_t i = cut; i > 0; --i) {
                if (isBreakChar(utf8SubString(rest, i - 1, 1))) {
                    cut = i;
                    break;
                }
            }
        } else if (_lines.back().empty()) {
            // Not even one character fits the box: a line of its own for one
            // character, so that every line takes some of the text.
            cut = 1;
        }

        // The cut is still 0 only when the line already holds something; the whole rest then moves
        // to a fresh line and is measured against the full width.
        if (cut > 0) {
            eng::Label* left = makeLabel(utf8SubString(rest, 0, cut), fontName, fontSize);
            if (left) {
                left->setColor(color);
                left->setOpacity(opacity);
                pushToContainer(left);
            }
        }
        rest = utf8SubString(rest, cut, std::string::npos);
        // Nothing left: the next piece finds this line full and moves on, so
        // no line is left without a character.
        if (rest.empty()) return;
        addNewLine();
    }
}

void RichTextBox::formatRenderers() {
    float y = _customSize.height;
    for (auto& line : _lines) {
        float height = 0.f;
        for (size_t i = 0; i < line.size(); ++i) height = std::max(height, line.at(i)->getContentSize().height);
        y -= height + _verticalSpace;
        float x = 0.f;
        for (size_t i = 0; i < line.size(); ++i) {
            eng::Node* node = line.at(i);
            // This replaces a custom node's own anchor, so that x and y mean its lower left corner
            // and nodes of different heights stand on the same bottom edge.
            node->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
            node->setPosition(x, y);
            _elementRenderersContainer->addChild(node, 1);
            x += node->getContentSize().width;
        }
    }
    _elementRenderersContainer->setContentSize(getContentSize());
    Node::setContentSize(_customSize);
    _elementRenderersContainer->setPosition(_customSize.width / 2.f, _customSize.height / 2.f);
}

#pragma once
// Every text on screen is made here: a label in one of the font styles of
// LabelEx, optionally coloured by the colour prefix of its text, or a rich
// text box in which each prefixed piece ("[r:100]") gets its own colour.
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

class LabelEx;
class RichItemText;
class RichTextBox;

class LabelManager {
public:
    // LabelEx::create; nullptr when the style's font cannot be loaded.
    static LabelEx* createLabel(const std::string& text, int fontStyle, int fontSize, const eng::Color3B& color,
                                bool usePrefixColor);
    // The same for the text of that id (StringManager); an id without a text
    // makes an empty label.
    static LabelEx* createLabel(int textId, int fontStyle, int fontSize, const eng::Color3B& color,
                                bool usePrefixColor);

    // A text element of the shown part of `text`, in its prefix colour (or
    // `color`), opacity 255, tag 0.
    static RichItemText* getRichElementText(const std::string& text, const std::string& fontName, float fontSize,
                                            const eng::Color3B& color);
    // A box of that size in the style's font, filled from the text.
    static RichTextBox* createRichText(const std::string& text, int fontStyle, int fontSize,
                                       const eng::Color3B& color, const eng::Size& boxSize);
    // Replaces the box's elements by the pieces of `text`, made with the
    // box's font name, size and colour: each "[" starts a piece that runs to
    // the next "]" (inclusive, or to the end), the text between pieces is a
    // piece of its own, and what follows the last "[" piece ends the list
    // (even when empty).
    static void updateRichText(RichTextBox* box, const std::string& text);
};

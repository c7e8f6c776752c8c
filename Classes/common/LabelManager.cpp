/*
 * Creates labels and rich text boxes, taking fonts and prefix colours from LabelEx. Filling a rich
 * box cuts its text at the brackets and makes one element per piece through getRichElementText.
 */
#include "common/LabelManager.h"

#include "Base/LabelEx.h"
#include "Base/RichTextBox.h"
#include "common/StringManager.h"
#include "engine/base/Log.h"

LabelEx* LabelManager::createLabel(const std::string& text, int fontStyle, int fontSize,
                                   const eng::Color3B& color, bool usePrefixColor) {
    return LabelEx::create(text, fontStyle, fontSize, color, usePrefixColor);
}

LabelEx* LabelManager::createLabel(int textId, int fontStyle, int fontSize, const eng::Color3B& color,
                                   bool usePrefixColor) {
    return LabelEx::create(StringManager::getInstance()->getString(textId), fontStyle, fontSize, color,
                           usePrefixColor);
}

RichItemText* LabelManager::getRichElementText(const std::string& text, const std::string& fontName,
                                               float fontSize, const eng::Color3B& color) {
    std::string shown = text;
    // Works on the copy, in a statement of its own, so that whatever getCustomColor leaves in the
    // copy is what gets shown.
    const eng::Color3B pieceColor = LabelEx::getCustomColor(shown, color);
    return RichItemText::create(0, pieceColor, 255, shown, fontName, fontSize);
}

RichTextBox* LabelManager::createRichText(const std::string& text, int fontStyle, int fontSize,
                                          const eng::Color3B& color, const eng::Size& boxSize) {
    RichTextBox* box = RichTextBox::create();
    if (!box) return nullptr;
    box->setContentSize(boxSize);
    box->setFontName(LabelEx::getFontName(fontStyle));
    box->setFontSize(fontSize);
    box->setFontColor(color);
    // Must follow the setters, because updateRichText reads font, size and colour back from the
    // box.
    updateRichText(box, text);
    return box;
}

void LabelManager::updateRichText(RichTextBox* box, const std::string& text) {
    if (!box) {
        eng::log("LabelManager: no rich text box to fill");
        return;
    }
    const std::string fontName = box->getFontName();
    const float fontSize = float(box->getFontSize());
    const eng::Color3B fontColor = box->getFontColor();
    box->removeAllElements();

    std::string rest = text;
    // "Hi [r:100]!" gives "Hi ", then "[r:100]", then "!" after the loop. Each pass removes at
    // least one character, so the loop ends.
    for (size_t open = rest.find('['); open != std::string::npos; open = rest.find('[')) {
        size_t length = open;
        // Text before a bracket is taken first; the bracket then stands at 0 on the next pass.
        if (open == 0) {
            const size_t close = rest.find(']');
            // With no closing bracket the piece takes all that is left, and the final element is
            // empty.
            length = close == std::string::npos ? rest.size() : close + 1;
        }
        box->pushBackElement(getRichElementText(rest.substr(0, length), fontName, fontSize, fontColor));
        rest.erase(0, length);
    }
    box->pushBackElement(getRichElementText(rest, fontName, fontSize, fontColor));
}

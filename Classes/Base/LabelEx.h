#pragma once
// The game's label: an engine label in one of seven font styles that
// remembers its style, size and base colour, and takes the colour prefix off
// every text it is given ("[y:Gold]" shows Gold, in yellow when the label
// uses prefix colours).
//
// Styles: 0 Cooper Black (TrueType), 1 Antsy Pants (TrueType), 2 and 3 their
// bitmap fonts, 4 Arial, 5 Arial Bold (TrueType), 6 Arial Rounded (a device
// font). Any other style is a device font made from the Arial file.
#include <string>

#include "engine/base/Color.h"
#include "engine/label/Label.h"

class LabelEx : public eng::Label {
public:
    enum FontType { FONT_TYPE_BITMAP = 0, FONT_TYPE_TTF = 1, FONT_TYPE_SYSTEM = 2 };

    // A style whose font file is missing from the assets is drawn in the
    // device's default font instead (said once per font); nullptr only when
    // not even that font loads.
    static LabelEx* create(const std::string& text, int fontStyle, int fontSize, const eng::Color3B& color,
                           bool usePrefixColor);

    // The colour of the text's prefix (or `defaultColor` when its letter is
    // not a colour), and `text` becomes the part shown. Only a well-formed
    // prefix is taken off: the text begins with "[" and holds at least three
    // characters; the shown part is the text without its first three and its
    // last character. Any other text is left whole in the default colour.
    static eng::Color3B getCustomColor(std::string& text, const eng::Color3B& defaultColor);

    static std::string getFontName(int fontStyle);
    // The font file to draw `fontFile` with: itself when the assets hold it,
    // else the device's default font, logged the first time a name is
    // missing; "" when neither exists.
    static std::string findFontFile(const std::string& fontFile);
    static int getFontType(int fontStyle);

    // Shows the text without its prefix; with prefix colours on, the label
    // takes the prefix's colour (the base colour when it has none), else it
    // keeps the base colour.
    void setString(const std::string& text) override;

    int getFontStyle() const { return _fontStyle; }
    int getFontSize() const { return _fontSize; }
    const eng::Color3B& getBaseColor() const { return _baseColor; }
    bool isUsePrefixColor() const { return _usePrefixColor; }

protected:
    LabelEx() = default;

private:
    int _fontStyle = 0;
    int _fontSize = 0;
    eng::Color3B _baseColor;
    bool _usePrefixColor = false;
};

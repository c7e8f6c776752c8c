/*
 * Builds labels from a style number and a text that may carry a colour prefix. create() strips the
 * prefix, maps the style to a font name and a font kind, and initialises the label by that kind. A
 * later setString() strips again and chooses between the prefix's colour and the stored base
 * colour. The switches in getFontName() and getFontType() must stay in step, because create()
 * hands the name from one to the initialiser picked by the other.
 */
#include "Base/LabelEx.h"

#include <mutex>
#include <set>

#include "common/Constants.h"
#include "common/FontsConst.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/label/FontFreeType.h"
#include "engine/label/SystemFonts.h"

namespace {
bool prefixColor(char letter, eng::Color3B& out) {
    switch (letter) {
        case 'b': out = eng::Color3B(0, 255, 255); return true;
        case 'g': out = eng::Color3B(0, 255, 0); return true;
        case 'o': out = eng::Color3B(255, 92, 38); return true;
        case 'r': out = eng::Color3B(255, 0, 0); return true;
        case 'w': out = eng::Color3B(255, 255, 255); return true;
        case 'y': out = eng::Color3B(255, 255, 0); return true;
        default: return false;
    }
}

constexpr const char* ROUNDED_SYSTEM_FONT = "ArialRoundedMTBold";
}  // namespace

// The text is edited in place. "[y:Gold]" has 8 characters, so characters 3 to 6 stay: the text
// becomes "Gold" and yellow is returned. "[y:" has exactly three and becomes empty. The third and
// the last character are dropped whatever they are, and an unlisted letter still loses its prefix
// but gives the default colour.
eng::Color3B LabelEx::getCustomColor(std::string& text, const eng::Color3B& defaultColor) {
    if (text.empty() || text[0] != '[') return defaultColor;
    // A player's name can begin with "[" and be shorter than a prefix: such
    // a text is shown as it is.
    const size_t count = eng::utf8Length(text);
    if (count < 3) return defaultColor;

    eng::Color3B color = defaultColor;
    const eng::Utf8Char letter = eng::utf8Decode(text, 1);
    // The bound comes before the cast to char: cut down to one byte, U+0162 would read as 0x62,
    // the letter b.
    if (letter.codepoint < 0x80) {
        eng::Color3B found;
        if (prefixColor(char(letter.codepoint), found)) color = found;
    }
    // Characters 3 to n - 2; nothing for a text of three characters.
    const size_t begin = eng::utf8Offset(text, 3);
    const size_t end = count >= 4 ? eng::utf8Offset(text, count - 1) : begin;
    text = text.substr(begin, end - begin);
    return color;
}

std::string LabelEx::getFontName(int fontStyle) {
    switch (fontStyle) {
        case 0: return FontsConst::COOPERBLACKSTD;
        case 1: return FontsConst::ANTSYPAN_0;
        case 2: return FontsConst::COOPER_STD_GRADIENT_BM;
        case 3: return FontsConst::ANTSYPANTS_BM_GRADIENT;
        case 4: return FontsConst::ARIAL_1;
        case 5: return FontsConst::ARIALBD_1;
        case 6: return ROUNDED_SYSTEM_FONT;
        default:
            eng::log("Assert failed: font style is not exists! (Classes/Base/LabelEx, getFontName, line 70)");
            return FontsConst::ARIAL_1;
    }
}

std::string LabelEx::findFontFile(const std::string& fontFile) {
    // Fonts ship with the game: a found one is remembered, not looked for per label.
    if (!eng::FontFreeType::resolveFontFile(fontFile).empty()) return fontFile;
    const std::string fallback = eng::SystemFonts::getInstance()->getDefaultFontFile();
    const bool haveFallback = !eng::FontFreeType::resolveFontFile(fallback).empty();
    // Once per name: a screen full of labels in a missing font says it once.
    static std::mutex lock;
    static std::set<std::string> reported;
    {
        // The set is shared by all callers, so the test and the insert happen together under the
        // lock. insert() reports true only for a new name, while the fallback is returned on every
        // call.
        std::lock_guard<std::mutex> guard(lock);
        if (reported.insert(fontFile).second) {
            if (haveFallback)
                eng::log("LabelEx: font %s not found; its labels use %s", fontFile.c_str(), fallback.c_str());
            else
                eng::log("LabelEx: font %s not found, nor the default font %s", fontFile.c_str(), fallback.c_str());
        }
    }
    return haveFallback ? fallback : std::string();
}

int LabelEx::getFontType(int fontStyle) {
    switch (fontStyle) {
        case 0:
        case 1:
        case 4:
        case 5: return FONT_TYPE_TTF;
        case 2:
        case 3: return FONT_TYPE_BITMAP;
        default: return FONT_TYPE_SYSTEM;
    }
}

LabelEx* LabelEx::create(const std::string& text, int fontStyle, int fontSize, const eng::Color3B& color,
                         bool usePrefixColor) {
    std::string shown = text;
    const eng::Color3B prefix = getCustomColor(shown, color);
    const std::string font = getFontName(fontStyle);

    auto* label = new LabelEx();
    bool ok = label->Node::init();
    if (ok) {
        switch (getFontType(fontStyle)) {
            case FONT_TYPE_TTF: {
                const std::string file = findFontFile(font);
                ok = !file.empty() && label->initTTF(eng::TTFConfig(file, float(fontSize)));
                break;
            }
            case FONT_TYPE_BITMAP:
                if (!eng::FontFreeType::resolveFontFile(font).empty()) {
                    ok = label->initBMFont(font, eng::Vec2::ZERO);
                    // The requested size becomes a node scale here: a size equal to the constant
                    // gives 1, twice the constant gives 2. A caller that sets the scale afterwards
                    // replaces it.
                    if (ok) label->setScale(float(fontSize) / float(Constants::FONT_SIZE_DEAFAULT));
                } else {
                    // The default font at the size asked, not the bitmap's scale.
                    const std::string file = findFontFile(font);
                    ok = !file.empty() && label->initTTF(eng::TTFConfig(file, float(fontSize)));
                }
                break;
            default: ok = label->initSystem(font, float(fontSize)); break;
        }
    }
    if (!ok) {
        // The label has not been autoreleased yet, so it is deleted directly.
        delete label;
        return nullptr;
    }
    label->_fontStyle = fontStyle;
    label->_fontSize = fontSize;
    label->_baseColor = color;
    label->_usePrefixColor = usePrefixColor;
    // The base class's setter is named because the override would strip a second time:
    // "[y:[r:Hi]]" is already "[r:Hi]" here and would end as "Hi".
    label->Label::setString(shown);
    label->setColor(usePrefixColor ? prefix : color);
    label->autorelease();
    return label;
}

void LabelEx::setString(const std::string& text) {
    std::string shown = text;
    // The base colour is the fallback, so a text without a prefix also undoes the colour an
    // earlier prefix gave the label.
    const eng::Color3B prefix = getCustomColor(shown, _baseColor);
    Label::setString(shown);
    setColor(_usePrefixColor ? prefix : _baseColor);
}

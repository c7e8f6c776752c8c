#pragma once
// Text on screen in one of four kinds of font: a TrueType/OpenType file, a
// bitmap font (BMFont text format), a system font chosen by name (see
// SystemFonts) or a character map (equal cells of one picture). The text is
// laid out on every change, so the content size is exact without GL: the
// widest line by the text's line count, or the fixed dimensions when set,
// plus room for an outline on every side. The anchor is the middle.
//
// Letter spacing (additional kerning) is added between neighbouring glyphs;
// for a character map it is the character margin. Outline and glow are for
// TrueType and system fonts; a shadow works for every kind and does not
// change the size.
#include <string>

#include "engine/base/Color.h"
#include "engine/label/TextLayout.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace eng {

class BMFontConfiguration;
class FontFreeType;
class Texture2D;

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12;
    int outlineSize = 0;
    TTFConfig() = default;
    TTFConfig(const std::string& path, float size, int outline = 0)
        : fontFilePath(path), fontSize(size), outlineSize(outline) {}
};

class Label : public Node {
public:
    enum class Type { TTF, BMFONT, CHARMAP, SYSTEM };

    // Each answers nullptr (with a log line) when its font cannot be loaded.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlign = TextHAlignment::LEFT, float maxLineWidth = 0);
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::LEFT, float maxLineWidth = 0,
                                   const Vec2& imageOffset = Vec2::ZERO);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);
    // Cells of itemWidth x itemHeight, row by row, the first showing startChar.
    static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar);
    static Label* createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startChar);
    ~Label() override;

    Type getLabelType() const { return _type; }

    // --- text -------------------------------------------------------------
    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // In code points.
    int getStringLength() const { return int(_codepoints.size()); }
    int getStringNumLines() const { return int(_layout.lineWidths.size()); }

    // --- font -------------------------------------------------------------
    // Switching font keeps the text and the layout settings; false (and the
    // label unchanged) when the font cannot be loaded.
    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return _ttfConfig; }
    bool setBMFontFilePath(const std::string& fntFile, const Vec2& imageOffset = Vec2::ZERO);
    const std::string& getBMFontFilePath() const { return _bmFontPath; }
    bool setSystemFontName(const std::string& name);
    const std::string& getSystemFontName() const { return _systemFontName; }
    bool setSystemFontSize(float size);
    float getSystemFontSize() const { return _systemFontSize; }

    // --- layout -----------------------------------------------------------
    // A side of 0 follows the text; a fixed width also wraps.
    void setDimensions(float width, float height);
    Size getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    void setHeight(float height) { setDimensions(_dimensions.width, height); }
    // Wrap width when no fixed width is set; 0 for none.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _maxLineWidth; }
    void setAlignment(TextHAlignment hAlign);
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign) { setAlignment(hAlign, _vAlign); }
    void setVerticalAlignment(TextVAlignment vAlign) { setAlignment(_hAlign, vAlign); }
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    TextVAlignment getVerticalAlignment() const { return _vAlign; }
    void setLineSpacing(float spacing);
    float getLineSpacing() const { return _lineSpacing; }
    void setAdditionalKerning(float spacing);
    float getAdditionalKerning() const { return _additionalKerning; }

    // --- effects ----------------------------------------------------------
    // Outline of the given width in pixels (TrueType and system fonts).
    void enableOutline(const Color4B& color, int outlineSize);
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2),
                      int blurRadius = 0);
    // TrueType fonts only.
    void enableGlow(const Color4B& color);
    void disableEffects();
    bool isOutlineEnabled() const { return _outlineSize > 0; }
    int getOutlineSize() const { return _outlineSize; }
    const Color4B& getOutlineColor() const { return _outlineColor; }
    bool isShadowEnabled() const { return _shadowEnabled; }
    const Color4B& getShadowColor() const { return _shadowColor; }
    const Size& getShadowOffset() const { return _shadowOffset; }
    int getShadowBlurRadius() const { return _shadowBlur; }
    bool isGlowEnabled() const { return _glowEnabled; }
    const Color4B& getGlowColor() const { return _glowColor; }
    // Fill colour of TrueType and system text (the node colour tints on top).
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    // --- for the renderer --------------------------------------------------
    const TextLayoutResult& getLayout() const { return _layout; }
    // The FreeType font of TrueType and system labels, else nullptr.
    FontFreeType* getFont() const { return _font; }
    BMFontConfiguration* getBMFontConfiguration() const { return _bmFont; }
    // The page picture of bitmap and character-map labels, else nullptr.
    Texture2D* getTexture(int page = 0) const;
    const Vec2& getImageOffset() const { return _imageOffset; }

    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

protected:
    Label() = default;
    static Label* finishCreate(Label* label, bool ok, const std::string& text);
    bool initTTF(const TTFConfig& config);
    bool initBMFont(const std::string& fntFile, const Vec2& imageOffset);
    bool initSystem(const std::string& fontName, float size);
    bool initCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startChar);
    bool useFreeTypeFont(const std::string& file, float size);
    void setPages(std::vector<Texture2D*> pages);
    void updateContent();

    Type _type = Type::TTF;
    std::string _text;
    std::u32string _codepoints;
    TextLayoutResult _layout;

    TTFConfig _ttfConfig;
    std::string _bmFontPath;
    std::string _systemFontName;
    float _systemFontSize = 0;
    FontFreeType* _font = nullptr;           // retained
    BMFontConfiguration* _bmFont = nullptr;  // retained
    std::vector<Texture2D*> _pages;          // retained
    Vec2 _imageOffset;
    int _itemWidth = 0, _itemHeight = 0;
    int _startChar = 0;

    Size _dimensions;
    float _maxLineWidth = 0;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
    float _lineSpacing = 0;
    float _additionalKerning = 0;

    int _outlineSize = 0;
    Color4B _outlineColor = Color4B::BLACK;
    bool _shadowEnabled = false;
    Color4B _shadowColor;
    Size _shadowOffset;
    int _shadowBlur = 0;
    bool _glowEnabled = false;
    Color4B _glowColor;
    Color4B _textColor = Color4B::WHITE;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace eng

#pragma once
// The three kinds of font as glyph sources for the line layout.
#include "engine/label/BMFontConfiguration.h"
#include "engine/label/FontFreeType.h"
#include "engine/label/TextLayout.h"

namespace eng {

// TrueType/OpenType (also system fonts, which resolve to a font file).
class FreeTypeGlyphSource : public GlyphSource {
public:
    explicit FreeTypeGlyphSource(const FontFreeType* font) : _font(font) {}
    float lineHeight() const override { return _font->getLineHeight(); }
    bool glyph(uint32_t codepoint, GlyphBox& out) const override;
    float kerning(uint32_t a, uint32_t b) const override { return _font->getKerning(a, b); }

private:
    const FontFreeType* _font;
};

class BMFontGlyphSource : public GlyphSource {
public:
    explicit BMFontGlyphSource(const BMFontConfiguration* config) : _config(config) {}
    float lineHeight() const override { return _config->getLineHeight(); }
    bool glyph(uint32_t codepoint, GlyphBox& out) const override;
    float kerning(uint32_t a, uint32_t b) const override { return _config->getKerning(a, b); }

private:
    const BMFontConfiguration* _config;
};

// A character map: equal cells of itemWidth x itemHeight, row by row from
// the top-left of the picture, the first cell showing `startChar`.
class CharMapGlyphSource : public GlyphSource {
public:
    CharMapGlyphSource(int itemWidth, int itemHeight, uint32_t startChar, int textureWidth, int textureHeight)
        : _itemWidth(itemWidth), _itemHeight(itemHeight), _startChar(startChar), _textureWidth(textureWidth),
          _textureHeight(textureHeight) {}
    float lineHeight() const override { return float(_itemHeight); }
    bool glyph(uint32_t codepoint, GlyphBox& out) const override;

private:
    int _itemWidth, _itemHeight;
    uint32_t _startChar;
    int _textureWidth, _textureHeight;
};

}  // namespace eng

/*
 * Translates each kind of font's own metrics into one GlyphBox, measured from the pen and the
 * line's top.
 */
#include "engine/label/GlyphSources.h"

namespace eng {

bool FreeTypeGlyphSource::glyph(uint32_t codepoint, GlyphBox& out) const {
    GlyphMetrics m;
    _font->getGlyphMetrics(codepoint, m);  // a missing glyph shows the font's missing-glyph box
    out = GlyphBox();
    out.advance = m.advance;
    out.x = m.bearingX;
    // Turns a height above the baseline into a distance below the line's top: ascender 20 and
    // bearingY 15 give 5.
    out.top = _font->getAscender() - m.bearingY;
    out.width = m.width;
    out.height = m.height;
    out.visible = m.width > 0 && m.height > 0;
    return true;
}

// An unknown code point answers false and leaves `out` as it was.
bool BMFontGlyphSource::glyph(uint32_t codepoint, GlyphBox& out) const {
    const BMFontChar* c = _config->getChar(codepoint);
    if (!c) return false;
    out = GlyphBox();
    out.advance = c->xAdvance;
    out.x = c->xOffset;
    out.top = c->yOffset;
    out.width = c->rect.size.width;
    out.height = c->rect.size.height;
    out.visible = out.width > 0 && out.height > 0;
    out.textureRect = c->rect;
    out.page = c->page;
    return true;
}

// Counts whole cells only. With 16x16 cells in a 128x128 picture and start 32, code point 65 is
// cell 33: column 1, row 4, so its rectangle starts at 16,64. Code points below the start are
// refused first, as the unsigned subtraction would wrap.
bool CharMapGlyphSource::glyph(uint32_t codepoint, GlyphBox& out) const {
    if (_itemWidth <= 0 || _itemHeight <= 0 || codepoint < _startChar) return false;
    const uint32_t columns = uint32_t(_textureWidth / _itemWidth);
    const uint32_t rows = uint32_t(_textureHeight / _itemHeight);
    const uint32_t cell = codepoint - _startChar;
    if (columns == 0 || cell >= columns * rows) return false;
    out = GlyphBox();
    out.advance = float(_itemWidth);
    out.width = float(_itemWidth);
    out.height = float(_itemHeight);
    out.visible = true;
    out.textureRect = Rect(float((cell % columns) * uint32_t(_itemWidth)), float((cell / columns) * uint32_t(_itemHeight)),
                           float(_itemWidth), float(_itemHeight));
    return true;
}

}  // namespace eng

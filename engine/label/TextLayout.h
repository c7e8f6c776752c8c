#pragma once
// Line layout of label text, shared by every kind of font: breaking at line
// feeds and (with a wrap width) after spaces, or inside a word that alone is
// too wide; letter and line spacing; horizontal and vertical alignment in a
// fixed box. Works on metrics only, so label sizes are exact without GL.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Utf8.h"  // utf8ToUtf32 for callers

namespace eng {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// One glyph as a font gives it, in line space.
struct GlyphBox {
    float advance = 0;
    float x = 0;       // left edge of the picture from the pen
    float top = 0;     // top of the picture below the line's top
    float width = 0;
    float height = 0;
    bool visible = false;  // false for blanks: nothing to draw
    Rect textureRect;      // bitmap fonts: where the picture lies in its page
    int page = 0;
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual float lineHeight() const = 0;
    // False when the font has nothing for the code point; it is then skipped.
    virtual bool glyph(uint32_t codepoint, GlyphBox& out) const = 0;
    virtual float kerning(uint32_t, uint32_t) const { return 0; }
};

struct TextLayoutOptions {
    float wrapWidth = 0;   // 0: lines break only at line feeds
    Size dimensions;       // a side of 0 follows the text
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
    float letterSpacing = 0;  // added between neighbouring glyphs of a line
    float lineSpacing = 0;    // added between lines
    float padding = 0;        // room for an outline on every side
};

struct LaidOutGlyph {
    uint32_t codepoint = 0;
    size_t index = 0;  // position in the text, in code points
    int line = 0;
    Rect quad;         // in the label's space: origin bottom-left, y up
    Rect textureRect;
    int page = 0;
};

struct TextLayoutResult {
    std::vector<LaidOutGlyph> glyphs;  // visible glyphs only
    std::vector<float> lineWidths;
    Size contentSize;
};

TextLayoutResult layoutText(const std::u32string& text, const GlyphSource& font, const TextLayoutOptions& options);

}  // namespace eng

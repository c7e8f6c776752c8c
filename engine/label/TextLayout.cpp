/*
 * Breaks text into lines and places each visible glyph in the label's space. The first pass
 * collects glyphs into lines and splits a line as soon as it exceeds the wrap width. The second
 * measures the finished lines, which gives the text size and then the content size. The last turns
 * pen positions into quads using the alignment. Both breaking and placing rely on measure, so they
 * agree on widths.
 */
#include "engine/label/TextLayout.h"

#include <algorithm>

namespace eng {

namespace {

bool isBlank(uint32_t c) { return c == ' ' || c == '\t'; }

struct Item {
    uint32_t cp;
    size_t index;
    GlyphBox box;
};

using Line = std::vector<Item>;

// Pen position of each item and the line's width: up to the end of its last
// non-blank glyph, so trailing blanks take no room.
float measure(const Line& line, const GlyphSource& font, float letterSpacing, std::vector<float>* pens) {
    float pen = 0, width = 0;
    if (pens) pens->assign(line.size(), 0.f);
    for (size_t i = 0; i < line.size(); ++i) {
        // Kerning and letter spacing go between two glyphs, so the first gets neither and a line
        // of four gets three spacings.
        if (i > 0) pen += font.kerning(line[i - 1].cp, line[i].cp) + letterSpacing;
        if (pens) (*pens)[i] = pen;
        pen += line[i].box.advance;
        if (!isBlank(line[i].cp)) width = pen;
    }
    return width;
}

bool hasNonBlank(const Line& line) {
    return std::any_of(line.begin(), line.end(), [](const Item& it) { return !isBlank(it.cp); });
}

}  // namespace

TextLayoutResult layoutText(const std::u32string& text, const GlyphSource& font, const TextLayoutOptions& options) {
    TextLayoutResult result;
    const float pad = std::max(0.f, options.padding);
    // A fixed width takes priority over wrapWidth and loses the padding on both sides: 100 with
    // padding 2 wraps at 96. A result of 0 or less means no wrapping.
    const float wrap = options.dimensions.width > 0 ? options.dimensions.width - 2 * pad : options.wrapWidth;

    std::vector<Line> lines;
    Line current;
    bool any = !text.empty();
    for (size_t i = 0; i < text.size(); ++i) {
        const uint32_t c = text[i];
        // The line is stored even when empty, so "a\n\nb" gives three lines.
        if (c == '\n') {
            lines.push_back(std::move(current));
            current.clear();
            continue;
        }
        Item item{c, i, GlyphBox()};
        // A skipped code point leaves no gap in the line, so its neighbours are kerned against
        // each other; index still counts it.
        if (!font.glyph(c, item.box)) continue;
        current.push_back(item);
        while (wrap > 0 && !isBlank(c) && current.size() > 1 &&
               measure(current, font, options.letterSpacing, nullptr) > wrap) {
            // Break after the last blank that has a word before it; a word
            // that alone is too wide is broken before its last glyph.
            size_t cut = 0;
            // With advances of 10 and a wrap width of 50, "ab cde" measures 60. The blank at index
            // 2 has "ab" before it, so cut is 3 and "cde" opens the next line. The loop repeats
            // because a wide last glyph can leave the rest too wide as well; it stops at a single
            // glyph, however wide.
            for (size_t k = current.size() - 1; k > 0; --k) {
                if (isBlank(current[k - 1].cp) && hasNonBlank(Line(current.begin(), current.begin() + long(k - 1)))) {
                    cut = k;
                    break;
                }
            }
            if (cut == 0) cut = current.size() - 1;
            Line rest(current.begin() + long(cut), current.end());
            current.resize(cut);
            lines.push_back(std::move(current));
            // Blanks that would open the new line are dropped.
            size_t skip = 0;
            while (skip < rest.size() && isBlank(rest[skip].cp)) ++skip;
            current.assign(rest.begin() + long(skip), rest.end());
        }
    }
    // Adds the last line even if it is empty, so text ending in a line feed counts one more line,
    // while empty text has none.
    if (any) lines.push_back(std::move(current));

    const float lineHeight = font.lineHeight();
    float textWidth = 0;
    std::vector<std::vector<float>> pens(lines.size());
    for (size_t k = 0; k < lines.size(); ++k) {
        float w = measure(lines[k], font, options.letterSpacing, &pens[k]);
        result.lineWidths.push_back(w);
        textWidth = std::max(textWidth, w);
    }
    const size_t n = lines.size();
    // Zero lines are handled apart because n - 1 is unsigned and would wrap around.
    const float textHeight = n == 0 ? 0.f : float(n) * lineHeight + float(n - 1) * options.lineSpacing;

    Size content(options.dimensions.width > 0 ? options.dimensions.width : textWidth + 2 * pad,
                 options.dimensions.height > 0 ? options.dimensions.height : textHeight + 2 * pad);
    result.contentSize = content;

    const float boxWidth = content.width - 2 * pad;
    const float boxHeight = content.height - 2 * pad;
    float vFactor = options.vAlign == TextVAlignment::TOP ? 0.f : options.vAlign == TextVAlignment::CENTER ? 0.5f : 1.f;
    float hFactor = options.hAlign == TextHAlignment::LEFT ? 0.f : options.hAlign == TextHAlignment::CENTER ? 0.5f : 1.f;
    // Measured from the bottom, as y points up. With height 100, padding 2 and text 40 high,
    // centring gives 98 - 56 * 0.5 = 70, leaving 30 above and below.
    const float blockTop = content.height - pad - (boxHeight - textHeight) * vFactor;

    for (size_t k = 0; k < n; ++k) {
        const float lineTop = blockTop - float(k) * (lineHeight + options.lineSpacing);
        const float lineX = pad + (boxWidth - result.lineWidths[k]) * hFactor;
        for (size_t i = 0; i < lines[k].size(); ++i) {
            const Item& it = lines[k][i];
            // Blanks yield no glyph, but their advance is already in the pen positions.
            if (!it.box.visible) continue;
            LaidOutGlyph g;
            g.codepoint = it.cp;
            g.index = it.index;
            g.line = int(k);
            // The box's top is measured downwards from the line's top, while the quad needs its
            // bottom edge: line top 70, top 5 and height 20 give y = 45.
            g.quad = Rect(lineX + pens[k][i] + it.box.x, lineTop - it.box.top - it.box.height, it.box.width,
                          it.box.height);
            g.textureRect = it.box.textureRect;
            g.page = it.box.page;
            result.glyphs.push_back(g);
        }
    }
    return result;
}

}  // namespace eng

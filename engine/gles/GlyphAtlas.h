#pragma once
// Glyph pictures of a TrueType font at one size, rasterised with FreeType and
// packed into atlas pages (512 x 512) the renderer draws from. Without an
// outline a page holds coverage only (alpha texture); with one it holds the
// glyph's coverage in its luminance and the coverage of glyph plus outline
// in its alpha, as the outline label program reads them. Pages keep their
// pixels in memory, so they are uploaded again after a context loss.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class FontFreeType;
class Texture2D;
}  // namespace eng

namespace eng::gles {

class GlyphAtlas {
public:
    static constexpr int PAGE_SIZE = 512;

    struct Glyph {
        bool drawable = false;  // false for blanks and glyphs FreeType cannot render
        int page = 0;
        Rect texCoords;  // 0..1 of the page, origin top-left
        // The picture relative to the glyph box of the layout: left edge from
        // the box's left, top edge from the box's top (y up), in pixels.
        float dx = 0, dtop = 0;
        float width = 0, height = 0;
    };

    // The shared atlas of the font's file and size with the outline width;
    // nullptr without a font.
    static GlyphAtlas* forFont(const FontFreeType* font, int outline);
    // Drops every atlas (tests).
    static void purgeAll();
    ~GlyphAtlas();

    // Rasterises the glyph on first use.
    const Glyph& glyph(uint32_t codepoint);
    // Hands pages changed since the last call to their textures.
    void commit();
    Texture2D* page(int index) const;
    size_t pageCount() const { return _pages.size(); }
    int outline() const { return _outline; }

private:
    GlyphAtlas(const FontFreeType* font, int outline);
    bool rasterise(uint32_t codepoint, Glyph& out);
    bool place(int width, int height, int& page, int& x, int& y);

    struct Page {
        std::vector<uint8_t> pixels;
        Texture2D* texture = nullptr;  // retained
        bool dirty = false;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    const FontFreeType* _font;
    std::string _fontFile;
    float _fontSize;
    int _outline;
    int _bytesPerPixel;
    std::vector<Page> _pages;
    std::map<uint32_t, Glyph> _glyphs;
};

}  // namespace eng::gles

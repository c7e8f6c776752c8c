/*
 * Rasterises glyphs on first request, packs them into pages held in memory and hands changed pages
 * to their textures. forFont finds or makes the atlas, glyph() looks a code point up and on a miss
 * calls rasterise, which gets room from place() and marks the page dirty. The textures see new
 * glyphs only after commit(), so a caller fetches all its glyphs, commits, and then draws. Atlases
 * are shared through one static map, and each retains its font.
 */
#include "engine/gles/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/label/FontFreeType.h"
#include "engine/render/Texture2D.h"

namespace eng::gles {

namespace {
// The rounding FontFreeType uses for its metrics, so pictures line up with
// the boxes of the layout.
float px(FT_Pos v) { return float((v + 32) >> 6); }

using Key = std::tuple<std::string, float, int>;
std::map<Key, std::unique_ptr<GlyphAtlas>>& atlases() {
    static std::map<Key, std::unique_ptr<GlyphAtlas>> all;
    return all;
}

// One pixel of room around each glyph so that filtering never reads a
// neighbour.
constexpr int GUTTER = 1;
constexpr int MAX_PAGES = 16;
}  // namespace

GlyphAtlas* GlyphAtlas::forFont(const FontFreeType* font, int outline) {
    if (!font || !font->getFace()) return nullptr;
    outline = std::max(0, outline);
    // The outline is part of the key because it changes both the pictures and the bytes per pixel
    // of the pages.
    Key key(font->getFontFile(), font->getFontSize(), outline);
    auto& all = atlases();
    auto it = all.find(key);
    // The atlas retains its font, so an equal pointer cannot be a new font at a freed address.
    if (it != all.end() && it->second->_font == font) return it->second.get();
    // A new font object of the same file and size: its face replaces the old.
    std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas(font, outline));
    GlyphAtlas* raw = atlas.get();
    // Assigning destroys the atlas stored under this key before, and with it the Glyph references
    // taken from it. An atlas pointer should therefore not be kept; drawFreeTypeLabel asks forFont
    // again for each draw.
    all[key] = std::move(atlas);
    return raw;
}

void GlyphAtlas::purgeAll() { atlases().clear(); }

GlyphAtlas::GlyphAtlas(const FontFreeType* font, int outline)
    : _font(font),
      _fontFile(font->getFontFile()),
      _fontSize(font->getFontSize()),
      _outline(outline),
      _bytesPerPixel(outline > 0 ? 2 : 1) {
    // The face is shared; hold the font while the atlas reads from it.
    const_cast<FontFreeType*>(font)->retain();
}

GlyphAtlas::~GlyphAtlas() {
    for (Page& p : _pages)
        if (p.texture) p.texture->release();
    const_cast<FontFreeType*>(_font)->release();
}

Texture2D* GlyphAtlas::page(int index) const {
    return index >= 0 && size_t(index) < _pages.size() ? _pages[size_t(index)].texture : nullptr;
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(uint32_t codepoint) {
    auto it = _glyphs.find(codepoint);
    if (it != _glyphs.end()) return it->second;
    Glyph g;
    // Blank and failed glyphs are stored too, as not drawable, so FreeType is not asked again and
    // the no-room message appears once per code point.
    if (!rasterise(codepoint, g)) g = Glyph();
    return _glyphs.emplace(codepoint, g).first->second;
}

// Fills each page in shelves from the top, and a shelf grows as high as its tallest glyph. A 20 x
// 30 glyph takes 22 x 32 with its gutters: the first lands at (1, 1), the second at (23, 1), and
// the 24th, which would end at 528, opens a shelf and lands at (1, 33). Earlier pages are tried
// first, so small glyphs still use their leftover room. Returns false for a glyph larger than a
// page or when all pages are full.
bool GlyphAtlas::place(int width, int height, int& page, int& x, int& y) {
    const int w = width + 2 * GUTTER, h = height + 2 * GUTTER;
    if (w > PAGE_SIZE || h > PAGE_SIZE) return false;
    for (size_t i = 0; i <= _pages.size(); ++i) {
        if (i == _pages.size()) {
            if (_pages.size() >= size_t(MAX_PAGES)) return false;
            Page p;
            p.pixels.assign(size_t(PAGE_SIZE) * PAGE_SIZE * size_t(_bytesPerPixel), 0);
            p.texture = new Texture2D();
            _pages.push_back(std::move(p));
        }
        Page& p = _pages[i];
        if (p.shelfX + w > PAGE_SIZE) {
            p.shelfY += p.shelfHeight;
            p.shelfX = 0;
            p.shelfHeight = 0;
        }
        if (p.shelfY + h > PAGE_SIZE) continue;
        x = p.shelfX + GUTTER;
        y = p.shelfY + GUTTER;
        p.shelfX += w;
        p.shelfHeight = std::max(p.shelfHeight, h);
        page = int(i);
        return true;
    }
    return false;
}

bool GlyphAtlas::rasterise(uint32_t codepoint, Glyph& out) {
    auto face = static_cast<FT_Face>(_font->getFace());
    const FT_UInt index = FT_Get_Char_Index(face, codepoint);
    // Bitmaps embedded in the font are refused, because the stroker works on outlines.
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
    const float bearingX = px(face->glyph->metrics.horiBearingX);
    const float bearingY = px(face->glyph->metrics.horiBearingY);

    FT_Glyph fill = nullptr;
    if (FT_Get_Glyph(face->glyph, &fill) != 0) return false;
    FT_Glyph stroke = nullptr;
    if (_outline > 0) {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(face->glyph->library, &stroker) == 0) {
            // The radius is in 26.6 fixed point, so an outline of 2 pixels is passed as 128.
            FT_Stroker_Set(stroker, FT_Fixed(_outline) * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            if (FT_Glyph_Copy(fill, &stroke) == 0 && FT_Glyph_StrokeBorder(&stroke, stroker, 0, 1) != 0) {
                FT_Done_Glyph(stroke);
                stroke = nullptr;
            }
            FT_Stroker_Done(stroker);
        }
    }
    // On success the last argument frees the outline and puts the bitmap in its place, so `fill`
    // is one object to free on either path.
    bool ok = FT_Glyph_To_Bitmap(&fill, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0;
    if (ok && stroke) ok = FT_Glyph_To_Bitmap(&stroke, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0;
    if (!ok) {
        if (fill) FT_Done_Glyph(fill);
        if (stroke) FT_Done_Glyph(stroke);
        return false;
    }
    auto* f = reinterpret_cast<FT_BitmapGlyph>(fill);
    auto* s = stroke ? reinterpret_cast<FT_BitmapGlyph>(stroke) : nullptr;
    // The picture covers the fill and, when outlined, the stroke around it.
    int left = f->left, top = f->top;
    int right = f->left + int(f->bitmap.width), bottom = f->top - int(f->bitmap.rows);
    if (s) {
        left = std::min(left, s->left);
        top = std::max(top, s->top);
        right = std::max(right, s->left + int(s->bitmap.width));
        bottom = std::min(bottom, s->top - int(s->bitmap.rows));
    }
    // A fill at left 1, top 20 of 10 x 20 and a stroke at left -1, top 22 of 14 x 24 give a 14 x
    // 24 picture, in which the fill lies 2 right and 2 down.
    const int width = right - left, height = top - bottom;
    bool placed = false;
    if (width > 0 && height > 0) {
        int pageIndex = 0, x = 0, y = 0;
        placed = place(width, height, pageIndex, x, y);
        if (placed) {
            Page& p = _pages[size_t(pageIndex)];
            auto blit = [&](const FT_BitmapGlyph g, int channel) {
                const int ox = g->left - left, oy = top - g->top;
                for (unsigned row = 0; row < g->bitmap.rows; ++row) {
                    // Rows are `pitch` bytes apart, which can be more than the width.
                    const uint8_t* src = g->bitmap.buffer + ptrdiff_t(row) * g->bitmap.pitch;
                    for (unsigned col = 0; col < g->bitmap.width; ++col) {
                        const size_t at = (size_t(y + oy + int(row)) * PAGE_SIZE + size_t(x + ox + int(col))) *
                                              size_t(_bytesPerPixel) +
                                          size_t(channel);
                        // The larger value wins, so the soft edge of the fill does not cut into
                        // the stroke already written to the same channel.
                        p.pixels[at] = std::max(p.pixels[at], src[col]);
                    }
                }
            };
            if (s) {
                blit(f, 0);  // luminance: the glyph
                blit(s, 1);  // alpha: the outline
                blit(f, 1);  // ... and the glyph inside it
            } else {
                blit(f, 0);
            }
            p.dirty = true;
            out.drawable = true;
            out.page = pageIndex;
            const float inv = 1.f / float(PAGE_SIZE);
            out.texCoords = Rect(float(x) * inv, float(y) * inv, float(width) * inv, float(height) * inv);
            // For the picture above and a bearing of (1, 20), dx is -2 and dtop is 2: it starts
            // two pixels left of and above the layout's box.
            out.dx = float(left) - bearingX;
            out.dtop = float(top) - bearingY;
            out.width = float(width);
            out.height = float(height);
        } else {
            log("GlyphAtlas %s %.0f: no room for glyph U+%04X", _fontFile.c_str(), _fontSize, unsigned(codepoint));
        }
    }
    FT_Done_Glyph(fill);
    if (stroke) FT_Done_Glyph(stroke);
    return placed;
}

void GlyphAtlas::commit() {
    for (Page& p : _pages) {
        if (!p.dirty) continue;
        p.dirty = false;
        p.texture->initWithData(p.pixels, _bytesPerPixel == 2 ? PixelFormat::AI88 : PixelFormat::A8, PAGE_SIZE,
                                PAGE_SIZE, false);
    }
}

}  // namespace eng::gles

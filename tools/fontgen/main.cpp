// fontgen: renders a TrueType font into a bitmap font (BMFont text format
// plus one PNG page), with an optional vertical colour gradient and outline.
//   fontgen --font FILE --size PX --out PATH_WITHOUT_EXTENSION
//           [--top RRGGBB] [--bottom RRGGBB] [--outline PX] [--outline-color RRGGBB]
//           [--first CODE] [--last CODE] [--face NAME]
// Writes PATH.fnt and PATH.png; the .fnt names the page by its file name.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ToolCli.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

// White by default, so a fill without --top and --bottom stays plain white.
struct Rgb {
    int r = 255, g = 255, b = 255;
};

// Takes exactly six hex digits and leaves out untouched otherwise. The check comes first because
// strtol alone would also accept a sign, leading spaces or a 0x prefix. FF8000 gives 255, 128, 0.
bool parseRgb(const char* text, Rgb& out) {
    std::string s = text;
    if (s.size() != 6 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    long v = std::strtol(s.c_str(), nullptr, 16);
    out.r = int((v >> 16) & 255);
    out.g = int((v >> 8) & 255);
    out.b = int(v & 255);
    return true;
}

// One character with its pixels and its place in the page. A blank such as the space has zero
// width and height and empty vectors, but still carries its advance. left and top are FreeType's
// values without the outline margin; width and height include it.
struct Glyph {
    unsigned code = 0;
    int width = 0, height = 0;  // with the outline
    int left = 0, top = 0;      // bitmap left / top from FreeType
    int advance = 0;
    std::vector<uint8_t> coverage;  // width x height, glyph only
    std::vector<uint8_t> outline;   // width x height, glyph dilated by the outline
    int x = 0, y = 0;               // place in the page
};

const char* const USAGE =
    "usage: fontgen --font FILE --size PX --out PATH [--top RRGGBB] [--bottom RRGGBB]\n"
    "               [--outline PX] [--outline-color RRGGBB] [--first CODE] [--last CODE] [--face NAME]\n"
    "  --font FILE            the TrueType/OpenType font to render\n"
    "  --size PX              glyph size in pixels (1..512)\n"
    "  --out PATH             writes PATH.fnt and PATH.png\n"
    "  --top, --bottom RRGGBB the fill's gradient colours (default white)\n"
    "  --outline PX           outline width (0..16, default 0)\n"
    "  --outline-color RRGGBB outline colour (default black)\n"
    "  --first, --last CODE   the character range (0..65535, default 32..126)\n"
    "  --face NAME            the face name written into the .fnt (default font)\n"
    "  --help                 this text\n";

const char* const TOOL = "fontgen";

// Writes beside the target and renames at the end, so a failed write leaves an existing file as it
// was. The inner block closes the stream before the rename, and the flush brings out write errors
// while they can still be reported.
bool writeText(const std::string& path, const std::string& text) {
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        out.flush();
        if (!out) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

// Works in stages that each need the one before: options, glyph pixels, places in the page,
// colours, then the PNG and the .fnt. Bad options end in the usage error; a font or file failure
// returns 1.
int main(int argc, char** argv) {
    std::string fontPath, outPath, face = "font";
    int size = 0, outlinePx = 0;
    unsigned first = 32, last = 126;
    Rgb top, bottom, outlineColour{0, 0, 0};
    // Comes before the parsing, so --help works without the required options.
    if (toolcli::wantsHelp(argc, argv)) return toolcli::help(USAGE);
    toolcli::Args args(TOOL, argc, argv);
    auto colour = [&args](Rgb& out) {
        const std::string v = args.value();
        // Skipped when the value itself was missing, so that error is the one kept.
        if (!args.failed() && !parseRgb(v.c_str(), out)) args.badValue(v, "not a colour RRGGBB");
    };
    while (args.next()) {
        if (args.is("--font")) fontPath = args.value();
        else if (args.is("--size")) size = int(args.integer(1, 512));
        else if (args.is("--out")) outPath = args.value();
        else if (args.is("--face")) face = args.value();
        else if (args.is("--outline")) outlinePx = int(args.integer(0, 16));
        else if (args.is("--first")) first = unsigned(args.integer(0, 0xFFFF));
        else if (args.is("--last")) last = unsigned(args.integer(0, 0xFFFF));
        else if (args.is("--top")) colour(top);
        else if (args.is("--bottom")) colour(bottom);
        else if (args.is("--outline-color")) colour(outlineColour);
        else args.unknown();
    }
    // Each check runs only while nothing has failed, so the first problem is the one reported. A
    // size of 0 can only mean the option was not given, as its range starts at 1.
    if (!args.failed() && fontPath.empty()) args.fail("--font FILE is required");
    if (!args.failed() && size == 0) args.fail("--size PX is required");
    if (!args.failed() && outPath.empty()) args.fail("--out PATH is required");
    if (!args.failed() && first > last)
        args.fail("--first " + std::to_string(first) + " is after --last " + std::to_string(last));
    if (args.failed()) return args.usageError();

    FT_Library lib = nullptr;
    FT_Face ftFace = nullptr;
    // Released on every way out, the failed ones too.
    struct Release {
        // References, not copies: the guard is made while both handles are still null and must see
        // what FreeType stores in them later.
        FT_Library& lib;
        FT_Face& face;
        ~Release() {
            // The face goes first, because closing the library also frees its faces and would
            // leave this handle dangling.
            if (face) FT_Done_Face(face);
            if (lib) FT_Done_FreeType(lib);
        }
    } release{lib, ftFace};
    if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, fontPath.c_str(), 0, &ftFace) != 0) {
        std::fprintf(stderr, "fontgen: cannot open %s\n", fontPath.c_str());
        return 1;
    }
    FT_Set_Pixel_Sizes(ftFace, 0, FT_UInt(size));
    // FreeType measures in 64ths of a pixel; adding 32 before the shift rounds to the nearest
    // whole one. 1000 is 15.6 pixels and gives 16. The line grows by the outline above and below.
    const int ascender = int((ftFace->size->metrics.ascender + 32) >> 6);
    const int lineHeight = int((ftFace->size->metrics.height + 32) >> 6) + 2 * outlinePx;

    std::vector<Glyph> glyphs;
    for (unsigned code = first; code <= last; ++code) {
        // Index 0 is the font's missing-character glyph. Skipping it keeps placeholder boxes out
        // of the page, so the range may have gaps.
        if (FT_Get_Char_Index(ftFace, code) == 0) continue;
        if (FT_Load_Char(ftFace, code, FT_LOAD_RENDER) != 0) continue;
        // FreeType reuses this slot for the next character loaded, so all that is needed is copied
        // into g within this pass.
        FT_GlyphSlot slot = ftFace->glyph;
        Glyph g;
        g.code = code;
        g.advance = int((slot->advance.x + 32) >> 6);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        const int bw = int(slot->bitmap.width), bh = int(slot->bitmap.rows);
        if (bw > 0 && bh > 0) {
            // The cell gets an outline's width of room on every side: a bitmap 10 wide with
            // outline 2 becomes 14.
            g.width = bw + 2 * outlinePx;
            g.height = bh + 2 * outlinePx;
            g.coverage.assign(size_t(g.width * g.height), 0);
            // Source rows are pitch bytes apart, which may be more than their width, so the two
            // are not interchangeable here.
            for (int y = 0; y < bh; ++y)
                for (int x = 0; x < bw; ++x)
                    g.coverage[size_t((y + outlinePx) * g.width + x + outlinePx)] =
                        slot->bitmap.buffer[y * slot->bitmap.pitch + x];
            // Without an outline this copy stands as it is. With one, the dilation reads coverage
            // and writes outline, so pixels already widened do not spread further.
            g.outline = g.coverage;
            if (outlinePx > 0) {
                // Dilate: each pixel takes the strongest coverage within the radius.
                for (int y = 0; y < g.height; ++y)
                    for (int x = 0; x < g.width; ++x) {
                        int best = 0;
                        for (int dy = -outlinePx; dy <= outlinePx; ++dy)
                            for (int dx = -outlinePx; dx <= outlinePx; ++dx) {
                                // Keeps the reach round instead of square. With outline 2 the
                                // offset (2, 0) counts, as 4 is not above 4, but (2, 1) gives 5
                                // and is left out.
                                if (dx * dx + dy * dy > outlinePx * outlinePx) continue;
                                int sx = x + dx, sy = y + dy;
                                if (sx < 0 || sy < 0 || sx >= g.width || sy >= g.height) continue;
                                best = std::max(best, int(g.coverage[size_t(sy * g.width + sx)]));
                            }
                        g.outline[size_t(y * g.width + x)] = uint8_t(best);
                    }
            }
        }
        // Blank glyphs are kept as well, since their advance is what makes the space in a text.
        glyphs.push_back(std::move(g));
    }
    if (glyphs.empty()) {
        std::fprintf(stderr, "fontgen: the font has none of the asked characters\n");
        return 1;
    }

    // Shelf packing into a page 256 wide (wider when a glyph needs it).
    const int spacing = 1;
    int pageWidth = 256;
    // Leaves room for the widest glyph plus the gap on both sides, so each glyph fits on a fresh
    // shelf. A glyph 300 wide makes the page 302.
    for (const Glyph& g : glyphs) pageWidth = std::max(pageWidth, g.width + 2 * spacing);
    int penX = spacing, penY = spacing, shelf = 0;
    for (Glyph& g : glyphs) {
        // Starts a new shelf when the glyph and the gap after it would pass the edge. In a 256
        // page with penX 240, a width of 15 just fits and 16 moves down. The old shelf's tallest
        // glyph sets how far.
        if (penX + g.width + spacing > pageWidth) {
            penX = spacing;
            penY += shelf + spacing;
            shelf = 0;
        }
        g.x = penX;
        g.y = penY;
        penX += g.width + spacing;
        shelf = std::max(shelf, g.height);
    }
    // Doubles up to the first power of two that holds the last shelf and its gap: penY 100 with a
    // shelf of 40 needs 141 and gives 256.
    int pageHeight = 1;
    while (pageHeight < penY + shelf + spacing) pageHeight *= 2;

    // Four bytes a pixel, all zero at first, so whatever no glyph covers stays fully transparent.
    std::vector<uint8_t> page(size_t(pageWidth * pageHeight * 4), 0);
    for (const Glyph& g : glyphs) {
        for (int y = 0; y < g.height; ++y) {
            // The gradient runs over the line, so every glyph shares it.
            const int lineY = ascender - g.top + y;
            // The divisor is at least 1, so a line one pixel high does not divide by zero. Rows
            // above or below the line are clamped to the top or bottom colour.
            const float t = std::clamp(float(lineY) / float(std::max(1, lineHeight - 1)), 0.f, 1.f);
            const float fr = float(top.r) + (float(bottom.r) - float(top.r)) * t;
            const float fg = float(top.g) + (float(bottom.g) - float(top.g)) * t;
            const float fb = float(top.b) + (float(bottom.b) - float(top.b)) * t;
            for (int x = 0; x < g.width; ++x) {
                const float fill = g.coverage[size_t(y * g.width + x)] / 255.f;
                const float edge = outlinePx > 0 ? g.outline[size_t(y * g.width + x)] / 255.f : 0.f;
                // The fill drawn over the outline, stored with straight alpha.
                const float alpha = fill + edge * (1 - fill);
                // Also protects the division by alpha below; the skipped pixel keeps its zeros.
                if (alpha <= 0) continue;
                // The fill's share of the visible colour. Fill 0.25 over edge 0.5 gives alpha
                // 0.625 and a share of 0.4, leaving 0.6 to the outline. Without an outline alpha
                // equals fill, and the share is 1.
                const float wFill = fill / alpha;
                const float wEdge = 1.f - wFill;
                uint8_t* p = &page[size_t(((g.y + y) * pageWidth + g.x + x) * 4)];
                p[0] = uint8_t(std::lround(fr * wFill + float(outlineColour.r) * wEdge));
                p[1] = uint8_t(std::lround(fg * wFill + float(outlineColour.g) * wEdge));
                p[2] = uint8_t(std::lround(fb * wFill + float(outlineColour.b) * wEdge));
                p[3] = uint8_t(std::lround(255.f * alpha));
            }
        }
    }

    std::string base = outPath;
    size_t slash = base.find_last_of('/');
    // The .fnt names the page without its folder, so the two files must stay side by side: out/big
    // gives big.png.
    std::string pageName = (slash == std::string::npos ? base : base.substr(slash + 1)) + ".png";
    std::string pngTmp = outPath + ".png.tmp";
    // The PNG is finished before the .fnt is touched, so a failure here leaves an earlier .fnt
    // unchanged. The last argument is the length of a row in bytes.
    if (!stbi_write_png(pngTmp.c_str(), pageWidth, pageHeight, 4, page.data(), pageWidth * 4) ||
        std::rename(pngTmp.c_str(), (outPath + ".png").c_str()) != 0) {
        std::fprintf(stderr, "fontgen: cannot write %s.png\n", outPath.c_str());
        return 1;
    }

    std::string fnt;
    char line[512];
    std::snprintf(line, sizeof line,
                  "info face=\"%s\" size=%d bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
                  "padding=0,0,0,0 spacing=%d,%d\n",
                  face.c_str(), size, spacing, spacing);
    fnt += line;
    // base is the baseline's distance from the top of the line, moved down by the outline because
    // lineHeight has that margin on top.
    std::snprintf(line, sizeof line, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n",
                  lineHeight, ascender + outlinePx, pageWidth, pageHeight);
    fnt += line;
    fnt += "page id=0 file=\"" + pageName + "\"\n";
    std::snprintf(line, sizeof line, "chars count=%zu\n", glyphs.size());
    fnt += line;
    for (const Glyph& g : glyphs) {
        // xoffset steps back by the outline the cell gained on its left. yoffset needs no such
        // term, as base has moved down by the same amount: ascender 30, outline 2 and top 20 put
        // the baseline at 32 and the cell's top 22 above it, so 10. Blank glyphs get zeros for
        // their place.
        std::snprintf(line, sizeof line,
                      "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n",
                      g.code, g.width ? g.x : 0, g.width ? g.y : 0, g.width, g.height, g.left - outlinePx,
                      g.width ? ascender - g.top : 0, g.advance);
        fnt += line;
    }
    // Collected first because the count has to stand before the entries in the file.
    std::vector<std::string> kernings;
    if (FT_HAS_KERNING(ftFace)) {
        // Tries every ordered pair, since A before V and V before A are separate entries. The work
        // grows with the square of the glyph count: 95 glyphs make 9025 pairs.
        for (const Glyph& a : glyphs)
            for (const Glyph& b : glyphs) {
                FT_Vector k{};
                if (FT_Get_Kerning(ftFace, FT_Get_Char_Index(ftFace, a.code), FT_Get_Char_Index(ftFace, b.code),
                                   FT_KERNING_DEFAULT, &k) == 0) {
                    // Rounds to whole pixels as above, also for negative values: -40 gives -1 and
                    // -20 gives 0. Pairs that round to zero are left out, as they would move
                    // nothing.
                    int amount = int((k.x + 32) >> 6);
                    if (amount != 0) {
                        std::snprintf(line, sizeof line, "kerning first=%u second=%u amount=%d\n", a.code, b.code,
                                      amount);
                        kernings.push_back(line);
                    }
                }
            }
    }
    std::snprintf(line, sizeof line, "kernings count=%zu\n", kernings.size());
    fnt += line;
    for (const auto& k : kernings) fnt += k;
    // Written last, so a new .fnt appears only once its page image is in place.
    if (!writeText(outPath + ".fnt", fnt)) {
        std::fprintf(stderr, "fontgen: cannot write %s.fnt\n", outPath.c_str());
        return 1;
    }
    return toolcli::DONE;
}

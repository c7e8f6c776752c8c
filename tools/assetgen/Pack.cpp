/*
 * Encodes canvases as PNG, JPEG or a two-PNG container, stores them under the pack's root, packs
 * frames into sprite sheets and draws text onto canvases. Every output ends in Pack::write, which
 * does the disk work and keeps the tallies that ok and fileCount read under the same lock.
 * Failures travel as empty byte vectors: an encoder or container step that yields nothing makes
 * write record an error, so callers check ok at the end. Text drawing is separate, with one shared
 * FreeType face behind its own lock.
 */
#include "Pack.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "../texpack/TexPack.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace assetgen {

namespace {
// The stb writers may call this several times per image, so it appends to the vector behind
// context and never replaces its contents.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

bool endsWith(const std::string& s, const char* suffix) {
    // The length test comes first because s.size() - n would wrap round for a string shorter than
    // the suffix.
    const size_t n = std::char_traits<char>::length(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}
}  // namespace

// Rows must be tightly packed, since the stride passed is w * channels. If stb fails before
// emitting anything, the result is empty and Pack::write counts it as an error.
std::vector<uint8_t> encodePng(const std::vector<uint8_t>& pixels, int w, int h, int channels) {
    std::vector<uint8_t> out;
    stbi_write_png_to_func(appendBytes, &out, w, h, channels, pixels.data(), w * channels);
    return out;
}

std::vector<uint8_t> encodeJpeg(const std::vector<uint8_t>& rgb, int w, int h, int quality) {
    std::vector<uint8_t> out;
    stbi_write_jpg_to_func(appendBytes, &out, w, h, 3, rgb.data(), quality);
    return out;
}

// Empty input is a failure here, not an empty file; that is how failed encodes and containers get
// reported. The lock covers only the tallies, so the file work of several threads can overlap.
void Pack::write(const std::string& rel, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path path = std::filesystem::path(_root) / rel;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Written aside and renamed, so a reader never sees half a file.
    const std::filesystem::path tmp = path.string() + ".tmp";
    bool good = !bytes.empty();
    if (good) {
        // The inner scope closes the stream, flushing its data, before the rename below moves the
        // file into place.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        good = bool(out);
    }
    // A successful rename clears ec, so a leftover error from creating the directories does not
    // count against a file that did arrive.
    if (good) std::filesystem::rename(tmp, path, ec);
    std::lock_guard<std::mutex> g(_lock);
    if (!good || ec) {
        _errors.push_back(rel);
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
    } else {
        ++_files;
    }
}

void Pack::writeText(const std::string& rel, const std::string& text) {
    write(rel, std::vector<uint8_t>(text.begin(), text.end()));
}

void Pack::picture(const std::string& rel, const Canvas& c) {
    // JPEG has no alpha channel, so a .jpg name drops the canvas's transparency; any other name
    // gets a four-channel PNG.
    if (endsWith(rel, ".jpg")) {
        write(rel, encodeJpeg(c.rgb8(), c.width(), c.height(), 90));
    } else {
        write(rel, encodePng(c.rgba8(), c.width(), c.height(), 4));
    }
}

void Pack::container(const std::string& rel, const Canvas& c) {
    const std::vector<uint8_t> rgba = c.rgba8();
    std::vector<uint8_t> rgb, alpha;
    texpack::splitRgba(rgba.data(), size_t(c.width()) * size_t(c.height()), rgb, alpha);
    std::vector<uint8_t> out;
    std::string error;
    if (!texpack::buildContainer(encodePng(alpha, c.width(), c.height(), 1), encodePng(rgb, c.width(), c.height(), 3),
                                 out, error)) {
        std::fprintf(stderr, "assetgen: %s: %s\n", rel.c_str(), error.c_str());
        // Clearing the output sends the failure through write, which then adds rel to the errors
        // and leaves any earlier file at that path alone.
        out.clear();
    }
    write(rel, out);
}

bool Pack::ok() const {
    std::lock_guard<std::mutex> g(_lock);
    return _errors.empty();
}

size_t Pack::fileCount() const {
    std::lock_guard<std::mutex> g(_lock);
    return _files;
}

// Writes the plist and its image side by side under one base name: "ui/a.plist" gives "ui/a.png",
// and the plist names it as "a.png". The image keeps the .png name even when it is a container.
void writeSheet(Pack& pack, const std::string& sheetRel, const std::vector<Frame>& frames, bool asContainer,
                int maxWidth) {
    // Shelf packing in the given order, 2 pixels apart so that filtering
    // never bleeds a neighbour in.
    constexpr int gap = 2;
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = gap, y = gap, shelf = 0, width = 0;
    for (const Frame& f : frames) {
        // With maxWidth 100 and three frames 40 wide, the first two land at x 2 and 44; the third
        // would need 86 + 40 + 2 = 128, so it starts a new shelf at x 2. The x > gap test lets a
        // frame wider than maxWidth stand alone on its shelf, and the sheet then grows beyond
        // maxWidth.
        if (x + f.picture.width() + gap > maxWidth && x > gap) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        places.push_back({x, y});
        x += f.picture.width() + gap;
        width = std::max(width, x);
        shelf = std::max(shelf, f.picture.height());
    }
    const int height = y + shelf + gap;
    Canvas sheet(width, height);
    for (size_t i = 0; i < frames.size(); ++i) sheet.blit(frames[i].picture, float(places[i].x), float(places[i].y));

    const std::string imageRel = sheetRel.substr(0, sheetRel.rfind('.')) + ".png";
    const std::string imageName = imageRel.substr(imageRel.rfind('/') + 1);
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        const std::string w = std::to_string(f.picture.width()), h = std::to_string(f.picture.height());
        xml += "    <key>" + f.name + "</key>\n    <dict>\n";
        xml += "      <key>frame</key><string>{{" + std::to_string(places[i].x) + "," + std::to_string(places[i].y) +
               "},{" + w + "," + h + "}}</string>\n";
        // Frames are packed untrimmed and unturned, so the offset is zero and sourceSize equals
        // the frame's own size.
        xml += "      <key>offset</key><string>{0,0}</string>\n      <key>rotated</key><false/>\n";
        xml += "      <key>sourceSize</key><string>{" + w + "," + h + "}</string>\n    </dict>\n";
    }
    xml += "  </dict>\n  <key>metadata</key>\n  <dict>\n    <key>format</key><integer>2</integer>\n";
    xml += "    <key>size</key><string>{" + std::to_string(width) + "," + std::to_string(height) + "}</string>\n";
    xml += "    <key>textureFileName</key><string>" + imageName + "</string>\n  </dict>\n</dict>\n</plist>\n";
    pack.writeText(sheetRel, xml);
    if (asContainer)
        pack.container(imageRel, sheet);
    else
        pack.picture(imageRel, sheet);
}

// Returns a reference so the path can be replaced, but this must happen before the first
// TextDrawer::instance() call, as the constructor reads it just once.
std::string& fontPath() {
    static std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    return path;
}

TextDrawer::TextDrawer() {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&lib) == 0 && FT_New_Face(lib, fontPath().c_str(), 0, &face) == 0) {
        _library = lib;
        _face = face;
    } else {
        std::fprintf(stderr, "assetgen: no font %s; pictures go without words\n", fontPath().c_str());
    }
}

TextDrawer& TextDrawer::instance() {
    static TextDrawer drawer;
    return drawer;
}

bool TextDrawer::draw(Canvas& c, const std::string& text, float cx, float cy, float pixelHeight, const Colour& fill,
                      const Colour& outline, float outlineWidth, float maxWidth) {
    // All callers share one face, whose size and glyph slot are changed by every draw, so the
    // whole layout stays under the lock.
    std::lock_guard<std::mutex> g(_lock);
    if (!_face || text.empty()) return false;
    FT_Face face = static_cast<FT_Face>(_face);
    // Lays the line out into a coverage buffer, shrinking it until it fits.
    for (int attempt = 0; attempt < 8; ++attempt) {
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::max(4.f, pixelHeight)));
        struct Glyph {
            std::vector<uint8_t> cov;
            int w, h, left, top, pen;
        };
        std::vector<Glyph> glyphs;
        int pen = 0, top = 0, bottom = 0;
        // Each byte is looked up as a character code of its own; multi-byte UTF-8 sequences are
        // not joined. Characters that fail to load are skipped without advancing the pen.
        for (unsigned char ch : text) {
            if (FT_Load_Char(face, ch, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot s = face->glyph;
            Glyph gl{{}, int(s->bitmap.width), int(s->bitmap.rows), s->bitmap_left, s->bitmap_top, pen};
            // The coverage is copied out because the next FT_Load_Char overwrites the slot's
            // bitmap.
            gl.cov.resize(size_t(gl.w) * size_t(gl.h));
            for (int yy = 0; yy < gl.h; ++yy)
                for (int xx = 0; xx < gl.w; ++xx)
                    gl.cov[size_t(yy) * size_t(gl.w) + size_t(xx)] = s->bitmap.buffer[yy * s->bitmap.pitch + xx];
            top = std::max(top, gl.top);
            bottom = std::max(bottom, gl.h - gl.top);
            // FreeType advances are in 1/64 pixel, so the shift leaves whole pixels.
            pen += int(s->advance.x >> 6);
            glyphs.push_back(std::move(gl));
        }
        const float inkWidth = float(pen) + 2 * outlineWidth;
        if (inkWidth > maxWidth && pixelHeight > 6) {
            // At height 24, ink 200 wide and a limit of 150, the factor is 0.75 * 0.98 = 0.735,
            // giving 17.64, which the size call truncates to 17. One pass at most halves the
            // height, and at 6 or below the text is drawn even if too wide.
            pixelHeight *= std::max(0.5f, maxWidth / inkWidth * 0.98f);
            continue;
        }
        const int pad = int(std::ceil(outlineWidth)) + 1;
        // The height comes from the tallest rise and deepest drop around the baseline, so words
        // are centred by their ink, not by the font's line height. The padding leaves room for the
        // outline to spread.
        const int bw = pen + 2 * pad, bh = top + bottom + 2 * pad;
        std::vector<float> cov(size_t(bw) * size_t(bh), 0.f);
        for (const Glyph& gl : glyphs)
            for (int yy = 0; yy < gl.h; ++yy)
                for (int xx = 0; xx < gl.w; ++xx) {
                    const int bx = pad + gl.pen + gl.left + xx, by = pad + top - gl.top + yy;
                    if (bx < 0 || by < 0 || bx >= bw || by >= bh) continue;
                    float& v = cov[size_t(by) * size_t(bw) + size_t(bx)];
                    // Taking the maximum keeps overlapping neighbours from adding up beyond full
                    // coverage.
                    v = std::max(v, float(gl.cov[size_t(yy) * size_t(gl.w) + size_t(xx)]) / 255.f);
                }
        const float ox = std::round(cx - float(bw) / 2), oy = std::round(cy - float(bh) / 2);
        if (outlineWidth > 0) {
            // The outline: the glyphs' coverage spread over a disc.
            const int r = int(std::ceil(outlineWidth));
            for (int y = 0; y < bh; ++y)
                for (int x = 0; x < bw; ++x) {
                    float m = 0;
                    for (int dy = -r; dy <= r; ++dy)
                        for (int dx = -r; dx <= r; ++dx) {
                            const int sx = x + dx, sy = y + dy;
                            if (sx < 0 || sy < 0 || sx >= bw || sy >= bh) continue;
                            const float d = std::sqrt(float(dx * dx + dy * dy));
                            // Full weight inside the disc with a soft one-pixel edge: for width 2,
                            // a pixel 1 away weighs 1, one 2 away weighs 0.5 and one 2.24 away
                            // about 0.26.
                            const float w = std::min(1.f, std::max(0.f, outlineWidth + 0.5f - d));
                            m = std::max(m, cov[size_t(sy) * size_t(bw) + size_t(sx)] * w);
                        }
                    c.blend(int(ox) + x, int(oy) + y, outline, m);
                }
        }
        // The fill goes on after the outline, which also covers the area under the letters.
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x) {
                // A slight vertical gradient keeps the words lively.
                const float t = float(y) / float(std::max(1, bh - 1));
                c.blend(int(ox) + x, int(oy) + y, fill.scaled(1.15f - 0.3f * t), cov[size_t(y) * size_t(bw) + size_t(x)]);
            }
        return true;
    }
    // Reached when eight passes all asked for a smaller size; nothing has been drawn by then.
    return false;
}

}  // namespace assetgen

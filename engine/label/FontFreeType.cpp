/*
 * Opens font files through FreeType and answers their metrics in whole pixels. create() resolves
 * the name to a full path, looks for a shared font under path and size, and otherwise has init()
 * load the bytes and set up a face. Glyph metrics and kerning are then asked of that face on
 * demand and remembered in the font, including answers for missing glyphs. Names found are
 * remembered apart from the fonts, behind a lock.
 */
#include "engine/label/FontFreeType.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <bit>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace eng {

namespace {
// Whole pixels from 26.6 fixed point.
float px(FT_Pos v) { return float((v + 32) >> 6); }

// Started once, on first use; a failed start is remembered too and not tried again.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            log("FontFreeType: FreeType did not start");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

RefMap<std::string, FontFreeType*>& cache() {
    static RefMap<std::string, FontFreeType*> fonts;
    return fonts;
}

// Font names found, by name, for one generation of FileUtils' lookups.
struct FoundFonts {
    std::mutex lock;
    uint64_t generation = 0;
    std::unordered_map<std::string, std::string> paths;
};
FoundFonts& foundFonts() {
    static FoundFonts found;
    return found;
}
}  // namespace

// The lock is not held during the file lookup. The generation is read before it, so a path found
// under older lookups is not stored once another call has moved the table on.
std::string FontFreeType::resolveFontFile(const std::string& fontFile) {
    FileUtils* files = FileUtils::getInstance();
    FoundFonts& found = foundFonts();
    const uint64_t generation = files->getLookupGeneration();
    {
        std::lock_guard<std::mutex> guard(found.lock);
        if (found.generation != generation) {
            found.paths.clear();
            found.generation = generation;
        }
        auto it = found.paths.find(fontFile);
        if (it != found.paths.end()) return it->second;
    }
    std::string full = files->fullPathForFilename(fontFile);
    if (!full.empty()) {
        std::lock_guard<std::mutex> guard(found.lock);
        if (found.generation == generation) found.paths.emplace(fontFile, full);
    }
    return full;
}

FontFreeType* FontFreeType::create(const std::string& fontFile, float fontSize) {
    // Written as a negation so that NaN is refused as well.
    if (!(fontSize > 0) || fontSize > 1024) {
        log("FontFreeType: bad font size %g for %s", double(fontSize), fontFile.c_str());
        return nullptr;
    }
    const std::string full = resolveFontFile(fontFile);
    if (full.empty()) {
        log("FontFreeType: font file not found: %s", fontFile.c_str());
        return nullptr;
    }
    // The size's bits: the same key for the same size, without formatting a float.
    const std::string key = full + "#" + std::to_string(std::bit_cast<uint32_t>(fontSize));
    // Sizes that differ by a fraction have their own entries, though init() rounds the face's
    // size: 24.2 and 24.4 both set 24 pixels.
    if (FontFreeType* cached = cache().at(key)) return cached;
    auto* font = new FontFreeType();
    if (!font->init(full, fontSize)) {
        delete font;
        return nullptr;
    }
    cache().insert(key, font);
    font->release();
    return font;
}

void FontFreeType::purgeCache() { cache() = RefMap<std::string, FontFreeType*>(); }

// FreeType does not copy the buffer, so _data must stay unchanged while the face lives. _face is
// set only after every step succeeded; until then a failure must free the face here.
bool FontFreeType::init(const std::string& fullPath, float fontSize) {
    FT_Library lib = library();
    if (!lib) return false;
    _data = FileUtils::getInstance()->getDataFromFile(fullPath);
    if (_data.empty()) {
        log("FontFreeType: cannot read %s", fullPath.c_str());
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(lib, _data.data(), FT_Long(_data.size()), 0, &face) != 0) {
        log("FontFreeType: %s is not a font", fullPath.c_str());
        return false;
    }
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::lround(fontSize))) != 0) {
        log("FontFreeType: %s has no Unicode map or cannot be sized", fullPath.c_str());
        FT_Done_Face(face);
        return false;
    }
    _face = face;
    _fontFile = fullPath;
    _fontSize = fontSize;
    _ascender = px(face->size->metrics.ascender);
    _descender = px(face->size->metrics.descender);
    _lineHeight = px(face->size->metrics.height);
    return true;
}

// Runs before the members are destroyed, so the face is closed while its buffer still exists.
FontFreeType::~FontFreeType() {
    if (_face) FT_Done_Face(static_cast<FT_Face>(_face));
}

// Index 0 is the font's missing-glyph box, which is measured and remembered with `found` false. If
// loading fails, the metrics stay zero and are remembered too. Loading also replaces the content
// of the face's glyph slot, which users of getFace() share.
bool FontFreeType::getGlyphMetrics(uint32_t codepoint, GlyphMetrics& out) const {
    auto it = _glyphs.find(codepoint);
    if (it != _glyphs.end()) {
        out = it->second.second;
        return it->second.first;
    }
    auto face = static_cast<FT_Face>(_face);
    FT_UInt index = FT_Get_Char_Index(face, codepoint);
    GlyphMetrics m;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
        const FT_Glyph_Metrics& g = face->glyph->metrics;
        m.advance = px(face->glyph->advance.x);
        m.bearingX = px(g.horiBearingX);
        m.bearingY = px(g.horiBearingY);
        m.width = px(g.width);
        m.height = px(g.height);
    }
    const bool found = index != 0;
    _glyphs.emplace(codepoint, std::make_pair(found, m));
    out = m;
    return found;
}

bool FontFreeType::hasGlyph(uint32_t codepoint) const {
    return FT_Get_Char_Index(static_cast<FT_Face>(_face), codepoint) != 0;
}

// A face without kerning data answers before the table is touched. A failed query is stored as 0,
// so it is not repeated.
float FontFreeType::getKerning(uint32_t left, uint32_t right) const {
    auto face = static_cast<FT_Face>(_face);
    if (!FT_HAS_KERNING(face)) return 0;
    const uint64_t pair = uint64_t(left) << 32 | right;
    auto it = _kerning.find(pair);
    if (it != _kerning.end()) return it->second;
    FT_Vector k{};
    float kerning = 0;
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT,
                       &k) == 0) {
        kerning = px(k.x);
    }
    _kerning.emplace(pair, kerning);
    return kerning;
}

}  // namespace eng

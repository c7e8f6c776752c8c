#pragma once
// A TrueType or OpenType font at one pixel size, through FreeType: line
// metrics, glyph metrics and kerning, all without GL. Faces are shared per
// (file, size). Rasterising is the renderer's business; it reaches the face
// through getFace().
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefContainers.h"

namespace eng {

struct GlyphMetrics {
    float advance = 0;   // pen movement
    float bearingX = 0;  // left edge of the glyph box from the pen
    float bearingY = 0;  // top of the glyph box above the baseline
    float width = 0;
    float height = 0;
};

class FontFreeType : public Ref {
public:
    // The shared font of `fontFile` (asset name or full path) at `fontSize`
    // pixels; nullptr (with a log line) when the file is missing or is no
    // font FreeType can read.
    static FontFreeType* create(const std::string& fontFile, float fontSize);
    // The full path of a font file (asset name or full path); "" when it is
    // missing. Fonts ship with the game and do not change while it runs, so
    // a name found is remembered until FileUtils' lookups change (see
    // FileUtils::getLookupGeneration); a missing one is looked for again
    // each time.
    static std::string resolveFontFile(const std::string& fontFile);
    // Drops every shared font (tests; fonts in use stay alive).
    static void purgeCache();
    ~FontFreeType() override;

    const std::string& getFontFile() const { return _fontFile; }
    float getFontSize() const { return _fontSize; }
    float getLineHeight() const { return _lineHeight; }
    float getAscender() const { return _ascender; }
    float getDescender() const { return _descender; }  // negative: below the baseline

    // False when the font has no glyph for the code point (the missing-glyph
    // box is answered in `out` all the same).
    bool getGlyphMetrics(uint32_t codepoint, GlyphMetrics& out) const;
    bool hasGlyph(uint32_t codepoint) const;
    float getKerning(uint32_t left, uint32_t right) const;
    // The FreeType face (an FT_Face), sized to this font's size.
    void* getFace() const { return _face; }

private:
    FontFreeType() = default;
    bool init(const std::string& fullPath, float fontSize);

    std::string _fontFile;
    float _fontSize = 0;
    float _lineHeight = 0;
    float _ascender = 0;
    float _descender = 0;
    std::vector<uint8_t> _data;  // FreeType reads the face from this buffer
    void* _face = nullptr;
    mutable std::map<uint32_t, std::pair<bool, GlyphMetrics>> _glyphs;
    // Kerning by pair (left << 32 | right): each pair asks FreeType once.
    mutable std::unordered_map<uint64_t, float> _kerning;
};

}  // namespace eng

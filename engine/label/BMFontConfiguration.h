#pragma once
// Bitmap fonts in the public BMFont text format: "info", "common", "page",
// "chars", "char" and "kerning" lines of key=value pairs (see
// docs/formats.md). Configurations are shared per file.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

struct BMFontChar {
    uint32_t id = 0;
    Rect rect;  // in the page picture, pixels, origin top-left
    float xOffset = 0;  // glyph box from the pen
    float yOffset = 0;  // glyph box's top below the line's top
    float xAdvance = 0;
    int page = 0;
};

class BMFontConfiguration : public Ref {
public:
    static constexpr int MAX_PAGES = 16;
    static constexpr size_t MAX_CHARS = 65536;

    // The shared configuration of `fntFile`; nullptr (with a log line) when
    // it is missing or malformed.
    static BMFontConfiguration* create(const std::string& fntFile);
    static void purgeCache();

    // Parses text; page files are taken relative to `directory`. False with
    // `error` set on malformed input.
    bool initWithContent(const std::string& text, const std::string& directory, std::string& error);

    const std::string& getFace() const { return _face; }
    float getFontSize() const { return _fontSize; }
    float getLineHeight() const { return _lineHeight; }
    float getBase() const { return _base; }
    int getScaleW() const { return _scaleW; }
    int getScaleH() const { return _scaleH; }
    // Page picture paths by page id.
    const std::vector<std::string>& getPages() const { return _pages; }
    const BMFontChar* getChar(uint32_t id) const;
    const std::map<uint32_t, BMFontChar>& getChars() const { return _chars; }
    float getKerning(uint32_t first, uint32_t second) const;

private:
    std::string _face;
    float _fontSize = 0;
    float _lineHeight = 0;
    float _base = 0;
    int _scaleW = 0;
    int _scaleH = 0;
    std::vector<std::string> _pages;
    std::map<uint32_t, BMFontChar> _chars;
    std::map<uint64_t, float> _kerning;
};

}  // namespace eng

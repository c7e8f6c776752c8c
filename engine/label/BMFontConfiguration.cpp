/*
 * Turns BMFont text into glyph and kerning tables and keeps one parsed configuration per full file
 * path. create() resolves the name, answers from the cache or hands the text to initWithContent(),
 * which goes line by line: splitLine() makes a tag and text values, number() checks an integer
 * against its range. The common line must come before page and char lines, since it sets the sizes
 * and page count they are checked against. The first bad line ends the parse, and only a fully
 * parsed configuration is cached.
 */
#include "engine/label/BMFontConfiguration.h"

#include <cerrno>
#include <cstdlib>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/RefContainers.h"

namespace eng {

namespace {
RefMap<std::string, BMFontConfiguration*>& cache() {
    static RefMap<std::string, BMFontConfiguration*> configs;
    return configs;
}

// One line: a tag and its key=value pairs; values may be quoted.
struct Line {
    std::string tag;
    std::map<std::string, std::string> values;
};

// Walks the line once with a single index: `char id=65 x=2` gives the tag "char" with id "65" and
// x "2". '\r' counts as a blank, so CRLF files parse the same. An empty line succeeds with an
// empty tag. A key must touch its '=', and when a key repeats the last value stands.
bool splitLine(const std::string& text, Line& out, std::string& error) {
    out = Line();
    size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    };
    skip();
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') out.tag += text[i++];
    for (;;) {
        skip();
        if (i >= text.size()) break;
        std::string key;
        while (i < text.size() && text[i] != '=' && text[i] != ' ' && text[i] != '\t' && text[i] != '\r')
            key += text[i++];
        if (i >= text.size() || text[i] != '=') {
            error = "'" + key + "' has no value";
            return false;
        }
        ++i;
        std::string value;
        // Quotes let a value hold blanks; there are no escapes, so the next quote ends it.
        if (i < text.size() && text[i] == '"') {
            ++i;
            while (i < text.size() && text[i] != '"') value += text[i++];
            if (i >= text.size()) {
                error = "unclosed quote after " + key;
                return false;
            }
            ++i;
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') value += text[i++];
        }
        out.values[key] = value;
    }
    return true;
}

// Reads an integer in lo..hi, both included. Only a required key may not be missing, but an
// optional one that is present must still be valid. `out` is untouched on failure.
bool number(const Line& line, const char* key, long lo, long hi, long& out, std::string& error, bool required = true,
            long fallback = 0) {
    auto it = line.values.find(key);
    if (it == line.values.end()) {
        if (required) {
            error = line.tag + " line has no " + key;
            return false;
        }
        out = fallback;
        return true;
    }
    // strtol sets errno on overflow and never clears it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(it->second.c_str(), &end, 10);
    // The end test refuses trailing text such as "12px"; an empty value needs its own test, since
    // strtol stops at once and `end` is then at the terminator too.
    if (it->second.empty() || *end != '\0' || errno == ERANGE || v < lo || v > hi) {
        error = line.tag + " " + key + "=" + it->second + " is not a number in " + std::to_string(lo) + ".." +
                std::to_string(hi);
        return false;
    }
    out = v;
    return true;
}

bool safePageName(const std::string& name) {
    // Page files lie beside the font; no absolute or parent paths.
    return !name.empty() && name[0] != '/' && name.find("..") == std::string::npos;
}
}  // namespace

BMFontConfiguration* BMFontConfiguration::create(const std::string& fntFile) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(fntFile);
    if (full.empty()) {
        log("BMFont: file not found: %s", fntFile.c_str());
        return nullptr;
    }
    if (BMFontConfiguration* cached = cache().at(full)) return cached;
    std::string text;
    if (!FileUtils::getInstance()->readFile(full, text)) {
        log("BMFont: cannot read %s", full.c_str());
        return nullptr;
    }
    auto* config = new BMFontConfiguration();
    std::string error;
    // The directory comes from the name as given, not from the full path: "fonts/a.fnt" gives
    // "fonts/", and a bare name gives none.
    size_t slash = fntFile.find_last_of('/');
    std::string dir = slash == std::string::npos ? std::string() : fntFile.substr(0, slash + 1);
    if (!config->initWithContent(text, dir, error)) {
        log("BMFont: %s: %s", full.c_str(), error.c_str());
        delete config;
        return nullptr;
    }
    cache().insert(full, config);
    config->release();
    return config;
}

void BMFontConfiguration::purgeCache() { cache() = RefMap<std::string, BMFontConfiguration*>(); }

// Fills the members as it reads, so after a failure they hold what came before the bad line;
// create() deletes such an object. Every line is split first, so a malformed pair fails the parse
// even under an unknown tag.
bool BMFontConfiguration::initWithContent(const std::string& text, const std::string& directory,
                                          std::string& error) {
    constexpr long kMaxSide = 16384;
    bool haveCommon = false;
    size_t start = 0;
    int lineNo = 0;
    // A last line without '\n' moves `start` past the size, which stops the loop. After a final
    // '\n' one more empty line is read, and its empty tag matches nothing.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string raw = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        Line line;
        if (!splitLine(raw, line, error)) {
            error = "line " + std::to_string(lineNo) + ": " + error;
            return false;
        }
        long v = 0;
        auto fail = [&] {
            error = "line " + std::to_string(lineNo) + ": " + error;
            return false;
        };
        if (line.tag == "info") {
            _face = line.values.count("face") ? line.values["face"] : "";
            if (!number(line, "size", -4096, 4096, v, error, false)) return fail();
            // A negative size counts by its magnitude: size=-32 gives 32.
            _fontSize = float(v < 0 ? -v : v);
        } else if (line.tag == "common") {
            // Chars and pages already read were checked against the first one.
            if (haveCommon) {
                error = "second common line";
                return fail();
            }
            long lh, base, w, h, pages;
            if (!number(line, "lineHeight", 1, kMaxSide, lh, error) || !number(line, "base", 0, kMaxSide, base, error) ||
                !number(line, "scaleW", 1, kMaxSide, w, error) || !number(line, "scaleH", 1, kMaxSide, h, error) ||
                !number(line, "pages", 1, MAX_PAGES, pages, error, false, 1)) {
                return fail();
            }
            _lineHeight = float(lh);
            _base = float(base);
            _scaleW = int(w);
            _scaleH = int(h);
            // One slot per page id; this count bounds the ids that page and char lines may use.
            _pages.assign(size_t(pages), std::string());
            haveCommon = true;
        } else if (line.tag == "page") {
            if (!haveCommon) {
                error = "page line before the common line";
                return fail();
            }
            if (!number(line, "id", 0, long(_pages.size()) - 1, v, error)) return fail();
            auto file = line.values.find("file");
            if (file == line.values.end() || !safePageName(file->second)) {
                error = "page has no usable file name";
                return fail();
            }
            _pages[size_t(v)] = directory + file->second;
        } else if (line.tag == "char") {
            if (!haveCommon) {
                error = "char line before the common line";
                return fail();
            }
            long id, x, y, w, h, xo, yo, xa, page;
            if (!number(line, "id", 0, 0x10FFFF, id, error) || !number(line, "x", 0, _scaleW, x, error) ||
                !number(line, "y", 0, _scaleH, y, error) || !number(line, "width", 0, _scaleW, w, error) ||
                !number(line, "height", 0, _scaleH, h, error) ||
                !number(line, "xoffset", -kMaxSide, kMaxSide, xo, error) ||
                !number(line, "yoffset", -kMaxSide, kMaxSide, yo, error) ||
                !number(line, "xadvance", -kMaxSide, kMaxSide, xa, error) ||
                !number(line, "page", 0, long(_pages.size()) - 1, page, error, false, 0)) {
                return fail();
            }
            // Each value may reach the full side alone, so the sums need a test: with scaleW=256,
            // x=250 and width=10 pass singly, but 260 lies outside.
            if (x + w > _scaleW || y + h > _scaleH) {
                error = "char " + std::to_string(id) + " lies outside its page";
                return fail();
            }
            // Tested before the insert, so the map cannot outgrow the limit. Below it, a repeated
            // id replaces the earlier char.
            if (_chars.size() >= MAX_CHARS) {
                error = "too many chars";
                return fail();
            }
            BMFontChar c;
            c.id = uint32_t(id);
            c.rect = Rect(float(x), float(y), float(w), float(h));
            c.xOffset = float(xo);
            c.yOffset = float(yo);
            c.xAdvance = float(xa);
            c.page = int(page);
            _chars[c.id] = c;
        } else if (line.tag == "kerning") {
            long first, second, amount;
            if (!number(line, "first", 0, 0x10FFFF, first, error) || !number(line, "second", 0, 0x10FFFF, second, error) ||
                !number(line, "amount", -kMaxSide, kMaxSide, amount, error)) {
                return fail();
            }
            if (_kerning.size() >= MAX_CHARS * 4) {
                error = "too many kerning pairs";
                return fail();
            }
            // Packs the ordered pair into one key, the first code point in the upper half, so
            // 65,86 and 86,65 are separate entries. getKerning() must build the key the same way.
            _kerning[(uint64_t(first) << 32) | uint64_t(second)] = float(amount);
        }
        // "chars", "kernings" (counts) and unknown tags carry nothing we need.
    }
    if (!haveCommon) {
        error = "no common line";
        return false;
    }
    // Finds ids that no page line filled: pages=2 with only id=0 fails at page 1.
    for (size_t i = 0; i < _pages.size(); ++i) {
        if (_pages[i].empty()) {
            error = "page " + std::to_string(i) + " has no file";
            return false;
        }
    }
    return true;
}

// The pointer leads into this configuration's map, so it must not outlive the configuration.
const BMFontChar* BMFontConfiguration::getChar(uint32_t id) const {
    auto it = _chars.find(id);
    return it == _chars.end() ? nullptr : &it->second;
}

float BMFontConfiguration::getKerning(uint32_t first, uint32_t second) const {
    auto it = _kerning.find((uint64_t(first) << 32) | uint64_t(second));
    return it == _kerning.end() ? 0.f : it->second;
}

}  // namespace eng

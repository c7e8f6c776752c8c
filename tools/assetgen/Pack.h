#pragma once
// Where the generated files go, and the encoders every part of the generator
// shares: PNG and JPEG pictures, the two-image container, sprite sheets in
// our property-list format and bitmap text drawn with FreeType.
#include <mutex>
#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

class Pack {
public:
    explicit Pack(std::string root) : _root(std::move(root)) {}
    const std::string& root() const { return _root; }

    // Writes bytes under the root (folders made as needed). Thread-safe;
    // a failure is remembered and reported by `ok()`.
    void write(const std::string& rel, const std::vector<uint8_t>& bytes);
    void writeText(const std::string& rel, const std::string& text);
    // A picture by its extension: ".jpg" opaque JPEG, otherwise RGBA PNG.
    void picture(const std::string& rel, const Canvas& c);
    // A picture as a two-image container (alpha PNG + premultiplied colour PNG).
    void container(const std::string& rel, const Canvas& c);

    bool ok() const;
    size_t fileCount() const;

private:
    std::string _root;
    mutable std::mutex _lock;
    std::vector<std::string> _errors;
    size_t _files = 0;
};

std::vector<uint8_t> encodePng(const std::vector<uint8_t>& pixels, int w, int h, int channels);
std::vector<uint8_t> encodeJpeg(const std::vector<uint8_t>& rgb, int w, int h, int quality);

// One frame of a sheet: a name and its picture.
struct Frame {
    std::string name;
    Canvas picture;
};

// Packs frames in rows into one picture (at most `maxWidth` wide) and writes
// the property list `sheetRel` naming `imageRel` (relative to the sheet's
// folder); the picture goes to `imageRel` beside it, as a container when asked.
void writeSheet(Pack& pack, const std::string& sheetRel, const std::vector<Frame>& frames, bool asContainer,
                int maxWidth = 2048);

// Text drawn with a font from the system's font packages; the box is the
// text's ink, centred on (cx, cy) and scaled down to fit `maxWidth`.
class TextDrawer {
public:
    static TextDrawer& instance();
    // False when no font could be opened (the text is then left out).
    bool draw(Canvas& c, const std::string& text, float cx, float cy, float pixelHeight, const Colour& fill,
              const Colour& outline, float outlineWidth, float maxWidth = 1e9f);

private:
    TextDrawer();
    std::mutex _lock;
    void* _library = nullptr;
    void* _face = nullptr;
};

// The font the pictures' words are drawn with.
std::string& fontPath();

}  // namespace assetgen

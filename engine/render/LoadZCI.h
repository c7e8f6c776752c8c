#pragma once
// The two-image texture container: a picture with transparency stored as an
// alpha image followed by an opaque colour image, packed on load into one
// RGBA8888 texture. Layout (offsets from the start of the file, integers
// unsigned 32-bit little-endian):
//   [0, L + 76)          alpha image, a complete PNG or JPEG file
//   37..40               marker "zcim" (inside the alpha image)
//   77..80               M: length of the colour image
//   81..84               L: length of the alpha image minus 76
//   [L + 76, L + 76 + M) colour image, a complete PNG or JPEG file
// The file must be longer than 108 bytes. Every length read from the file is
// checked against the file's own size before anything is read through it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Image;
class Texture2D;

enum class ZCIResult {
    NotContainer,  // no marker, or too short: load the file as one picture
    Loaded,
    Damaged,       // marker present but the lengths do not fit the file
    Undecodable,   // one of the two images does not decode
    PackFailed,    // sizes differ, too large for the device, or too few colour channels
};

class LoadZCI {
public:
    static constexpr size_t MIN_SIZE = 108;  // a container is strictly longer
    static constexpr size_t MARKER_OFFSET = 37;
    static constexpr size_t COLOUR_LENGTH_OFFSET = 77;
    static constexpr size_t ALPHA_LENGTH_OFFSET = 81;
    static constexpr size_t ALPHA_LENGTH_BIAS = 76;
    static constexpr uint8_t MARKER[4] = {0x7A, 0x63, 0x69, 0x6D};  // "zcim"

    // Where the two images lie inside a container.
    struct Layout {
        size_t alphaOffset = 0, alphaLength = 0;
        size_t colourOffset = 0, colourLength = 0;
    };

    static bool isZCI(const uint8_t* bytes, size_t length);
    // Reads and checks the two lengths; false when either image would reach
    // past the end of the data (or the file is no container).
    static bool readLayout(const uint8_t* bytes, size_t length, Layout& out);
    // Decodes both images of a container.
    static ZCIResult decode(const std::string& path, const uint8_t* bytes, size_t length, Image& colour,
                            Image& alpha);

    // What decode and packing would answer, read from the two images'
    // headers alone (no pixel is decoded), with their log lines: Loaded when
    // the container would pack into a width x height texture.
    static ZCIResult probe(const std::string& path, const uint8_t* bytes, size_t length, int& width, int& height);

    // A new texture (one reference, owned by the caller) built from the
    // container, or nullptr; `result` says why not. Every refusal is logged
    // with the path.
    static Texture2D* loadZCI(const std::string& path, const uint8_t* bytes, size_t length,
                              ZCIResult* result = nullptr);

    // RGBA8888 pixels, width x height of the colour image: red, green, blue
    // from the first three bytes of each colour pixel, alpha from the first
    // byte of each alpha pixel. Empty when the images cannot be packed.
    static std::vector<uint8_t> makePackedData(const Image* colour, const Image* alpha);

private:
    // Whether images of these shapes pack (logged when not).
    static bool canPack(int colourWidth, int colourHeight, int colourChannels, int alphaWidth, int alphaHeight);
};

}  // namespace eng

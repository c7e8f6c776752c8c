#pragma once
// Decoded pictures (PNG and JPEG) in main memory, as the file holds them:
// one to four 8-bit channels per pixel, rows top to bottom. Nothing here
// needs a GL context; textures are made from these.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class ImageFormat { Unknown, Png, Jpeg };

class Image {
public:
    // Largest side and pixel count a decode accepts, checked on the header
    // before any pixel memory is taken, so that a small hostile file cannot
    // make us allocate hundreds of megabytes. The game's largest pictures
    // are 2048 x 2048 sheets; a side may reach the default maximum texture
    // size as long as the picture holds no more pixels than such a sheet.
    static constexpr int MAX_SIDE = 4096;
    static constexpr int64_t MAX_PIXELS = int64_t(2048) * 2048;

    struct Info {
        ImageFormat format = ImageFormat::Unknown;
        int width = 0;
        int height = 0;
        int channels = 0;  // as stored in the file: 1 grey, 2 grey+alpha, 3 RGB, 4 RGBA
    };

    // Reads only the header. False (and `out` left empty) for anything that
    // is not a PNG or JPEG we could decode.
    static bool probe(const uint8_t* data, size_t length, Info& out);
    static bool probeFile(const std::string& path, Info& out);
    static ImageFormat detectFormat(const uint8_t* data, size_t length);
    // The header check a decode makes first: probe, then the size limits.
    // False with the decode's log line for a picture that would not decode
    // on its header; pixel data is not looked at.
    static bool readHeader(const uint8_t* data, size_t length, Info& out);
    // Full decodes made since the process started (tests that check what
    // was decoded).
    static uint64_t getDecodeCount();

    // Decodes with the file's own channel count. False with a log line on
    // failure; the image is then empty.
    bool initWithImageData(const uint8_t* data, size_t length);
    // `path` is an asset name or a full path.
    bool initWithImageFile(const std::string& path);
    // Takes raw pixels (width * height * channels bytes).
    bool initWithRawData(std::vector<uint8_t> pixels, int width, int height, int channels);

    bool empty() const { return _data.empty(); }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    int getChannels() const { return _channels; }
    ImageFormat getFormat() const { return _format; }
    bool hasAlpha() const { return _channels == 2 || _channels == 4; }
    const uint8_t* getData() const { return _data.data(); }
    size_t getDataLen() const { return _data.size(); }
    std::vector<uint8_t>& pixels() { return _data; }
    const std::string& getFilePath() const { return _filePath; }

private:
    std::vector<uint8_t> _data;
    int _width = 0;
    int _height = 0;
    int _channels = 0;
    ImageFormat _format = ImageFormat::Unknown;
    std::string _filePath;
};

}  // namespace eng

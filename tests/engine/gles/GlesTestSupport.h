#pragma once
// Drawing tests on Mesa's software renderer through surfaceless EGL: no X
// server, no GPU. Each case gets a headless app (manual clock, reset
// director) whose frames go to an off-screen surface of the frame size.
//
// Goldens: small PNGs under tests/engine/gles/golden/, compared within ±1 per
// channel. Run with VIGILOR_UPDATE_GOLDENS=1 to write them anew; on a
// mismatch the picture drawn is left in <build>/golden-actual/ for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/gles/EglContext.h"
#include "engine/gles/OffscreenSurface.h"
#include "engine/gles/Screenshot.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/testkit/HeadlessApp.h"

namespace eng::gles::test {

inline bool updatingGoldens() {
    const char* v = std::getenv("VIGILOR_UPDATE_GOLDENS");
    return v && *v && std::string(v) != "0";
}

inline std::string goldenPath(const std::string& name) {
    return std::string(VIGILOR_SOURCE_DIR) + "/tests/engine/gles/golden/" + name + ".png";
}

struct PixelDiff {
    int maxDelta = 0;
    size_t pixelsOff = 0;  // pixels with a channel more than 1 away
    bool sizeMismatch = false;
};

inline PixelDiff comparePixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    PixelDiff d;
    if (a.size() != b.size()) {
        d.sizeMismatch = true;
        return d;
    }
    for (size_t i = 0; i < a.size(); i += 4) {
        bool off = false;
        for (size_t k = 0; k < 4; ++k) {
            const int delta = std::abs(int(a[i + k]) - int(b[i + k]));
            if (delta > d.maxDelta) d.maxDelta = delta;
            if (delta > 1) off = true;
        }
        if (off) ++d.pixelsOff;
    }
    return d;
}

// RGBA of a PNG file, rows from the top; empty when it cannot be read.
inline std::vector<uint8_t> loadRgba(const std::string& path, int& width, int& height) {
    Image image;
    if (!image.initWithImageFile(path) || image.getChannels() != 4) return {};
    width = image.getWidth();
    height = image.getHeight();
    return std::vector<uint8_t>(image.getData(), image.getData() + image.getDataLen());
}

// Compares w × h RGBA pixels (rows from the top) with the named golden, or
// writes it; a mismatch leaves the pixels drawn in <build>/golden-actual/.
inline void expectGoldenPixels(const std::vector<uint8_t>& actual, int width, int height, const std::string& name) {
    const std::string path = goldenPath(name);
    if (updatingGoldens()) {
        ASSERT_TRUE(writePng(path, actual, width, height));
        return;
    }
    int w = 0, h = 0;
    const std::vector<uint8_t> golden = loadRgba(path, w, h);
    ASSERT_FALSE(golden.empty()) << "no golden " << path << " (run with VIGILOR_UPDATE_GOLDENS=1)";
    const PixelDiff diff = comparePixels(actual, golden);
    if (diff.sizeMismatch || diff.pixelsOff > 0) {
        const std::string out = std::string(VIGILOR_BINARY_DIR) + "/golden-actual/" + name + ".png";
        FileUtils::getInstance()->createDirectory(std::string(VIGILOR_BINARY_DIR) + "/golden-actual");
        writePng(out, actual, width, height);
        ADD_FAILURE() << name << ": " << (diff.sizeMismatch ? "size differs" : "pixels differ") << ", "
                      << diff.pixelsOff << " pixel(s) off, largest channel difference " << diff.maxDelta
                      << "; drawn picture in " << out;
    }
}

// Compares the surface's last frame with the named golden (or writes it).
inline void expectGoldenFrame(OffscreenSurface& surface, const std::string& name) {
    expectGoldenPixels(surface.readPixels(), surface.width(), surface.height(), name);
}

// The part of the last frame from (x, y) (from the top left) of w × h.
inline void expectGoldenPart(OffscreenSurface& surface, int x, int y, int w, int h, const std::string& name) {
    const std::vector<uint8_t> whole = surface.readPixels();
    std::vector<uint8_t> part(size_t(w) * size_t(h) * 4);
    for (int row = 0; row < h; ++row)
        std::copy_n(whole.begin() + long((size_t(y + row) * size_t(surface.width()) + size_t(x)) * 4), size_t(w) * 4,
                    part.begin() + long(size_t(row) * size_t(w) * 4));
    expectGoldenPixels(part, w, h, name);
}

class GlesTest : public ::testing::Test {
protected:
    static constexpr int SIZE = 64;

    void SetUp() override { open(SIZE, SIZE, SIZE, SIZE); }

    void open(int frameW, int frameH, float designW, float designH) {
        EglOffscreenContext::preferSoftwareRendering();
        _app.reset();
        _app = std::make_unique<testkit::HeadlessApp>(Size(float(frameW), float(frameH)), Size(designW, designH));
        ASSERT_TRUE(_surface.create(frameW, frameH)) << "no surfaceless EGL context";
        Director::getInstance()->setRenderer(&_surface.renderer());
    }

    void TearDown() override {
        Director::getInstance()->setRenderer(nullptr);
        _app.reset();
        _surface.destroy();
    }

    testkit::HeadlessApp& app() { return *_app; }
    OffscreenSurface& surface() { return _surface; }
    GLRenderer& renderer() { return _surface.renderer(); }

    // Compares the last frame with the named golden (or writes it).
    void expectGolden(const std::string& name) { expectGoldenFrame(_surface, name); }

    // RGBA at (x, y), y from the top.
    std::vector<int> pixelAt(int x, int y) {
        const std::vector<uint8_t> p = _surface.readPixels();
        const size_t i = (size_t(y) * size_t(_surface.width()) + size_t(x)) * 4;
        return {p[i], p[i + 1], p[i + 2], p[i + 3]};
    }

private:
    OffscreenSurface _surface;
    std::unique_ptr<testkit::HeadlessApp> _app;
};

}  // namespace eng::gles::test

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace eng::gles::test {

// A picture made in code: `pixel(x, y)` answers RGBA (straight alpha) with
// y from the top. Cached in the texture cache under `key`.
template <class F>
Texture2D* makeTexture(const std::string& key, int width, int height, F pixel) {
    std::vector<uint8_t> data(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Color4B c = pixel(x, y);
            uint8_t* p = &data[(size_t(y) * size_t(width) + size_t(x)) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    Image image;
    if (!image.initWithRawData(std::move(data), width, height, 4)) return nullptr;
    TextureCache::getInstance()->removeTextureForKey(key);
    return TextureCache::getInstance()->addImage(image, key);
}

// Four 16 x 16 cells side by side (red, green, blue, yellow), each shaded
// from dark at the left to full at the right, with a white top row: any
// flip or turn shows.
inline Texture2D* makeSheet() {
    return makeTexture("test-sheet", 64, 16, [](int x, int y) {
        if (y == 0) return Color4B(255, 255, 255, 255);
        const int cell = x / 16;
        const uint8_t v = uint8_t(80 + (x % 16) * 11);
        switch (cell) {
            case 0: return Color4B(v, 0, 0, 255);
            case 1: return Color4B(0, v, 0, 255);
            case 2: return Color4B(0, 0, v, 255);
            default: return Color4B(v, v, 0, 255);
        }
    });
}

}  // namespace eng::gles::test

#include "engine/gles/GlyphAtlas.h"

namespace eng::gles::test {

// Drawing with the game's fonts, which the font tool lays into the build
// tree; glyph atlases and textures are dropped after each case.
class GlesFontTest : public GlesTest {
protected:
    void SetUp() override {
        GlesTest::SetUp();
        FileUtils::getInstance()->setAssetRoot(std::string(VIGILOR_BINARY_DIR) + "/Resources");
        FileUtils::getInstance()->setSearchPaths({});
        ASSERT_TRUE(FileUtils::getInstance()->isFileExist("font/ARIALBD_1.TTF")) << "build the game_fonts target";
    }
    void TearDown() override {
        GlesTest::TearDown();
        GlyphAtlas::purgeAll();
        TextureCache::getInstance()->removeAllTextures();
    }
};

}  // namespace eng::gles::test

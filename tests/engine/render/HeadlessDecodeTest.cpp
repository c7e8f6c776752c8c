// Without a renderer that draws, the texture cache reads only the files'
// headers: sizes, formats and the premultiplied flag must be what a decoding
// load gives, and the pixels, decoded on first use, the same bytes.
#include <gtest/gtest.h>

#include <cstring>

#include "DecodeModes.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/testkit/TempDir.h"
#include "support/ImageFixtures.h"
#include "tools/texpack/TexPack.h"

using namespace eng;
using eng::testkit::encodeJpeg;
using eng::testkit::encodePng;
using eng::testkit::solidPixels;

namespace {

// Pixels that differ from one to the next, so that a wrong decode shows.
std::vector<uint8_t> rampPixels(int width, int height, int channels) {
    std::vector<uint8_t> out(size_t(width) * size_t(height) * size_t(channels));
    // The cast wraps at 256: 11, 48, 85 and so on up to 233, then 14. As 37 is odd, a value comes
    // back only after 256 bytes, so swapped channels or shifted rows do not go unnoticed.
    for (size_t i = 0; i < out.size(); ++i) out[i] = uint8_t(i * 37 + 11);
    return out;
}

// Takes the colour file first, while buildContainer wants the alpha file first; keep the swap in
// the call. A failed build is reported here, but the function still returns, so the caller's own
// checks fail as well.
std::vector<uint8_t> container(const std::vector<uint8_t>& colourFile, const std::vector<uint8_t>& alphaFile) {
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(texpack::buildContainer(alphaFile, colourFile, out, error)) << error;
    return out;
}

// A PNG whose header is sound but whose compressed data is not: the first
// deflate block claims the reserved block type.
std::vector<uint8_t> pngDamagedPastItsHeader() {
    std::vector<uint8_t> png = encodePng(rampPixels(8, 8, 4), 8, 8, 4);
    for (size_t i = 0; i + 4 < png.size(); ++i) {
        if (std::memcmp(png.data() + i, "IDAT", 4) == 0) {
            // Skips the four letters of the chunk type and the zlib header to reach the first
            // deflate byte. In 0xFF the two bits for the block type are both set, which is the
            // reserved value, so inflating fails while the size in the header stays readable.
            png[i + 4 + 2] = 0xFF;  // after the two bytes of the zlib header
            return png;
        }
    }
    ADD_FAILURE() << "no IDAT chunk";
    return png;
}

// A file's bytes together with what both ways of loading must report about it.
struct Picture {
    const char* name;
    std::vector<uint8_t> bytes;
    int width, height;
    PixelFormat format;
    bool premultiplied;
    // 2 for a container, whose colour and alpha pictures are decoded separately, and 1 for a plain
    // file.
    int decodes;  // full decodes its first use makes
};

std::vector<Picture> pictures() {
    // Covers one to four channels, PNG and JPEG, and containers with either kind of colour
    // picture. Only the entries with alpha expect premultiplied pixels. The JPEG container keeps a
    // .png name, so its kind has to be found from the bytes.
    return {
        {"rgba.png", encodePng(rampPixels(7, 5, 4), 7, 5, 4), 7, 5, PixelFormat::RGBA8888, true, 1},
        {"grey-alpha.png", encodePng(rampPixels(3, 4, 2), 3, 4, 2), 3, 4, PixelFormat::AI88, true, 1},
        {"rgb.png", encodePng(rampPixels(6, 2, 3), 6, 2, 3), 6, 2, PixelFormat::RGB888, false, 1},
        {"grey.png", encodePng(rampPixels(5, 9, 1), 5, 9, 1), 5, 9, PixelFormat::I8, false, 1},
        {"rgb.jpg", encodeJpeg(rampPixels(16, 8, 3), 16, 8, 3), 16, 8, PixelFormat::RGB888, false, 1},
        {"container.png", container(encodePng(rampPixels(4, 3, 4), 4, 3, 4), encodePng(rampPixels(4, 3, 3), 4, 3, 3)),
         4, 3, PixelFormat::RGBA8888, true, 2},
        {"jpeg-container.png",
         container(encodeJpeg(solidPixels(16, 16, 3, {90, 60, 30}), 16, 16, 3),
                   encodePng(rampPixels(16, 16, 1), 16, 16, 1)),
         16, 16, PixelFormat::RGBA8888, true, 2},
    };
}

// Points the asset root at a temporary folder and starts from an empty cache. Both belong to
// singletons that outlive a test, so TearDown has to put them back.
class HeadlessDecode : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setAssetRoot(dir.path());
        TextureCache::getInstance()->removeAllTextures();
    }
    void TearDown() override {
        // The director holds a bare pointer to the fixture's renderer member, which must be gone
        // before the fixture is destroyed.
        Director::getInstance()->setRenderer(nullptr);
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance()->setAssetRoot("");
    }
    // Writes the bytes under the asset root and loads them with or without a drawing renderer. The
    // renderer is attached for the addImage call only, so whatever the test does with the texture
    // afterwards happens without one. Answers null when the cache refuses the file.
    Texture2D* load(const std::string& name, const std::vector<uint8_t>& bytes, bool drawing) {
        EXPECT_TRUE(testkit::writeBytes(dir.file(name), bytes));
        Director::getInstance()->setRenderer(drawing ? &renderer : nullptr);
        Texture2D* texture = TextureCache::getInstance()->addImage(name);
        Director::getInstance()->setRenderer(nullptr);
        return texture;
    }
    eng::testkit::TempDir dir;
    decode_modes::DrawingRenderer renderer;
};

}  // namespace

TEST_F(HeadlessDecode, LoadingReadsSizesOnlyAndTheFirstUseDecodesTheSamePixels) {
    for (const Picture& p : pictures()) {
        SCOPED_TRACE(p.name);
        // Needs a file name of its own: the cache goes by path, so loading p.name twice would give
        // back this decoded texture instead of a header-only one.
        Texture2D* decoded = load(std::string("decoded-") + p.name, p.bytes, true);
        ASSERT_NE(decoded, nullptr);
        EXPECT_FALSE(decoded->isDecodePending());

        // The counter is shared by all images, so it is read after the decoding load and compared
        // by difference.
        const uint64_t decodesBefore = Image::getDecodeCount();
        Texture2D* headless = load(p.name, p.bytes, false);
        ASSERT_NE(headless, nullptr);
        EXPECT_EQ(Image::getDecodeCount(), decodesBefore) << "loading decoded pixels";
        EXPECT_TRUE(headless->isDecodePending());
        EXPECT_EQ(headless->getContentSize(), Size(float(p.width), float(p.height)));
        EXPECT_EQ(headless->getPixelsWide(), p.width);
        EXPECT_EQ(headless->getPixelsHigh(), p.height);
        EXPECT_EQ(headless->getPixelFormat(), p.format);
        EXPECT_EQ(headless->hasPremultipliedAlpha(), p.premultiplied);
        EXPECT_EQ(headless->getFilePath(), dir.file(p.name));
        // What the game reads of a texture: sprites and nine-slices take its size.
        Sprite* sprite = Sprite::create(p.name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), decoded->getContentSize());
        Scale9Sprite* slices = Scale9Sprite::create(p.name);
        ASSERT_NE(slices, nullptr);
        EXPECT_EQ(slices->getContentSize(), decoded->getContentSize());
        EXPECT_EQ(Image::getDecodeCount(), decodesBefore);
        EXPECT_TRUE(headless->isDecodePending());

        // A renderer's first upload asks for the pixels.
        const uint32_t version = headless->getContentVersion();
        // Asking whether there are pixels is itself a first use: it runs the pending decode, and
        // the count rises by p.decodes.
        EXPECT_TRUE(headless->hasPixels());
        EXPECT_FALSE(headless->isDecodePending());
        EXPECT_EQ(Image::getDecodeCount(), decodesBefore + uint64_t(p.decodes));
        EXPECT_EQ(headless->getPixels(), decoded->getPixels());
        // The version tells a renderer to upload again, so a late decode of unchanged content must
        // leave it alone.
        EXPECT_EQ(headless->getContentVersion(), version) << "the content did not change";
        EXPECT_EQ(Image::getDecodeCount(), decodesBefore + uint64_t(p.decodes)) << "decoded once only";
    }
}

// The same damage shows at different times: a decoding load gives no texture at all, while a
// header-only load gives one with the right size that turns out to have no pixels at its first
// use.
TEST_F(HeadlessDecode, PixelDataDamagedPastTheHeaderShowsWhenDecoded) {
    const std::vector<uint8_t> damaged = pngDamagedPastItsHeader();
    {
        // Scoped so that the messages of this load are not in the second capture, which must hold
        // nothing about decoding until hasPixels() is called.
        LogCapture capture;
        EXPECT_EQ(load("decoded.png", damaged, true), nullptr);
        EXPECT_TRUE(capture.contains("cannot decode"));
    }
    LogCapture capture;
    Texture2D* headless = load("headless.png", damaged, false);
    ASSERT_NE(headless, nullptr);
    EXPECT_EQ(headless->getContentSize(), Size(8, 8));
    EXPECT_FALSE(capture.contains("decode"));
    EXPECT_FALSE(headless->hasPixels());
    EXPECT_TRUE(headless->getPixels().empty());
    EXPECT_TRUE(capture.contains("headless.png does not decode"));
}

TEST_F(HeadlessDecode, HeadersThatDoNotLoadAreRefusedWithoutARendererToo) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* log;
    };
    std::vector<uint8_t> truncated = encodePng(rampPixels(4, 4, 4), 4, 4, 4);
    // Twenty bytes hold the signature (8), the chunk length and type (4 + 4) and the width (4),
    // but not the height, so the header cannot be read.
    truncated.resize(20);
    const Case cases[] = {
        {"garbage.png", std::vector<uint8_t>(300, 7), "not a PNG or JPEG"},
        {"truncated.png", truncated, "not a PNG or JPEG"},
        {"huge.png", encodePng(solidPixels(4097, 1, 1, {0}), 4097, 1, 1), "refused: larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        EXPECT_EQ(load(c.name, c.bytes, false), nullptr);
        EXPECT_TRUE(capture.contains(c.log));
        EXPECT_TRUE(capture.contains(c.name));
    }
    // A refused file must not leave an entry behind that a later load would take for a cached
    // texture.
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

TEST_F(HeadlessDecode, DroppedOrReloadedTexturesStayConsistent) {
    const std::vector<uint8_t> png = encodePng(rampPixels(3, 3, 4), 3, 3, 4);
    Texture2D* t = load("p.png", png, false);
    ASSERT_NE(t, nullptr);
    // A renderer that dropped our copy before anything decoded it: nothing
    // is decoded behind its back.
    t->dropPixels();
    EXPECT_FALSE(t->isDecodePending());
    const uint64_t decodes = Image::getDecodeCount();
    // With the pending decode cancelled, the question is answered with no and costs no decode.
    EXPECT_FALSE(t->hasPixels());
    EXPECT_EQ(Image::getDecodeCount(), decodes);
    // A reload without a renderer reads the header again and leaves the
    // decoding to the next use; with one it decodes at once.
    const uint32_t version = t->getContentVersion();
    EXPECT_EQ(TextureCache::getInstance()->reloadAllTextures(), 1);
    EXPECT_GT(t->getContentVersion(), version);
    EXPECT_TRUE(t->isDecodePending());
    // 3 x 3 pixels of 4 bytes. Reading them runs the decode that the reload left pending.
    EXPECT_EQ(t->getPixels().size(), 36u);
    // Stays attached for the rest of the test; TearDown detaches it.
    Director::getInstance()->setRenderer(&renderer);
    // Empties the texture first, so the 36 bytes found afterwards must come from the reload.
    t->dropPixels();
    EXPECT_EQ(TextureCache::getInstance()->reloadAllTextures(), 1);
    EXPECT_FALSE(t->isDecodePending());
    EXPECT_EQ(t->getPixels().size(), 36u);
}

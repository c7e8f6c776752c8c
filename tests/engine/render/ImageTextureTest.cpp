/*
 * Follows a picture from file bytes to a cached texture. The Image tests probe and decode bytes
 * and check what is refused, the Texture2D tests check how an image's pixels are stored and
 * premultiplied, and the cache tests check lookup, removal and reloading by key. The cache tests
 * run once with a drawing renderer and once without, and must pass the same way in both. They
 * share the singleton cache and asset root, which their fixture sets and clears around each test.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "DecodeModes.h"
#include "support/ImageFixtures.h"
#include "engine/testkit/TempDir.h"

using namespace eng;
using eng::testkit::encodeJpeg;
using eng::testkit::encodePng;
using eng::testkit::solidPixels;

// Probing the header and decoding the whole file must agree on size and channels, and decoding
// must not widen the data: a grey picture stays at one byte a pixel, so 3 x 9 gives 27 bytes.
TEST(Image, ProbeAndDecodeKeepTheFileShape) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        ImageFormat format;
        int width, height, channels;
    };
    std::vector<Case> cases = {
        {"rgba png", encodePng(solidPixels(7, 5, 4, {10, 20, 30, 40}), 7, 5, 4), ImageFormat::Png, 7, 5, 4},
        {"grey png", encodePng(solidPixels(3, 9, 1, {77}), 3, 9, 1), ImageFormat::Png, 3, 9, 1},
        {"rgb jpeg", encodeJpeg(solidPixels(16, 8, 3, {200, 100, 50}), 16, 8, 3), ImageFormat::Jpeg, 16, 8, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image::Info info;
        ASSERT_TRUE(Image::probe(c.bytes.data(), c.bytes.size(), info));
        EXPECT_EQ(info.format, c.format);
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        EXPECT_EQ(info.channels, c.channels);
        Image image;
        ASSERT_TRUE(image.initWithImageData(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
        EXPECT_EQ(image.getChannels(), c.channels);
        EXPECT_EQ(image.getDataLen(), size_t(c.width * c.height * c.channels));
    }
}

TEST(Image, RefusesGarbageAndTruncatedData) {
    LogCapture capture;
    std::vector<uint8_t> png = encodePng(solidPixels(8, 8, 4, {1, 2, 3, 4}), 8, 8, 4);
    // Half the file keeps the signature and header but loses the end of the pixel data, so this
    // fails later than the garbage does.
    std::vector<uint8_t> truncated(png.begin(), png.begin() + long(png.size() / 2));
    std::vector<uint8_t> garbage(200, 0x42);
    Image image;
    EXPECT_FALSE(image.initWithImageData(truncated.data(), truncated.size()));
    // A failed load must not leave a half-filled image; the same object is then reused for the
    // next attempts.
    EXPECT_TRUE(image.empty());
    EXPECT_FALSE(image.initWithImageData(garbage.data(), garbage.size()));
    EXPECT_FALSE(image.initWithImageData(nullptr, 0));
    Image::Info info;
    EXPECT_FALSE(Image::probe(garbage.data(), garbage.size(), info));
    EXPECT_TRUE(capture.contains("Image:"));
}

// The header is checked before the decoder takes any memory: a tiny file
// that declares a large picture is refused as such.
TEST(Image, PicturesLargerThanTheGamesTexturesAreRefusedOnTheirHeader) {
    const std::vector<uint8_t> small = encodePng(solidPixels(1, 1, 1, {9}), 1, 1, 1);
    // Patches a valid 1 x 1 file so that it claims another size. Width starts at byte 16, after
    // the 8 byte signature and the chunk's 4 byte length and 4 byte type, and height follows at
    // 20. For 4097 (0x1001) the loop writes 00 00 10 01.
    auto declaring = [&small](uint32_t w, uint32_t h) {
        std::vector<uint8_t> png = small;
        for (int k = 0; k < 4; ++k) {  // IHDR width and height, big-endian
            png[16 + k] = uint8_t(w >> (24 - 8 * k));
            png[20 + k] = uint8_t(h >> (24 - 8 * k));
        }
        return png;
    };
    struct Case {
        uint32_t width, height;
        bool refused;
    };
    // Two limits show here: a side of at most 4096, and an area of at most 4,194,304 pixels. 4096
    // x 1024 and 2048 x 2048 meet the area exactly, 4096 x 1025 and 2049 x 2049 pass it with both
    // sides in range, and 4097 x 1 breaks only the side limit.
    const Case cases[] = {
        {8192, 8192, true}, {4097, 1, true}, {1, 4097, true}, {2049, 2049, true}, {4096, 1025, true},
        {4096, 1024, false}, {2048, 2048, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::vector<uint8_t> png = declaring(c.width, c.height);
        LogCapture logs;
        Image image;
        EXPECT_FALSE(image.initWithImageData(png.data(), png.size()));  // no pixels behind the header
        // Loading fails in all these cases, so the log is what separates a size refusal from a
        // file that simply lacks its pixels.
        EXPECT_EQ(logs.contains("refused"), c.refused);
    }
    // The game's largest sheet decodes.
    const std::vector<uint8_t> sheet = encodePng(solidPixels(2048, 2048, 1, {200}), 2048, 2048, 1);
    Image image;
    ASSERT_TRUE(image.initWithImageData(sheet.data(), sheet.size()));
    EXPECT_EQ(image.getWidth(), 2048);
}

// With alpha 128 the colours are scaled by 128/255: 200, 100 and 50 become 100, 50 and 25, while
// alpha itself is kept. Without an alpha channel the bytes go through unchanged and the flag stays
// off.
TEST(Texture2D, PremultipliesPicturesWithAlphaOnly) {
    Image rgba;
    ASSERT_TRUE(rgba.initWithRawData({200, 100, 50, 128}, 1, 1, 4));
    Texture2D t;
    ASSERT_TRUE(t.initWithImage(rgba));
    EXPECT_EQ(t.getPixelFormat(), PixelFormat::RGBA8888);
    EXPECT_TRUE(t.hasPremultipliedAlpha());
    EXPECT_EQ(t.getPixels(), (std::vector<uint8_t>{100, 50, 25, 128}));
    EXPECT_EQ(t.getContentSize(), Size(1, 1));

    Image rgb;
    ASSERT_TRUE(rgb.initWithRawData({200, 100, 50}, 1, 1, 3));
    Texture2D opaque;
    ASSERT_TRUE(opaque.initWithImage(rgb));
    EXPECT_EQ(opaque.getPixelFormat(), PixelFormat::RGB888);
    EXPECT_FALSE(opaque.hasPremultipliedAlpha());
    EXPECT_EQ(opaque.getPixels(), (std::vector<uint8_t>{200, 100, 50}));

    uint32_t before = opaque.getContentVersion();
    // Filling an existing texture again must raise its version, or a renderer would go on showing
    // the old content.
    ASSERT_TRUE(opaque.initWithImage(rgba));
    EXPECT_GT(opaque.getContentVersion(), before);
}

// Every pixel as c * a / 255 rounded, whatever its neighbours: opaque and
// clear pixels beside partly clear ones, in pairs and an odd one at the end.
TEST(Texture2D, PremultipliesEachPixelWhateverItsNeighbours) {
    // Thirteen entries, so code that takes pixels in pairs or larger groups has one left over. The
    // runs put equal alphas side by side (255 255, 0 0) as well as mixed ones.
    const uint8_t alphas[] = {255, 255, 0, 255, 128, 255, 255, 1, 0, 0, 254, 77, 255};
    std::vector<uint8_t> raw;
    // The factors keep the colours within a byte up to the last index: at i = 12 they are 116, 187
    // and 243, so nothing wraps.
    for (size_t i = 0; i < std::size(alphas); ++i)
        raw.insert(raw.end(), {uint8_t(200 - i * 7), uint8_t(31 + i * 13), uint8_t(255 - i), alphas[i]});
    Image image;
    // Hands over a copy, because raw is needed below to work out the expected bytes.
    ASSERT_TRUE(image.initWithRawData(std::vector<uint8_t>(raw), int(std::size(alphas)), 1, 4));
    Texture2D t;
    ASSERT_TRUE(t.initWithImage(image));
    std::vector<uint8_t> expected = raw;
    // Adding 127 before the division rounds to nearest. For the red of pixel 3, 179 * 128 / 255 is
    // 89.85: the sum gives 23039 / 255 = 90, where plain division would give 89.
    for (size_t i = 0; i < expected.size(); i += 4)
        for (size_t k = 0; k < 3; ++k) expected[i + k] = uint8_t((raw[i + k] * raw[i + 3] + 127) / 255);
    EXPECT_EQ(t.getPixels(), expected);
}

// The length must match the size and format: 2 x 2 RGBA needs 16 bytes, so 11 are refused.
// PixelFormat::None is refused too. The last call shows that the same object can still be filled
// after failures.
TEST(Texture2D, RefusesRawDataOfTheWrongLength) {
    LogCapture capture;
    Texture2D t;
    EXPECT_FALSE(t.initWithData(std::vector<uint8_t>(11), PixelFormat::RGBA8888, 2, 2, false));
    EXPECT_FALSE(t.initWithData(std::vector<uint8_t>(4), PixelFormat::None, 1, 1, false));
    EXPECT_TRUE(t.initWithData(std::vector<uint8_t>(16), PixelFormat::RGBA8888, 2, 2, false));
    EXPECT_EQ(t.getPixelsWide(), 2);
}

// The base class chooses the renderer before anything is loaded, since that decides whether
// addImage decodes. Teardown runs the other way round, emptying the cache before the renderer is
// detached.
class TextureCacheTest : public decode_modes::DecodeModeTest {
protected:
    void SetUp() override {
        DecodeModeTest::SetUp();
        FileUtils::getInstance()->setAssetRoot(dir.path());
        TextureCache::getInstance()->removeAllTextures();
    }
    void TearDown() override {
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance()->setAssetRoot("");
        DecodeModeTest::TearDown();
    }
    eng::testkit::TempDir dir;
};

TEST_P(TextureCacheTest, CachesByPathAndAnswersTheCachedTextureWithoutTheFile) {
    ASSERT_TRUE(testkit::writeSolidPng(dir.file("a.png"), 12, 34));
    auto* cache = TextureCache::getInstance();
    Texture2D* t = cache->addImage("a.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentSize(), Size(12, 34));
    EXPECT_EQ(t->getFilePath(), dir.file("a.png"));
    // The cache stores the full path as key, so a relative name and the full path lead to the same
    // entry.
    EXPECT_EQ(cache->getTextureKey(t), dir.file("a.png"));

    // The file goes: the second load must not need it.
    ASSERT_TRUE(FileUtils::getInstance()->removeFile(dir.file("a.png")));
    EXPECT_EQ(cache->addImage("a.png"), t);
    EXPECT_EQ(cache->getTextureForKey("a.png"), t);
    EXPECT_EQ(cache->getTextureForKey(dir.file("a.png")), t);
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

TEST_P(TextureCacheTest, RemovalByKeyDropsTheCachesReference) {
    ASSERT_TRUE(testkit::writeSolidPng(dir.file("b.png"), 4, 4));
    auto* cache = TextureCache::getInstance();
    Texture2D* t = cache->addImage("b.png");
    ASSERT_NE(t, nullptr);
    // Apart from showing the cache's own reference, this keeps the old object alive after removal.
    // Otherwise the next load could be given the same address, and comparing the two pointers
    // would prove nothing.
    t->retain();
    EXPECT_EQ(t->getReferenceCount(), 2u);
    EXPECT_TRUE(cache->removeTextureForKey("b.png"));
    EXPECT_EQ(t->getReferenceCount(), 1u);
    EXPECT_EQ(cache->getTextureForKey("b.png"), nullptr);
    // A second removal finds nothing and says so.
    EXPECT_FALSE(cache->removeTextureForKey("b.png"));
    // Loading again makes a new texture.
    Texture2D* again = cache->addImage("b.png");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, t);
    t->release();
    cache->removeTexture(again);
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_P(TextureCacheTest, MissingOrUndecodableFilesGiveNoTexture) {
    LogCapture capture;
    auto* cache = TextureCache::getInstance();
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    ASSERT_TRUE(testkit::writeBytes(dir.file("bad.png"), std::vector<uint8_t>(300, 7)));
    EXPECT_EQ(cache->addImage("bad.png"), nullptr);
    EXPECT_EQ(cache->getTextureCount(), 0u);
    EXPECT_TRUE(capture.contains("missing.png"));
}

// A picture made in memory is cached under a free key. Adding it under a key already taken answers
// the existing texture instead of building another, and its file path is empty because no file
// stands behind it.
TEST_P(TextureCacheTest, ImagesCachedUnderAGivenKey) {
    Image image;
    ASSERT_TRUE(image.initWithRawData(std::vector<uint8_t>(2 * 3 * 4, 255), 2, 3, 4));
    auto* cache = TextureCache::getInstance();
    Texture2D* t = cache->addImage(image, "generated");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(cache->addImage(image, "generated"), t);
    EXPECT_EQ(cache->getTextureForKey("generated"), t);
    EXPECT_TRUE(t->getFilePath().empty());
    EXPECT_TRUE(cache->removeTextureForKey("generated"));
}

TEST_P(TextureCacheTest, ReloadReadsTheFilesAgain) {
    ASSERT_TRUE(testkit::writeSolidPng(dir.file("r.png"), 2, 2, 4, {0, 0, 255, 255}));
    auto* cache = TextureCache::getInstance();
    Texture2D* t = cache->addImage("r.png");
    ASSERT_NE(t, nullptr);
    // Changes blue to red under the same name. Both are opaque, so premultiplying leaves the
    // values alone and bytes 0 and 2 show which file was read.
    ASSERT_TRUE(testkit::writeSolidPng(dir.file("r.png"), 2, 2, 4, {255, 0, 0, 255}));
    uint32_t version = t->getContentVersion();
    // The texture object stays the same and is refilled in place, so pointers held elsewhere see
    // the new content. The result counts the textures reloaded.
    EXPECT_EQ(cache->reloadAllTextures(), 1);
    EXPECT_GT(t->getContentVersion(), version);
    EXPECT_EQ(t->getPixels()[0], 255);
    EXPECT_EQ(t->getPixels()[2], 0);
}

// Runs each cache test with false and true; the name function turns these into the suffixes
// Headless and DecodedOnLoad.
INSTANTIATE_TEST_SUITE_P(Loads, TextureCacheTest, ::testing::Bool(), decode_modes::name);

/*
 * Follows a picture container from the packer through LoadZCI to the texture cache; it holds an
 * alpha PNG first and a colour image behind it. Helpers encode small images in memory, pack them
 * and can overwrite a single length field, so a test knows each byte it expects or lies about one
 * number. The fixture writes the bytes into a temporary asset root and loads them by name through
 * the TextureCache singleton, emptied before and after each test. Lengths that do not fit and
 * images that cannot be packed give no texture, while an undecodable colour image falls back to
 * the leading PNG.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/LoadZCI.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "DecodeModes.h"
#include "support/ImageFixtures.h"
#include "engine/testkit/TempDir.h"
#include "tools/texpack/TexPack.h"

using namespace eng;
using eng::testkit::encodeJpeg;
using eng::testkit::encodePng;
using eng::testkit::solidPixels;

namespace {

// Takes the colour file first, while buildContainer takes the alpha PNG first. Both have the same
// type, so a swap would compile. A packing error is reported with its text, but the helper still
// returns whatever the output holds.
std::vector<uint8_t> container(const std::vector<uint8_t>& colourFile, const std::vector<uint8_t>& alphaPng) {
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(texpack::buildContainer(alphaPng, colourFile, out, error)) << error;
    return out;
}

// Colour RGBA (4 bytes a pixel: the fourth must be ignored) and an RGB alpha
// image (3 bytes a pixel: only the first counts), both 3 x 2.
std::vector<uint8_t> validContainer(int w = 3, int h = 2) {
    std::vector<uint8_t> colour(size_t(w * h * 4)), alpha(size_t(w * h * 3));
    for (int i = 0; i < w * h; ++i) {
        colour[size_t(i * 4 + 0)] = uint8_t(10 + i);
        colour[size_t(i * 4 + 1)] = uint8_t(20 + i);
        colour[size_t(i * 4 + 2)] = uint8_t(30 + i);
        // The 7 here and the 1 and 2 below occur in no expected pixel, so reading a wrong channel
        // shows at once.
        colour[size_t(i * 4 + 3)] = 7;
        alpha[size_t(i * 3 + 0)] = uint8_t(100 + i);
        alpha[size_t(i * 3 + 1)] = 1;
        alpha[size_t(i * 3 + 2)] = 2;
    }
    return container(encodePng(colour, w, h, 4), encodePng(alpha, w, h, 3));
}

// Writes the lowest byte first: 0x01020304 at offset 77 puts 04 03 02 01 into bytes 77 to 80. The
// vector must already reach that far, since nothing is grown or checked.
void putLE32(std::vector<uint8_t>& bytes, size_t offset, uint32_t v) {
    for (int k = 0; k < 4; ++k) bytes[offset + size_t(k)] = uint8_t(v >> (8 * k));
}

uint32_t getLE32(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t v = 0;
    // Widened before the shift, because a uint8_t is promoted to int and a top byte of 0x80 or
    // more, shifted by 24, would reach the sign bit.
    for (int k = 0; k < 4; ++k) v |= uint32_t(bytes[offset + size_t(k)]) << (8 * k);
    return v;
}

class TextureContainer : public decode_modes::DecodeModeTest {
protected:
    void SetUp() override {
        DecodeModeTest::SetUp();
        FileUtils::getInstance()->setAssetRoot(dir.path());
        TextureCache::getInstance()->removeAllTextures();
    }
    void TearDown() override {
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance()->setAssetRoot("");
        // The limit is static and outlives the test, so the 8 set by the size test would otherwise
        // refuse the 16 x 16 picture of another.
        Texture2D::setMaxTextureSize(4096);
        DecodeModeTest::TearDown();
    }
    Texture2D* load(const std::string& name, const std::vector<uint8_t>& bytes) {
        EXPECT_TRUE(testkit::writeBytes(dir.file(name), bytes));
        return TextureCache::getInstance()->addImage(name);
    }
    eng::testkit::TempDir dir;
};

}  // namespace

TEST_P(TextureContainer, PackerPlacesMarkerAndLengthsWhereTheLoaderReadsThem) {
    std::vector<uint8_t> colour = encodeJpeg(solidPixels(8, 8, 3, {90, 60, 30}), 8, 8, 3);
    std::vector<uint8_t> alpha = encodePng(solidPixels(8, 8, 1, {200}), 8, 8, 1);
    std::vector<uint8_t> bytes = container(colour, alpha);
    EXPECT_EQ(std::memcmp(bytes.data() + 37, "zcim", 4), 0);
    // The word at 77 is the length of the colour file. The word at 81 is 76 less than the offset
    // where that file begins, so l + 76 + m must come to the whole size: l = 100 and m = 300 would
    // mean 476 bytes.
    const uint32_t m = getLE32(bytes, 77), l = getLE32(bytes, 81);
    EXPECT_EQ(m, colour.size());
    EXPECT_EQ(size_t(l) + 76 + m, bytes.size());
    LoadZCI::Layout layout;
    ASSERT_TRUE(LoadZCI::readLayout(bytes.data(), bytes.size(), layout));
    EXPECT_EQ(layout.colourOffset, size_t(l) + 76);
    // The alpha part is still a PNG that decodes on its own.
    Image a;
    ASSERT_TRUE(a.initWithImageData(bytes.data(), layout.alphaLength));
    EXPECT_EQ(a.getChannels(), 1);
}

TEST_P(TextureContainer, ValidContainerIsPackedIntoOnePremultipliedRgbaTexture) {
    Texture2D* t = load("pic.png", validContainer());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelFormat(), PixelFormat::RGBA8888);
    // The flag is set although the colours go in unchanged. Pixel 0 is expected as 10, 20, 30,
    // 100, where multiplying by its alpha would turn the 10 into about 4, so the container's
    // colours are taken as multiplied beforehand.
    EXPECT_TRUE(t->hasPremultipliedAlpha());
    EXPECT_EQ(t->getContentSize(), Size(3, 2));
    EXPECT_EQ(t->getPixelsWide(), 3);
    ASSERT_EQ(t->getPixels().size(), 24u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Colours pass unmultiplied; alpha is the first byte of the alpha pixel.
        EXPECT_EQ(t->getPixels()[size_t(i * 4 + 0)], 10 + i);
        EXPECT_EQ(t->getPixels()[size_t(i * 4 + 1)], 20 + i);
        EXPECT_EQ(t->getPixels()[size_t(i * 4 + 2)], 30 + i);
        EXPECT_EQ(t->getPixels()[size_t(i * 4 + 3)], 100 + i);
    }
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("pic.png"), t);
}

TEST_P(TextureContainer, JpegColourImageWithGreyAlpha) {
    std::vector<uint8_t> bytes = container(encodeJpeg(solidPixels(16, 16, 3, {128, 128, 128}), 16, 16, 3),
                                           encodePng(solidPixels(16, 16, 1, {64}), 16, 16, 1));
    Texture2D* t = load("j.png", bytes);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentSize(), Size(16, 16));
    EXPECT_EQ(t->getPixels()[3], 64);
}

TEST_P(TextureContainer, ContainerIsRecognisedOnlyAbove108Bytes) {
    // With the marker in place, 108 bytes are refused and 109 accepted. The rest is zeros, so
    // isZCI looks at neither the lengths nor the image data.
    std::vector<uint8_t> bytes(108, 0);
    std::memcpy(bytes.data() + 37, "zcim", 4);
    EXPECT_FALSE(LoadZCI::isZCI(bytes.data(), bytes.size()));
    bytes.push_back(0);
    EXPECT_TRUE(LoadZCI::isZCI(bytes.data(), bytes.size()));
    EXPECT_FALSE(LoadZCI::isZCI(nullptr, 500));
    bytes[37] = 'Z';
    EXPECT_FALSE(LoadZCI::isZCI(bytes.data(), bytes.size()));
}

TEST_P(TextureContainer, ColourImageAtTheMaximumTextureSizeLoadsOneMoreIsRefused) {
    Texture2D::setMaxTextureSize(8);
    LogCapture capture;
    EXPECT_NE(load("max.png", validContainer(8, 8)), nullptr);
    EXPECT_EQ(load("wide.png", validContainer(9, 8)), nullptr);
    EXPECT_EQ(load("tall.png", validContainer(8, 9)), nullptr);
    EXPECT_TRUE(capture.contains("maximum texture size"));
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 1u);
}

TEST_P(TextureContainer, DamagedContainersAreRefusedWithoutReadingPastTheEnd) {
    const std::vector<uint8_t> good = validContainer();
    const uint32_t m = getLE32(good, 77), l = getLE32(good, 81);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"truncated by one byte", std::vector<uint8_t>(good.begin(), good.end() - 1)});
    cases.push_back({"truncated inside the alpha image",
                     std::vector<uint8_t>(good.begin(), good.begin() + long(l + 76 - 5))});
    auto lying = [&](size_t offset, uint32_t value) {
        std::vector<uint8_t> b = good;
        putLE32(b, offset, value);
        return b;
    };
    cases.push_back({"colour length one past the end", lying(77, m + 1)});
    // Added up in 32 bits, l + 76 + 0xFFFFFFFF wraps round to l + 75, which would seem to fit the
    // file. The alpha length below has the same trap: 0xFFFFFFFF + 76 wraps to 75.
    cases.push_back({"colour length at 32-bit maximum", lying(77, 0xFFFFFFFFu)});
    cases.push_back({"alpha length past the end", lying(81, uint32_t(good.size()))});
    cases.push_back({"alpha length at 32-bit maximum", lying(81, 0xFFFFFFFFu)});
    // Here l + 76 + 0 stays inside the file, so a check against running past the end would not
    // catch it; an empty colour part is refused as well.
    cases.push_back({"zero colour length", lying(77, 0)});
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        LogCapture capture;
        // Copy into an exactly sized heap block so that a read past the end
        // shows under the address sanitizer.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[cases[i].bytes.size()]);
        std::memcpy(exact.get(), cases[i].bytes.data(), cases[i].bytes.size());
        LoadZCI::Layout layout;
        EXPECT_FALSE(LoadZCI::readLayout(exact.get(), cases[i].bytes.size(), layout));
        // Starts as a value that must not survive, so the check below proves that loadZCI wrote
        // its result.
        ZCIResult result = ZCIResult::Loaded;
        EXPECT_EQ(LoadZCI::loadZCI("x", exact.get(), cases[i].bytes.size(), &result), nullptr);
        EXPECT_EQ(result, ZCIResult::Damaged);

        std::string name = "damaged" + std::to_string(i) + ".png";
        EXPECT_EQ(load(name, cases[i].bytes), nullptr);
        EXPECT_TRUE(capture.contains("do not fit the file"));
        EXPECT_TRUE(capture.contains(name));
    }
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
    // Restoring the true length makes it load again.
    EXPECT_NE(load("restored.png", lying(77, m)), nullptr);
}

TEST_P(TextureContainer, ImagesOfDifferentSizesAreNotPacked) {
    LogCapture capture;
    // Both images decode and only the heights differ, 4 against 5, so the failure comes from
    // packing and not from the lengths or the decoders.
    std::vector<uint8_t> bytes = container(encodePng(solidPixels(4, 4, 3, {1, 2, 3}), 4, 4, 3),
                                           encodePng(solidPixels(4, 5, 1, {9}), 4, 5, 1));
    ZCIResult result;
    EXPECT_EQ(LoadZCI::loadZCI("d", bytes.data(), bytes.size(), &result), nullptr);
    EXPECT_EQ(result, ZCIResult::PackFailed);
    EXPECT_EQ(load("differ.png", bytes), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
    EXPECT_TRUE(capture.contains("differ"));
}

TEST_P(TextureContainer, GreyColourImageIsNotPacked) {
    LogCapture capture;
    std::vector<uint8_t> bytes = container(encodePng(solidPixels(4, 4, 1, {50}), 4, 4, 1),
                                           encodePng(solidPixels(4, 4, 1, {9}), 4, 4, 1));
    EXPECT_EQ(load("grey.png", bytes), nullptr);
    EXPECT_TRUE(capture.contains("3 needed"));
}

TEST_P(TextureContainer, UndecodableColourImageFallsBackToTheOrdinaryPicture) {
    LogCapture capture;
    std::vector<uint8_t> alpha = encodePng(solidPixels(5, 6, 1, {33}), 5, 6, 1);
    // Forty bytes of 0x11 are no image, but their length is recorded truthfully, so the layout
    // passes and the failure comes only at decoding.
    std::vector<uint8_t> bytes = container(std::vector<uint8_t>(40, 0x11), alpha);
    ZCIResult result;
    EXPECT_EQ(LoadZCI::loadZCI("u", bytes.data(), bytes.size(), &result), nullptr);
    EXPECT_EQ(result, ZCIResult::Undecodable);
    // The file is then decoded as one picture: its leading PNG.
    Texture2D* t = load("undecodable.png", bytes);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelFormat(), PixelFormat::I8);
    EXPECT_EQ(t->getContentSize(), Size(5, 6));
    EXPECT_TRUE(capture.contains("colour image does not decode"));
}

TEST_P(TextureContainer, PackingRulesOnDecodedImages) {
    Image colour, alpha;
    ASSERT_TRUE(colour.initWithRawData({1, 2, 3, 4, 5, 6}, 2, 1, 3));
    // Two bytes a pixel: 7 and 8 come first and end up as alpha, 70 and 80 are dropped.
    ASSERT_TRUE(alpha.initWithRawData({7, 70, 8, 80}, 2, 1, 2));
    EXPECT_EQ(LoadZCI::makePackedData(&colour, &alpha), (std::vector<uint8_t>{1, 2, 3, 7, 4, 5, 6, 8}));
    EXPECT_TRUE(LoadZCI::makePackedData(nullptr, &alpha).empty());
    EXPECT_TRUE(LoadZCI::makePackedData(&colour, nullptr).empty());
    Texture2D t;
    EXPECT_FALSE(t.initWithZCI(&colour, nullptr));
    EXPECT_EQ(t.getPixelFormat(), PixelFormat::None);
    ASSERT_TRUE(t.initWithZCI(&colour, &alpha));
    EXPECT_TRUE(t.hasPremultipliedAlpha());
}

TEST_P(TextureContainer, ReloadRebuildsTheContainerTexture) {
    Texture2D* t = load("reload.png", validContainer());
    ASSERT_NE(t, nullptr);
    uint32_t version = t->getContentVersion();
    // A copy taken before dropPixels; a reference would follow the texture's own buffer and
    // compare it with itself.
    std::vector<uint8_t> pixels = t->getPixels();
    t->dropPixels();
    EXPECT_EQ(TextureCache::getInstance()->reloadAllTextures(), 1);
    EXPECT_GT(t->getContentVersion(), version);
    EXPECT_EQ(t->getPixels(), pixels);
    EXPECT_TRUE(t->hasPremultipliedAlpha());
}

INSTANTIATE_TEST_SUITE_P(Loads, TextureContainer, ::testing::Bool(), decode_modes::name);

// A stage loaded headless decodes no picture: every texture the loading
// screen and the battle's first seconds load knows its size from its file's
// header alone, and that size and format are the ones its pixels have once
// decoded (the sprites and nine-slices of the battle take them).
#include <string>

#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "support/BattleTest.h"

namespace {

class HeadlessTextures : public battle_stage::BattleTest {};

TEST_F(HeadlessTextures, StageLoadsWithoutDecodingAndTheHeadersGiveTheDecodedShapes) {
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    cache->removeAllTextures();
    const uint64_t decodes = eng::Image::getDecodeCount();
    MainGameScene* scene = battle_stage::startStage(app, 2);
    ASSERT_NE(scene, nullptr);
    app.step(300);
    EXPECT_EQ(eng::Image::getDecodeCount(), decodes) << "pictures were decoded headless";

    size_t fromFiles = 0;
    for (const std::string& key : cache->getKeys()) {
        eng::Texture2D* texture = cache->getTextureForKey(key);
        ASSERT_NE(texture, nullptr);
        if (texture->getFilePath().empty()) continue;  // made in memory
        SCOPED_TRACE(key);
        ++fromFiles;
        EXPECT_TRUE(texture->isDecodePending());
        const int wide = texture->getPixelsWide(), high = texture->getPixelsHigh();
        const eng::PixelFormat format = texture->getPixelFormat();
        // The decode keeps the shape the header promised, or gives nothing.
        ASSERT_TRUE(texture->hasPixels());
        EXPECT_EQ(texture->getPixels().size(), size_t(wide) * size_t(high) * size_t(eng::bytesPerPixel(format)));
        EXPECT_EQ(texture->getContentSize(), eng::Size(float(wide), float(high)));
    }
    EXPECT_GT(fromFiles, 10u) << "the stage loaded fewer pictures than expected";
}

}  // namespace

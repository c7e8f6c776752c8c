#pragma once
// Text drawn with the game's fonts from the build tree: while a scope lives the
// asset root is the build tree's Resources; when it ends every cache a label
// fills is emptied and the root reset, so the next test starts clean.
#include <gtest/gtest.h>

#include "engine/base/FileUtils.h"
#include "engine/base/Ref.h"
#include "engine/label/BMFontConfiguration.h"
#include "engine/label/FontFreeType.h"
#include "engine/render/TextureCache.h"

namespace testsupport {

struct BuildFontsScope {
    BuildFontsScope() { eng::FileUtils::getInstance()->setAssetRoot(VIGILOR_BINARY_DIR "/Resources"); }
    ~BuildFontsScope() {
        eng::AutoreleasePool::getInstance()->clear();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::FontFreeType::purgeCache();
        eng::BMFontConfiguration::purgeCache();
        eng::FileUtils::getInstance()->setAssetRoot("");
    }
    BuildFontsScope(const BuildFontsScope&) = delete;
    BuildFontsScope& operator=(const BuildFontsScope&) = delete;
};

// A fixture for suites whose every test uses the build tree's fonts.
class BuildFontsTest : public ::testing::Test {
private:
    BuildFontsScope _fonts;
};

}  // namespace testsupport

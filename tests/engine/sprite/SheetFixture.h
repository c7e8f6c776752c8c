/*
 * Puts a three-frame sheet and its solid picture on disk and points the engine's singletons at
 * them, so sprite tests load through real files. Constructing SheetDir creates the folder, sets
 * the asset root, writes both files and empties the frame, texture and animation caches;
 * destroying it empties them again. Those caches are process-wide, so two tests are kept apart
 * only by this clearing.
 */
#pragma once
// A small sprite sheet on disk: a 64 x 32 picture with three frames.
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "support/ImageFixtures.h"
#include "engine/testkit/TempDir.h"

namespace sheetfixture {

// walk_002 is trimmed: 16 x 24 kept of 24 x 30. walk_003 gives its upright size, 30 x 20, but is
// stored turned, so it covers x 36 to 56 and y 0 to 30 of the picture.
inline const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>walk_001.png</key>
    <dict>
      <key>frame</key><string>{{0,0},{20,30}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{20,30}</string>
    </dict>
    <key>walk_002.png</key>
    <dict>
      <key>frame</key><string>{{20,0},{16,24}}</string>
      <key>offset</key><string>{2,-1}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{24,30}</string>
    </dict>
    <key>walk_003.png</key>
    <dict>
      <key>frame</key><string>{{36,0},{30,20}}</string>
      <key>rotated</key><true/>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>1</integer>
    <key>textureFileName</key><string>walk.png</string>
    <key>size</key><string>{64,32}</string>
  </dict>
</dict>
</plist>
)";

// Writes sheets/walk.plist and sheets/walk.png under a temporary asset root.
class SheetDir {
public:
    SheetDir() {
        eng::FileUtils::getInstance()->createDirectory(dir.file("sheets"));
        eng::FileUtils::getInstance()->setAssetRoot(dir.path());
        eng::testkit::writeSolidPng(dir.file("sheets/walk.png"), 64, 32);
        write("sheets/walk.plist", kSheet);
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::AnimationCache::getInstance()->removeAllAnimations();
    }
    // The pool goes first, so autoreleased sprites and frames drop their references before the
    // caches are emptied.
    ~SheetDir() {
        eng::AutoreleasePool::getInstance()->clear();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::AnimationCache::getInstance()->removeAllAnimations();
        eng::FileUtils::getInstance()->setAssetRoot("");
    }
    void write(const std::string& name, const std::string& text) {
        eng::testkit::writeBytes(dir.file(name), std::vector<uint8_t>(text.begin(), text.end()));
    }
    eng::testkit::TempDir dir;
};

}  // namespace sheetfixture

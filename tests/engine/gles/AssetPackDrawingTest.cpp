/*
 * Draws one small scene from the built asset files and compares the frame with the stored
 * "asset_pack" picture. SetUp opens a 160 by 96 surface, points file lookup at the build directory
 * and fails early if the assets were not built. The test adds a plain layer, wall, goblin, button
 * and label in that order, so later ones cover earlier ones. TearDown empties the shared caches,
 * so that no picture or glyph stays for the next test.
 */
#include "GlesTestSupport.h"
#include "engine/gles/GlyphAtlas.h"
#include "engine/label/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace eng::gles::test {

// A few pictures of the generated asset pack, drawn as the game draws them:
// a monster frame from its two-image container sheet, the wall, a button
// with its text. Catches a generator or loader change that alters them.
class AssetPackDrawing : public GlesTest {
protected:
    void SetUp() override {
        EglOffscreenContext::preferSoftwareRendering();
        open(160, 96, 160, 96);
        FileUtils::getInstance()->setAssetRoot(std::string(VIGILOR_BINARY_DIR) + "/Resources");
        FileUtils::getInstance()->setSearchPaths({});
        // A fatal failure in SetUp makes GoogleTest skip the test body.
        ASSERT_TRUE(FileUtils::getInstance()->isFileExist("images/game/monsters/forest/goblin.plist"))
            << "build the game_assets target";
        ASSERT_TRUE(FileUtils::getInstance()->isFileExist("font/ARIALBD_1.TTF")) << "build the game_fonts target";
    }
    void TearDown() override {
        GlesTest::TearDown();
        GlyphAtlas::purgeAll();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
    }
};

TEST_F(AssetPackDrawing, MonsterFrameWallAndButton) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(70, 110, 60, 255)));

    Sprite* wall = Sprite::create("images/game/scenes/forest/forest_wall.jpg");
    ASSERT_NE(wall, nullptr);
    wall->setAnchorPoint(Vec2(0, 0));
    // Brings 614 picture pixels down to 96, the height of the surface.
    wall->setScale(96.f / 614.f);
    scene->addChild(wall);

    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/game/monsters/forest/goblin.plist"));
    Sprite* goblin = Sprite::createWithSpriteFrameName("goblin_attack_005.png");
    ASSERT_NE(goblin, nullptr);
    EXPECT_EQ(goblin->getContentSize(), Size(128, 128));
    // 128 * 0.7 = 89.6, so the frame fits into the 96 high surface.
    goblin->setScale(0.7f);
    goblin->setPosition(70, 48);
    scene->addChild(goblin);

    Sprite* button = Sprite::create("images/ui/common/common_button_blue.png");
    ASSERT_NE(button, nullptr);
    button->setScale(0.4f);
    button->setPosition(132, 20);
    scene->addChild(button);
    Label* text = Label::createWithTTF("OK", "font/ARIALBD_1.TTF", 14);
    ASSERT_NE(text, nullptr);
    text->setTextColor(Color4B(255, 255, 255, 255));
    text->setPosition(132, 20);
    scene->addChild(text);

    app().runScene(scene);
    expectGolden("asset_pack");
}

}  // namespace eng::gles::test

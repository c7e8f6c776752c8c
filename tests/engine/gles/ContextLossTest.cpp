/*
 * Checks that rendering recovers when the GL context is lost and a new one replaces it. The tests
 * draw a scene, call simulateContextLoss and step the app, comparing state before the loss, right
 * after it and after the next frame. One follows the order of the recreation steps and the
 * textures they reload, the other a program that the next frame links again. Pixel rows count from
 * the top and node positions from the bottom, so y = 52 on the 64-pixel surface is row 12.
 */
#include "GlesTestSupport.h"
#include "engine/event/EventDispatcher.h"
#include "engine/gles/GLTexture.h"
#include "engine/gles/GlyphAtlas.h"
#include "engine/label/Label.h"
#include "engine/render/LoadZCI.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/testkit/TempDir.h"
#include "support/ImageFixtures.h"
#include "tools/texpack/TexPack.h"

namespace eng::gles::test {

namespace {

// A two-image container of a 16 x 16 picture: colour `rgb` inside a
// transparent ring.
bool writeContainer(const std::string& path, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> rgba(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = &rgba[size_t(y * 16 + x) * 4];
            // The ring is two pixels wide: 0, 1, 14 and 15 on either axis. Its pixels keep the
            // full colour and differ only in alpha, so they vanish only if the alpha image is
            // applied.
            const bool ring = x < 2 || y < 2 || x > 13 || y > 13;
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = ring ? 0 : 255;
        }
    std::vector<uint8_t> colour, alpha;
    texpack::splitRgba(rgba.data(), 16 * 16, colour, alpha);
    std::vector<uint8_t> out;
    std::string error;
    // The one-channel alpha image goes first, the three-channel colour image second. A failed
    // build skips the write.
    return texpack::buildContainer(testkit::encodePng(alpha, 16, 16, 1), testkit::encodePng(colour, 16, 16, 3), out,
                                   error) &&
           testkit::writeBytes(path, out);
}

// The epoch must match as well as the program number being nonzero, because a number from a lost
// context means nothing in the new one. A null handle or one of another type gives false through
// the dynamic_cast.
bool linkedInThisContext(const Program* p) {
    auto* h = dynamic_cast<GLProgramHandle*>(p->getRendererHandle());
    return h && h->epoch() == currentEpoch() && h->program() != 0;
}

}  // namespace

class ContextLoss : public GlesTest {
protected:
    void SetUp() override {
        GlesTest::SetUp();
        FileUtils::getInstance()->setAssetRoot(std::string(VIGILOR_BINARY_DIR) + "/Resources");
        FileUtils::getInstance()->setSearchPaths({});
    }
    // These caches are singletons that outlive a test, so they are emptied here for the next one.
    void TearDown() override {
        GlesTest::TearDown();
        GlyphAtlas::purgeAll();
        TextureCache::getInstance()->removeAllTextures();
    }
    testkit::TempDir dir;
};

TEST_F(ContextLoss, SurfaceRecreationRebuildsEverythingInItsOrder) {
    const std::string path = dir.file("packed.png");
    ASSERT_TRUE(writeContainer(path, 250, 120, 0));
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(20, 20, 80, 255)));
    Sprite* packed = Sprite::create(path);
    ASSERT_NE(packed, nullptr);
    packed->setPosition(12, 52);
    scene->addChild(packed);
    Texture2D* memory = makeTexture("memory", 8, 8, [](int x, int) { return Color4B(uint8_t(x * 30), 200, 90, 255); });
    Sprite* fromMemory = Sprite::createWithTexture(memory);
    fromMemory->setPosition(40, 52);
    scene->addChild(fromMemory);
    Label* label = Label::createWithTTF("Hi", "font/ARIAL_1.TTF", 18);
    ASSERT_NE(label, nullptr);
    label->enableOutline(Color4B(0, 0, 0, 255), 1);
    label->setPosition(32, 20);
    scene->addChild(label);

    app().runScene(scene);
    const std::vector<uint8_t> before = surface().readPixels();
    // Baseline after the first frame. The extra step must leave it unchanged, or the later
    // EXPECT_GT could pass through ordinary per-frame uploads.
    const uint64_t uploads = textureUploadCount();
    app().step();
    EXPECT_EQ(textureUploadCount(), uploads) << "textures are uploaded once, on first use";

    // The file changes on disk: a rebuild reads it again.
    ASSERT_TRUE(writeContainer(path, 0, 200, 250));
    // Tells the callbacks below on which side of the texture reload they run: an equal version
    // means not yet reloaded.
    const uint32_t packedVersion = packed->getTexture()->getContentVersion();

    std::vector<RecreationStep> steps;
    bool hookSawDefaultsLinked = false, hookSawOldTexture = false, eventSawNewTexture = false;
    renderer().setRecreationObserver([&](RecreationStep s) { steps.push_back(s); });
    renderer().setProgramsReloadedHook([&] {
        hookSawDefaultsLinked =
            linkedInThisContext(ProgramCache::getInstance()->getProgram(Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP));
        hookSawOldTexture = packed->getTexture()->getContentVersion() == packedVersion;
    });
    Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        GLRenderer::EVENT_RENDERER_RECREATED,
        [&](EventCustom*) { eventSawNewTexture = packed->getTexture()->getContentVersion() != packedVersion; });

    ASSERT_TRUE(surface().simulateContextLoss());
    const std::vector<RecreationStep> expected = {
        RecreationStep::InvalidateStateCache,   RecreationStep::ReloadDefaultPrograms,
        RecreationStep::ProgramsReloadedHook,   RecreationStep::ReinitPrimitives,
        RecreationStep::ReloadTextures,         RecreationStep::DispatchRecreatedEvent,
        RecreationStep::SetGLDefaults,
    };
    EXPECT_EQ(steps, expected);
    EXPECT_TRUE(hookSawDefaultsLinked) << "the engine's programs are linked before the application's";
    EXPECT_TRUE(hookSawOldTexture) << "textures are reloaded after the programs";
    EXPECT_TRUE(eventSawNewTexture) << "the event comes after the textures";

    app().step();
    EXPECT_GT(textureUploadCount(), uploads) << "every texture is uploaded again in the new context";
    const std::vector<uint8_t> after = surface().readPixels();
    // Everything but the packed picture looks as before; the packed picture
    // shows the file's new colours, packed again from its two images.
    const PixelDiff outside = comparePixels(std::vector<uint8_t>(after.begin() + 64 * 24 * 4, after.end()),
                                            std::vector<uint8_t>(before.begin() + 64 * 24 * 4, before.end()));
    // Rows from 24 down hold the label but neither sprite: the packed picture covers rows 4 to 19,
    // the 8 x 8 one rows 8 to 15. Hence the separate check at (40, 12) below.
    EXPECT_EQ(outside.pixelsOff, 0u);
    EXPECT_EQ(pixelAt(12, 12), (std::vector<int>{0, 200, 250, 255}));
    // The picture starts at row 12 - 8 = 4, so row 5 is the second row of its ring.
    EXPECT_EQ(pixelAt(12, 12 - 7), (std::vector<int>{20, 20, 80, 255})) << "the ring stays transparent";
    EXPECT_EQ(pixelAt(40, 12), (std::vector<int>{before[(12 * 64 + 40) * 4], before[(12 * 64 + 40) * 4 + 1],
                                                 before[(12 * 64 + 40) * 4 + 2], 255}));
}

TEST_F(ContextLoss, ProgramsLinkedInALostContextAreLinkedAgainOnUse) {
    Texture2D* t = makeTexture("t", 4, 4, [](int, int) { return Color4B(255, 255, 255, 255); });
    Program* own = Program::createWithByteArrays(shaders::POSITION_TEXTURE_COLOR_NO_MVP_VERT,
                                                 shaders::POSITION_TEXTURE_COLOR_FRAG);
    own->setName("own");
    // GL applies bound attribute locations at link time, so this comes before link().
    own->bindStandardAttributes();
    own->link();
    ProgramState* state = ProgramState::create(own);
    Sprite* s = Sprite::createWithTexture(t);
    s->setProgramState(state);
    s->setScale(8);
    s->setPosition(32, 32);
    Scene* scene = Scene::create();
    scene->addChild(s);
    app().runScene(scene);
    // Read after the first frame, so that the difference counts only links made since the loss.
    const uint32_t links = own->getLinkCount();
    ASSERT_TRUE(surface().simulateContextLoss());
    // Recreation leaves this program stale; drawing the sprite then links it exactly once more.
    EXPECT_FALSE(linkedInThisContext(own));
    app().step();
    EXPECT_TRUE(linkedInThisContext(own));
    EXPECT_EQ(own->getLinkCount(), links + 1);
    EXPECT_EQ(pixelAt(32, 32), (std::vector<int>{255, 255, 255, 255}));
}

}  // namespace eng::gles::test

/*
 * Feeds the renderer awkward input and checks that the rest of the frame still comes out: a
 * program that cannot link, a texture without pixels, a node kind with no drawer, pixels replaced
 * after they were uploaded, and drawers registered between frames. The cases run a scene, step
 * more frames and read back pixels, frame statistics or the log. Where something must draw
 * nothing, a colour layer lies behind it, so the layer's colour at that spot is the proof.
 */
#include "GlesTestSupport.h"
#include "engine/base/Log.h"
#include "engine/gles/GLTexture.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"

namespace eng::gles::test {

// A kind of node the renderer knows nothing of.
class Gadget : public Node {
public:
    static Gadget* create() {
        auto* g = new Gadget();
        g->init();
        g->autorelease();
        return g;
    }
    // Hands the node to the renderer, which looks for a drawer by kind. With none registered, the
    // node is counted in nodesSkipped.
    void draw(Renderer* renderer, const AffineTransform& world) override { renderer->drawNode(this, world); }
};

// A sprite of the game's own, without a drawer of its own.
class BadgeSprite : public Sprite {
public:
    static BadgeSprite* create(Texture2D* texture) {
        auto* b = new BadgeSprite();
        b->initWithTexture(texture);
        b->autorelease();
        return b;
    }
};

class RendererEdges : public GlesTest {
protected:
    // The base goes first: it detaches the renderer and ends the app and surface, and only then
    // are the cached textures dropped.
    void TearDown() override {
        GlesTest::TearDown();
        TextureCache::getInstance()->removeAllTextures();
    }
};

TEST_F(RendererEdges, ABrokenProgramIsReportedOnceAndItsNodesDrawNothing) {
    // An empty scene is run first so that the link below goes through the renderer's linker.
    app().runScene(Scene::create());
    // The fragment source uses an undeclared name, so it cannot compile.
    Program* broken = Program::createWithByteArrays(shaders::POSITION_TEXTURE_COLOR_NO_MVP_VERT,
                                                    "#version 100\nvoid main() { gl_FragColor = oops; }\n");
    broken->setName("broken");
    broken->bindStandardAttributes();
    // Has to exist before link() is called, or the failure message would not be captured.
    LogCapture log;
    EXPECT_FALSE(broken->link());
    EXPECT_TRUE(log.contains("broken")) << log.text();
    // What GL reports once a broken program is used.
    EXPECT_EQ(Program::takeRendererError(), 0x0502u);
    // Taking the error clears it, so a second call finds none.
    EXPECT_EQ(Program::takeRendererError(), 0u);

    Texture2D* t = makeTexture("white", 4, 4, [](int, int) { return Color4B(255, 255, 255, 255); });
    Sprite* s = Sprite::createWithTexture(t);
    s->setProgramState(ProgramState::create(broken));
    // Scaled by 8, the 4 x 4 picture would cover 32 x 32 pixels around the centre, so the pixel
    // read below would be white if the sprite were drawn.
    s->setScale(8);
    s->setPosition(32, 32);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 90, 255)));
    scene->addChild(s);
    app().runScene(scene);
    // Read after a frame has already tried to draw the sprite; the three further frames must not
    // raise it.
    const uint32_t links = broken->getLinkCount();
    app().step(3);
    EXPECT_EQ(broken->getLinkCount(), links) << "not compiled again on every frame";
    EXPECT_EQ(pixelAt(32, 32), (std::vector<int>{0, 0, 90, 255}));
}

TEST_F(RendererEdges, TexturesWithoutPixelsAndUnknownNodesAreSkipped) {
    // Made with new and not autoreleased, so the test holds a reference and releases it at the
    // end.
    auto* empty = new Texture2D();  // e.g. a container whose images could not be packed
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 90, 0, 255)));
    // The layer's first frame uploads what plain colour is drawn from.
    app().runScene(scene);
    const uint64_t uploads = textureUploadCount();
    Sprite* s = Sprite::createWithTexture(empty, Rect(0, 0, 8, 8));
    ASSERT_NE(s, nullptr);
    s->setPosition(32, 32);
    scene->addChild(s);
    scene->addChild(Gadget::create());
    LogCapture log;
    // Two frames, so that a message meant to be logged once gets the chance to repeat.
    app().step();
    app().step();
    EXPECT_EQ(textureUploadCount(), uploads);
    EXPECT_EQ(pixelAt(32, 32), (std::vector<int>{0, 90, 0, 255}));
    // The count is for the last frame alone and covers the gadget; the sprite whose texture has no
    // pixels is not counted as skipped.
    EXPECT_EQ(renderer().getLastFrameStats().nodesSkipped, 1u);
    const std::string& text = log.text();
    // The first and last match are also equal when there is no match at all, so the next check is
    // needed to show that the message was logged.
    EXPECT_EQ(text.find("no drawing for node kind"), text.rfind("no drawing for node kind")) << "said once";
    EXPECT_NE(text.find("no drawing for node kind"), std::string::npos);
    empty->release();
}

TEST_F(RendererEdges, PixelsReplacedInATextureAreUploadedAgain) {
    Texture2D* t = makeTexture("changing", 2, 2, [](int, int) { return Color4B(200, 0, 0, 255); });
    Sprite* s = Sprite::createWithTexture(t);
    s->setScale(16);
    s->setPosition(32, 32);
    Scene* scene = Scene::create();
    scene->addChild(s);
    app().runScene(scene);
    EXPECT_EQ(pixelAt(32, 32), (std::vector<int>{200, 0, 0, 255}));
    // The vector starts zeroed, so setting green and alpha gives (0, 180, 0, 255) for each of the
    // four pixels.
    std::vector<uint8_t> green(2 * 2 * 4);
    for (size_t i = 0; i < green.size(); i += 4) {
        green[i + 1] = 180;
        green[i + 3] = 255;
    }
    // The same texture object gets new pixels of the same size and the sprite is left alone, so
    // the renderer itself has to notice the change.
    ASSERT_TRUE(t->initWithData(green, PixelFormat::RGBA8888, 2, 2, true));
    app().step();
    EXPECT_EQ(pixelAt(32, 32), (std::vector<int>{0, 180, 0, 255}));
}

TEST_F(RendererEdges, NodesAreDrawnByTheDrawerOfTheirKind) {
    Texture2D* white = makeTexture("white", 4, 4, [](int, int) { return Color4B(255, 255, 255, 255); });
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    // A class derived from a kind with a drawer is drawn by that drawer.
    BadgeSprite* badge = BadgeSprite::create(white);
    badge->setScale(4);
    badge->setPosition(16, 32);
    scene->addChild(badge);
    Gadget* gadget = Gadget::create();
    gadget->setPosition(48, 32);
    scene->addChild(gadget);
    app().runScene(scene);
    app().step();
    // The colour layer and the badge; the scene node is not counted.
    EXPECT_EQ(renderer().getLastFrameStats().nodesDrawn, 2u);
    EXPECT_EQ(renderer().getLastFrameStats().nodesSkipped, 1u);
    EXPECT_EQ(pixelAt(16, 32), (std::vector<int>{255, 255, 255, 255}));

    // A kind registered by the game: its drawer submits through the
    // renderer like the engine's do; a later registration of a kind a node
    // is also of takes over from the earlier one.
    renderer().registerDrawer<Gadget>([](GLRenderer& r, Gadget* g, const AffineTransform& world) {
        // Only green and blue are cleared. Red and alpha keep the vertex defaults, which gives the
        // opaque red checked below.
        Vertex q[4];
        const Vec2 corners[4] = {{-4, -4}, {4, -4}, {-4, 4}, {4, 4}};
        for (int i = 0; i < 4; ++i) {
            // The corners are in the gadget's own space, so the drawer applies the world transform
            // itself: (-4, -4) lands at (44, 28) for a gadget at (48, 32).
            const Vec2 p = world.apply(corners[i]);
            q[i].x = p.x;
            q[i].y = p.y;
            q[i].g = q[i].b = 0;
        }
        r.drawQuad(nullptr, r.defaultColorState(), BlendFunc::ALPHA_NON_PREMULTIPLIED, q);
        (void)g;
    });
    renderer().registerDrawer<BadgeSprite>([](GLRenderer&, BadgeSprite*, const AffineTransform&) {});
    app().step();
    // Layer, badge and gadget. The badge counts as drawn although its drawer submits nothing:
    // having a drawer is what matters.
    EXPECT_EQ(renderer().getLastFrameStats().nodesDrawn, 3u);
    EXPECT_EQ(renderer().getLastFrameStats().nodesSkipped, 0u);
    EXPECT_EQ(pixelAt(48, 32), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(16, 32), (std::vector<int>{0, 0, 0, 255})) << "the badge's own drawer draws nothing";
}

}  // namespace eng::gles::test

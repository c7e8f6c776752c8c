/*
 * Draws effect nodes (clipping, progress, shapes, particles, grids, scroll views and armatures)
 * and checks what reaches the surface. The tests put a node over a blue layer from withBackground,
 * run the scene and probe single pixels, and several also compare the frame with a golden image or
 * count draw calls. Probes count rows from the top, while nodes are placed from the bottom, which
 * matters wherever a picture is not symmetric. The armature test at the end also writes its own
 * sheet, frame list and skeleton, and loads them through the shared caches.
 */
#include "GlesTestSupport.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/grid/NodeGrid.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/ScrollView.h"

namespace eng::gles::test {

namespace {

// Compared exactly with read pixels. BLUE repeats the colour in withBackground, RED that of the
// layers the tests add and GREEN the bar's picture, so a change to one needs the other.
const std::vector<int> BLUE{20, 40, 200, 255}, RED{220, 30, 30, 255}, GREEN{30, 200, 60, 255};

// Moves the grid's top rows sideways: a simple distortion.
class Shear : public Grid3DAction {
public:
    static Shear* create(float duration, const Size& gridSize) {
        auto* a = new Shear();
        if (a->initWithDuration(duration, gridSize)) {
            a->autorelease();
            return a;
        }
        delete a;
        return nullptr;
    }
    Shear* clone() const override { return create(_duration, _gridSize); }
    // The shift depends on the row alone, not on time, so the frame is the same however far the
    // action has run. Starting from the original vertex keeps repeated updates from adding up. The
    // loops include the upper bound because n cells have n + 1 vertices along a side; with 4 rows
    // the top one moves 4 x 4 = 16 pixels.
    void update(float t) override {
        (void)t;
        for (int i = 0; i <= int(_gridSize.width); ++i)
            for (int j = 0; j <= int(_gridSize.height); ++j) {
                Vec3 v = getOriginalVertex(Vec2(float(i), float(j)));
                v.x += float(j) * 4.f;  // every row further right than the one below
                setVertex(Vec2(float(i), float(j)), v);
            }
    }
};

}  // namespace

class EffectNodes : public GlesTest {
protected:
    void TearDown() override {
        GlesTest::TearDown();
        TextureCache::getInstance()->removeAllTextures();
    }
    Scene* withBackground() {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(20, 40, 200, 255)));
        return scene;
    }
};

TEST_F(EffectNodes, InvertedClippingCutsAHole) {
    Scene* scene = withBackground();
    DrawNode* hole = DrawNode::create();
    hole->drawSolidCircle(Vec2(32, 32), 16, 0, 48, Color4F(1, 1, 1, 1));
    ClippingNode* clip = ClippingNode::create(hole);
    clip->setInverted(true);
    clip->addChild(LayerColor::create(Color4B(220, 30, 30, 255)));
    scene->addChild(clip);
    app().runScene(scene);
    EXPECT_EQ(pixelAt(32, 32), BLUE) << "the hole shows what is below";
    EXPECT_EQ(pixelAt(2, 2), RED);
    // Twenty pixels from the centre, so just outside the circle of radius 16.
    EXPECT_EQ(pixelAt(32, 12), RED);
    expectGolden("clip_inverted_hole");
}

TEST_F(EffectNodes, ClippingAndNestedClipping) {
    // The square spans 16 to 48 and is probed at row 32: `inside` at x = 20, `outside` at x = 4,
    // and `innerOnly` at x = 44, which is in the square but in the half that the outer clip
    // removes. Nesting must intersect the two stencils, leaving 16 to 32, so only there does
    // `innerOnly` differ from `inside`.
    struct Case {
        const char* what;
        bool inverted;
        bool nested;
        std::vector<int> inside, outside, innerOnly;
    };
    const Case cases[] = {
        {"plain", false, false, RED, BLUE, RED},
        {"inverted", true, false, BLUE, RED, BLUE},
        {"inside another clip", false, true, RED, BLUE, BLUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene* scene = withBackground();
        DrawNode* square = DrawNode::create();
        square->drawSolidRect(Vec2(16, 16), Vec2(48, 48), Color4F(1, 1, 1, 1));
        ClippingNode* clip = ClippingNode::create(square);
        clip->setInverted(c.inverted);
        clip->addChild(LayerColor::create(Color4B(220, 30, 30, 255)));
        if (c.nested) {
            // The outer clip keeps only the left half.
            DrawNode* left = DrawNode::create();
            left->drawSolidRect(Vec2(0, 0), Vec2(32, 64), Color4F(1, 1, 1, 1));
            ClippingNode* outer = ClippingNode::create(left);
            outer->addChild(clip);
            scene->addChild(outer);
        } else {
            scene->addChild(clip);
        }
        app().runScene(scene);
        app().step();
        EXPECT_EQ(pixelAt(20, 32), c.inside);
        EXPECT_EQ(pixelAt(4, 32), c.outside);
        EXPECT_EQ(pixelAt(44, 32), c.innerOnly);
    }
}

TEST_F(EffectNodes, AlphaThresholdKeepsOnlyTheStencilsSolidPixels) {
    // A 32 x 32 stencil picture: opaque disc of radius 8 inside a faint
    // square (alpha 60).
    Texture2D* stencilPicture = makeTexture("stencil", 32, 32, [](int x, int y) {
        const float dx = float(x) - 15.5f, dy = float(y) - 15.5f;
        // The centre is 15.5 because the columns run from 0 to 31. Alpha 60 is about 0.24, so a
        // threshold of 0.5 drops the faint square and keeps the disc.
        return Color4B(255, 255, 255, dx * dx + dy * dy < 64.f ? 255 : 60);
    });
    for (float threshold : {1.f, 0.5f}) {
        SCOPED_TRACE(threshold);
        Scene* scene = withBackground();
        Sprite* stencil = Sprite::createWithTexture(stencilPicture);
        stencil->setPosition(32, 32);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(threshold);
        clip->addChild(LayerColor::create(Color4B(220, 30, 30, 255)));
        scene->addChild(clip);
        app().runScene(scene);
        app().step();
        EXPECT_EQ(pixelAt(32, 32), RED);
        // The faint part counts only without a threshold.
        EXPECT_EQ(pixelAt(20, 20), threshold < 1.f ? BLUE : RED);
        EXPECT_EQ(pixelAt(4, 4), BLUE);
    }
}

TEST_F(EffectNodes, RadialProgressAtAQuarter) {
    Texture2D* picture = makeTexture("progress", 48, 48, [](int x, int y) {
        // Red runs from 100 to 241 and green from 220 down to 79, so no value wraps and no pixel
        // can equal BLUE. That lets EXPECT_NE below prove that the picture was drawn.
        return Color4B(uint8_t(100 + x * 3), uint8_t(220 - y * 3), 60, 255);
    });
    Scene* scene = withBackground();
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(picture));
    ASSERT_NE(timer, nullptr);
    timer->setType(ProgressTimer::Type::RADIAL);
    timer->setPercentage(25);
    timer->setPosition(32, 32);
    scene->addChild(timer);
    app().runScene(scene);
    expectGolden("progress_radial_25");
    // Clockwise from 12 o'clock: the top-right quarter shows, the rest not.
    EXPECT_NE(pixelAt(44, 20), BLUE);
    EXPECT_EQ(pixelAt(20, 20), BLUE);
    EXPECT_EQ(pixelAt(44, 44), BLUE);
    EXPECT_EQ(pixelAt(20, 44), BLUE);
}

TEST_F(EffectNodes, BarProgressGrowsFromTheLeft) {
    Texture2D* picture = makeTexture("bar", 40, 8, [](int, int) { return Color4B(30, 200, 60, 255); });
    Scene* scene = withBackground();
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(picture));
    bar->setType(ProgressTimer::Type::BAR);
    // A midpoint at x = 0 pins the left edge, and the change rate of (1, 0) lets only the width
    // follow the percentage. The bar spans 12 to 52, so half of it ends at x = 32, between the
    // probes at 30 and 34.
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(50);
    bar->setPosition(32, 32);
    scene->addChild(bar);
    app().runScene(scene);
    EXPECT_EQ(pixelAt(14, 32), GREEN);
    EXPECT_EQ(pixelAt(30, 32), GREEN);
    EXPECT_EQ(pixelAt(34, 32), BLUE);
}

TEST_F(EffectNodes, ShapesOfADrawNode) {
    Scene* scene = withBackground();
    DrawNode* d = DrawNode::create();
    d->drawDot(Vec2(14, 50), 8, Color4F(1, 0.8f, 0.1f, 1));
    d->drawSegment(Vec2(6, 8), Vec2(58, 30), 3, Color4F(0.9f, 0.1f, 0.1f, 1));
    d->drawPolygon({Vec2(34, 40), Vec2(58, 40), Vec2(58, 58), Vec2(34, 58)}, Color4F(0.1f, 0.8f, 0.3f, 0.5f), 2,
                   Color4F(1, 1, 1, 1));
    d->drawCircle(Vec2(20, 26), 10, 0, 24, false, Color4F(1, 1, 1, 1));
    scene->addChild(d);
    app().runScene(scene);
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 1u) << "shapes batch with the colour layer";
    expectGolden("draw_shapes");
}

TEST_F(EffectNodes, ParticlesAreQuadsOfTheirColour) {
    ParticleConfig config;
    config.totalParticles = 12;
    config.emissionRate = 12;
    config.life = 1.f;
    config.angle = 90.f;
    config.speed = 30.f;
    config.startSize = 20.f;
    config.endSize = 8.f;
    config.startColor = Color4F(1, 0.6f, 0.2f, 1);
    config.endColor = Color4F(1, 0.6f, 0.2f, 1);
    config.blendSource = 1;
    config.blendDestination = 1;  // additive
    ParticleSystem* fire = ParticleSystem::createWithConfig(config);
    ASSERT_NE(fire, nullptr);
    fire->setBlendFunc(BlendFunc{blend::ONE, blend::ONE});
    fire->setPosition(32, 10);
    Scene* scene = withBackground();
    scene->addChild(fire);
    app().runScene(scene);
    // At 60 steps a second this is half a second, enough to emit about 12 x 0.5 = 6 particles;
    // none has reached its one-second life.
    app().step(30);
    EXPECT_GT(fire->getParticleCount(), 4u);
    // One draw is the background; the particles need their own because their blend function is
    // additive.
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 2u) << "all particles in one draw";
    expectGolden("particles");
}

TEST_F(EffectNodes, GridNodeIsDrawnThroughItsDistortedGrid) {
    Scene* scene = withBackground();
    NodeGrid* grid = NodeGrid::create();
    LayerColor* square = LayerColor::create(Color4B(220, 30, 30, 255), 24, 40);
    square->setPosition(12, 12);
    grid->addChild(square);
    scene->addChild(grid);
    app().runScene(scene);
    const std::vector<uint8_t> plain = surface().readPixels();
    grid->runAction(Shear::create(10.f, Size(4, 4)));
    app().step(2);
    expectGolden("grid_shear");
    // Each row has moved right by a quarter of its height: little at the
    // bottom, 12 pixels at the top.
    EXPECT_EQ(pixelAt(20, 50), RED);
    // At row 50, about 14 above the bottom, the square's 12 to 36 has moved by some 3.4 and ends
    // near 39.4, just short of this probe. At row 14 it has moved by about 12.4 to 24.4 to 48.4,
    // so the two probes there swap colours compared with the plain square.
    EXPECT_EQ(pixelAt(40, 50), BLUE);
    EXPECT_EQ(pixelAt(14, 14), BLUE);
    EXPECT_EQ(pixelAt(40, 14), RED);
    grid->stopAllActions();
    grid->getGrid()->setActive(false);
    app().step();
    // The vertices are not reset by hand; with the action stopped and the grid inactive, the frame
    // must equal the first one byte for byte.
    EXPECT_EQ(surface().readPixels(), plain) << "an inactive grid draws plainly";
}

TEST_F(EffectNodes, ScrollViewCutsItsContentToItsView) {
    Scene* scene = withBackground();
    LayerColor* content = LayerColor::create(Color4B(220, 30, 30, 255), 64, 64);
    ScrollView* view = ScrollView::create(Size(32, 32), content);
    ASSERT_NE(view, nullptr);
    view->setPosition(16, 16);
    scene->addChild(view);
    app().runScene(scene);
    EXPECT_EQ(pixelAt(32, 32), RED);
    EXPECT_EQ(pixelAt(8, 32), BLUE);
    // The view spans 16 to 48. The 64-pixel content is larger, so without the cut it could show
    // here and above the view.
    EXPECT_EQ(pixelAt(52, 32), BLUE);
    EXPECT_EQ(pixelAt(32, 8), BLUE);
}

}  // namespace eng::gles::test

// --- skeletal animations --------------------------------------------------

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/testkit/TempDir.h"
#include "support/ImageFixtures.h"

namespace eng::gles::test {

namespace {

// The frame names tie the files together: the skeleton's displays refer to body.png and arm.png,
// and the rectangles match the areas painted in the test.
const char* kArmatureSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>body.png</key><dict>
      <key>frame</key><string>{{0,0},{24,12}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{24,12}</string></dict>
    <key>arm.png</key><dict>
      <key>frame</key><string>{{24,0},{8,16}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{8,16}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>parts.png</string><key>size</key><string>{32,16}</string></dict>
</dict></plist>)";

// A body with an arm that swings from 0 to 90 degrees over 20 frames.
const char* kArmature = R"(<?xml version="1.0"?>
<armatures frameRate="60">
  <armature name="swinger">
    <bone name="body"><display frame="body.png"/></bone>
    <bone name="arm" parent="body" x="8" y="12" z="1"><display frame="arm.png"/></bone>
    <movement name="swing" duration="20">
      <track bone="arm">
        <key frame="0" rotation="0"/>
        <key frame="20" rotation="90"/>
      </track>
    </movement>
  </armature>
</armatures>)";

}  // namespace

TEST_F(EffectNodes, ArmatureBonesDrawTheirDisplays) {
    testkit::TempDir dir;
    FileUtils::getInstance()->setAssetRoot(dir.path());
    FileUtils::getInstance()->setSearchPaths({});
    std::vector<uint8_t> px(32 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = &px[size_t(y * 32 + x) * 4];
            const bool body = x < 24 && y < 12, arm = x >= 24;
            p[0] = body ? 240 : 250;
            p[1] = body ? 150 : 250;
            // The coloured end shows which way the arm points once it has turned.
            p[2] = body ? 40 : (arm && y < 4 ? 30 : 250);  // the arm's top end is yellow
            p[3] = body || arm ? 255 : 0;
        }
    ASSERT_TRUE(testkit::writeBytes(dir.file("parts.png"), testkit::encodePng(px, 32, 16, 4)));
    ASSERT_TRUE(FileUtils::getInstance()->writeFileAtomically(dir.file("parts.plist"), kArmatureSheet));
    ASSERT_TRUE(FileUtils::getInstance()->writeFileAtomically(dir.file("swinger.xml"), kArmature));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("parts.plist", "parts.png"));
    // The manager is shared between tests, so definitions left by an earlier one are dropped
    // before loading.
    ArmatureDataManager::getInstance()->clear();
    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo("swinger.xml"));

    Scene* scene = withBackground();
    Armature* a = Armature::create("swinger");
    ASSERT_NE(a, nullptr);
    a->setScale(2.f);
    a->setPosition(24, 16);
    scene->addChild(a);
    app().runScene(scene);
    a->getAnimation()->play("swing");
    // Fewer steps than the movement's 20 frames, to catch the arm partway through its swing.
    app().step(12);
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 1u) << "background and both bones from one sheet";
    expectGolden("armature");

    // The fixture's teardown empties only the texture cache, so the armature data and sprite
    // frames are cleared here.
    ArmatureDataManager::getInstance()->clear();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    FileUtils::getInstance()->setAssetRoot("");
}

}  // namespace eng::gles::test

/*
 * Each case builds a small scene from generated textures, runs it, and then looks at what the
 * renderer did with it. Two kinds of result are compared: the counts in getLastFrameStats, which
 * tell how sprites were batched, and the pixels, read singly or as a whole golden picture. Both
 * describe a frame that has already been drawn, so they are read after runScene or step.
 */
#include <string>

#include "GlesTestSupport.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteBatchNode.h"
#include "engine/sprite/SpriteFrame.h"

namespace eng::gles::test {

class SpriteDrawing : public GlesTest {
protected:
    // The texture cache is reached through a singleton and would carry its textures over into the
    // next case, so it is emptied here, after the base class has finished its own teardown.
    void TearDown() override {
        GlesTest::TearDown();
        TextureCache::getInstance()->removeAllTextures();
    }
};

TEST_F(SpriteDrawing, GridOfOneSheetIsOneDrawCall) {
    Texture2D* sheet = makeSheet();
    ASSERT_NE(sheet, nullptr);
    Scene* scene = Scene::create();
    for (int i = 0; i < 16; ++i) {
        // The column picks both the sheet cell and the place on screen. For i = 6 that is column
        // 2, row 1: the cell starting at x 32 is drawn at (32, 16), and flipped.
        Sprite* s = Sprite::createWithTexture(sheet, Rect(float((i % 4) * 16), 0, 16, 16));
        // With the anchor in the corner, 16-pixel cells at multiples of 16 tile the 64 x 64
        // picture without gaps or overlap.
        s->setAnchorPoint(Vec2::ZERO);
        s->setPosition(float((i % 4) * 16), float((i / 4) * 16));
        // Flip, opacity and colour differ from row to row, yet the single draw call expected below
        // means that none of them may split a batch.
        if (i / 4 == 1) s->setFlippedX(true);
        if (i / 4 == 2) s->setOpacity(128);
        if (i / 4 == 3) s->setColor(Color3B(255, 128, 128));
        scene->addChild(s);
    }
    app().runScene(scene);
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 1u);
    EXPECT_EQ(renderer().getLastFrameStats().nodesDrawn, 16u);
    expectGolden("sprite_grid");
    // Bottom row in design space is the bottom of the picture: its first
    // cell is red, shaded from left to right.
    const std::vector<int> left = pixelAt(1, 60), right = pixelAt(14, 60);
    // Pixel rows count from the top, so y 60 lies in design row 0. Both samples fall inside the
    // first cell, which covers x 0 to 15.
    EXPECT_GT(right[0], left[0]);
    EXPECT_EQ(left[1], 0);
}

TEST_F(SpriteDrawing, BatchBreaksOnlyWhereProgramBlendOrTextureSlotsChange) {
    Texture2D* sheet = makeSheet();
    Texture2D* other = makeTexture("other", 4, 4, [](int, int) { return Color4B(9, 9, 9, 255); });
    std::vector<Texture2D*> many;  // kinds 10 and on
    for (int i = 0; i < 9; ++i)
        many.push_back(makeTexture("many" + std::to_string(i), 2, 2, [i](int, int) { return Color4B(uint8_t(i), 0, 0, 255); }));
    // One state object is shared by all sprites of kinds 3 and 4, so a break between those two
    // comes from the texture and not from a different state.
    ProgramState* own = ProgramState::create(ProgramCache::getInstance()->getProgram(
        Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP));
    own->retain();  // outlives the frames' autorelease pools
    struct Case {
        const char* what;
        // 0 sheet, 1 other texture, 2 additive, 3 own program state (of one
        // texture), 4 own state on the other texture, 10 + i the i-th of many
        std::vector<int> kinds;
        // Zero is a marker, not an expected count: it asks the loop to turn texture pages on and
        // then expect one call.
        size_t drawCalls;
    };
    const Case cases[] = {
        {"one texture", {0, 0, 0, 0, 0, 0}, 1},
        {"texture changes back and forth", {0, 1, 0, 1}, 1},
        {"a run of each texture", {0, 0, 1, 1, 0}, 1},
        {"eight textures", {10, 11, 12, 13, 14, 15, 16, 17, 10, 17}, 1},
        {"a ninth texture starts a new batch", {10, 11, 12, 13, 14, 15, 16, 17, 18, 10}, 2},
        {"blend changes", {0, 2, 2, 0}, 3},
        {"own program state", {0, 3, 3, 0}, 3},
        {"own program state keeps to one texture", {3, 4, 3, 4}, 4},
        {"nine textures from one texture page", {10, 11, 12, 13, 14, 15, 16, 17, 18, 10}, 0},
    };
    // Every picture from its own texture, so that the slots show; then, with
    // the texture pages, the case of nine textures again.
    renderer().setTexturePagesEnabled(false);
    // The case is copied because the marker in drawCalls is overwritten, and the table is const.
    for (Case c : cases) {
        // Pages stay on from here, so a row that relies on separate textures has to come before
        // the marked one.
        if (c.drawCalls == 0) renderer().setTexturePagesEnabled(true), c.drawCalls = 1;
        SCOPED_TRACE(c.what);
        Scene* scene = Scene::create();
        for (int k : c.kinds) {
            // Kinds 0, 2 and 3 share the sheet, so only blend or program state can separate them.
            // In {10 to 17, 18, 10} the first eight textures fill one batch, 18 opens the second,
            // and the last 10 joins it: two calls.
            Sprite* s = Sprite::createWithTexture(k >= 10 ? many[size_t(k - 10)] : (k == 1 || k == 4 ? other : sheet));
            if (k == 2) s->setBlendFunc(BlendFunc::ADDITIVE);
            if (k == 3 || k == 4) s->setProgramState(own);
            s->setPosition(32, 32);
            scene->addChild(s);
        }
        app().runScene(scene);
        app().step();
        EXPECT_EQ(renderer().getLastFrameStats().drawCalls, c.drawCalls);
    }
    // Balances the retain above, once no further scene will be built with the state.
    own->release();
}

TEST_F(SpriteDrawing, TwoThousandSpritesOfOneSheetAreFewDrawCalls) {
    Texture2D* sheet = makeSheet();
    Scene* scene = Scene::create();
    for (int i = 0; i < 2000; ++i) {
        Sprite* s = Sprite::createWithTexture(sheet, Rect(float((i % 4) * 16), 0, 16, 16));
        s->setPosition(float(i % 64), float((i / 64) % 64));
        s->setRotation(float(i % 360));
        scene->addChild(s);
    }
    app().runScene(scene);
    // 2000 quads are 8000 vertices: one batch of 16-bit indices.
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 1u);
    // Two triangles for each quad, so the count also shows that no sprite was dropped.
    EXPECT_EQ(renderer().getLastFrameStats().triangles, 4000u);
}

TEST_F(SpriteDrawing, AdditiveSpriteAddsToWhatIsBelow) {
    Texture2D* disc = makeTexture("disc", 32, 32, [](int x, int y) {
        const float dx = float(x) - 15.5f, dy = float(y) - 15.5f;
        const float d = std::sqrt(dx * dx + dy * dy);
        // Opaque up to radius 12, then fading to nothing at 16: a distance of 14 gives 255 * 2 /
        // 4, cut to 127.
        const uint8_t a = d < 12.f ? 255 : (d < 16.f ? uint8_t(255.f * (16.f - d) / 4.f) : 0);
        return Color4B(255, 96, 32, a);
    });
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(20, 40, 160, 255)));
    Sprite* normal = Sprite::createWithTexture(disc);
    normal->setPosition(22, 32);
    scene->addChild(normal);
    Sprite* glow = Sprite::createWithTexture(disc);
    glow->setBlendFunc(BlendFunc::ADDITIVE);
    // The centres are 20 apart and the discs reach 16, so neither disc touches the pixel sampled
    // at the other's centre.
    glow->setPosition(42, 32);
    scene->addChild(glow);
    app().runScene(scene);
    expectGolden("sprite_additive");
    // Additive: the background shows through in the disc's centre.
    const std::vector<int> n = pixelAt(22, 32), a = pixelAt(42, 32);
    // The opaque disc replaces the blue 160 of the layer with its own 32. On the additive side the
    // sums are 136 and 192, while red would be 275 and stops at 255.
    EXPECT_EQ(n[2], 32);
    EXPECT_EQ(a[0], 255);
    EXPECT_NEAR(a[1], 96 + 40, 1);
    EXPECT_NEAR(a[2], 32 + 160, 1);
}

TEST_F(SpriteDrawing, RotatedFrameShowsUpright) {
    // The same picture stored upright and stored turned 90 degrees clockwise.
    auto upright = [](int x, int y) {
        // Red grows with x and green with y, so each pixel has its own colour and a mirrored or
        // wrongly turned picture cannot pass.
        return Color4B(uint8_t(x * 30), uint8_t(y * 20), uint8_t(x < 2 && y < 3 ? 255 : 0), 255);
    };  // 8 wide, 12 high
    Texture2D* a = makeTexture("upright", 8, 12, upright);
    Texture2D* b = makeTexture("turned", 12, 8, [&](int x, int y) {
        // stored (x, y) shows upright (y, 11 - x)
        return upright(y, 11 - x);
    });
    Scene* scene = Scene::create();
    Sprite* sa = Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(a, Rect(0, 0, 8, 12)));
    // The rectangle gives the upright size, 8 x 12, although the stored area is 12 wide and 8
    // high; the flag says that it is turned.
    Sprite* sb = Sprite::createWithSpriteFrame(
        SpriteFrame::createWithTexture(b, Rect(0, 0, 8, 12), true, Vec2::ZERO, Size(8, 12)));
    sa->setAnchorPoint(Vec2::ZERO);
    sb->setAnchorPoint(Vec2::ZERO);
    sa->setPosition(4, 4);
    sb->setPosition(36, 4);
    scene->addChild(sa);
    scene->addChild(sb);
    app().runScene(scene);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            // The sprites stand 4 above the bottom and are 12 high, so their top row is pixel row
            // 48. The second one is 32 pixels to the right of the first.
            ASSERT_EQ(pixelAt(4 + x, 64 - 4 - 12 + y), pixelAt(36 + x, 64 - 4 - 12 + y));
        }
}

TEST_F(SpriteDrawing, NineSliceKeepsCornersAndStretchesTheRest) {
    // 12 x 12: 4-pixel corners in red, edges in green, centre in blue, a
    // transparent pixel in each corner's outer tip.
    Texture2D* picture = makeTexture("panel", 12, 12, [](int x, int y) {
        const bool edgeX = x < 4 || x >= 8, edgeY = y < 4 || y >= 8;
        if ((x == 0 || x == 11) && (y == 0 || y == 11)) return Color4B(0, 0, 0, 0);
        if (edgeX && edgeY) return Color4B(220, 40, 40, 255);
        if (edgeX || edgeY) return Color4B(40, 200, 60, 255);
        return Color4B(40, 60, 220, 255);
    });
    // The second rectangle is the stretchable middle, leaving 4 pixels on each side for the
    // corners and edges.
    Scale9Sprite* panel =
        Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(picture, Rect(0, 0, 12, 12)), Rect(4, 4, 4, 4));
    ASSERT_NE(panel, nullptr);
    // Centred on (32, 32), the panel covers x 4 to 59 and y 12 to 51, which is where the offsets 4
    // and 12 below come from.
    panel->setPreferredSize(Size(56, 40));
    panel->setPosition(32, 32);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    scene->addChild(panel);
    app().runScene(scene);
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 1u) << "the layer and the nine pieces in one";
    expectGolden("nine_slice");
    // Corners keep 4 pixels; the centre covers the rest.
    EXPECT_EQ(pixelAt(4 + 2, 12 + 2), (std::vector<int>{220, 40, 40, 255}));
    // Row 13 is within the 4-pixel top edge, which is stretched sideways only.
    EXPECT_EQ(pixelAt(32, 12 + 1), (std::vector<int>{40, 200, 60, 255}));
    EXPECT_EQ(pixelAt(32, 32), (std::vector<int>{40, 60, 220, 255}));
}

}  // namespace eng::gles::test

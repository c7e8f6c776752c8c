// Fewer draw calls without changing the picture: draws that overlap nothing
// in between join an earlier batch, opaque draws join batches of another
// over-blend, and a clip of one convex shape is cut on the CPU instead of
// drawn through the stencil. Each is checked against the same scene drawn
// the old way.
#include <functional>
#include <vector>

#include "GlesTestSupport.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/DrawNode.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"

namespace eng::gles::test {

class BatchOrder : public GlesTest {
protected:
    void TearDown() override {
        GlesTest::TearDown();
        TextureCache::getInstance()->removeAllTextures();
    }

    // The scene's picture and draw calls.
    std::vector<uint8_t> draw(Scene* scene, size_t& drawCalls) {
        app().runScene(scene);
        app().step();
        drawCalls = renderer().getLastFrameStats().drawCalls;
        return surface().readPixels();
    }

    static Texture2D* translucent() {
        return makeTexture("order-translucent", 16, 16, [](int x, int y) {
            return Color4B(uint8_t(x * 15), uint8_t(200 - y * 9), 90, uint8_t(x < 8 ? 255 : 120));
        });
    }
};

// Normal and additive sprites in turn over a grid, some overlapping their
// neighbours: batched as the renderer batches them, and each in a draw of
// its own (a state of its own per sprite), the pictures are the same.
TEST_F(BatchOrder, DrawsJoinEarlierBatchesOnlyOverWhatTheyDoNotOverlap) {
    Texture2D* sheet = makeSheet();
    Texture2D* glow = translucent();
    std::vector<ProgramState*> states;
    auto scene = [&](bool ownStates) {
        Scene* s = Scene::create();
        s->addChild(LayerColor::create(Color4B(20, 30, 40, 255)));
        for (int i = 0; i < 16; ++i) {
            Sprite* sprite = Sprite::createWithTexture(i % 2 ? glow : sheet, Rect(float((i % 4) * 16), 0, 16, 16));
            // Columns 10 apart: a sprite overlaps the ones beside it only in
            // the first two rows.
            const float spread = i < 8 ? 10.f : 17.f;
            sprite->setPosition(8.f + float(i % 4) * spread, 8.f + float(i / 4) * 15.f);
            sprite->setRotation(float(i * 23));
            if (i % 2) sprite->setBlendFunc(BlendFunc::ADDITIVE);
            if (ownStates) {
                ProgramState* st = ProgramState::create(
                    ProgramCache::getInstance()->getProgram(Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP));
                st->setUniformFloat("u_unused", float(i));  // a state of its own, not the shared one
                sprite->setProgramState(st);
            }
            s->addChild(sprite);
        }
        return s;
    };
    size_t batchedCalls = 0, ownCalls = 0;
    const std::vector<uint8_t> batched = draw(scene(false), batchedCalls);
    const std::vector<uint8_t> own = draw(scene(true), ownCalls);
    EXPECT_EQ(ownCalls, 17u);
    EXPECT_LT(batchedCalls, 12u);
    const PixelDiff diff = comparePixels(batched, own);
    EXPECT_FALSE(diff.sizeMismatch);
    EXPECT_LE(diff.maxDelta, 1) << diff.pixelsOff << " pixel(s) more than 1 away";
}

// A picture without alpha drawn with the straight blend (as a picture
// without alpha gets) joins the premultiplied sprites' draw; one with alpha
// does not.
TEST_F(BatchOrder, OpaqueDrawsJoinABatchOfAnotherOverBlend) {
    Texture2D* sheet = makeSheet();
    Texture2D* glow = translucent();
    std::vector<uint8_t> rgb(8 * 8 * 3, 0);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 7);
    Image image;
    ASSERT_TRUE(image.initWithRawData(std::move(rgb), 8, 8, 3));
    Texture2D* opaque = TextureCache::getInstance()->addImage(image, "order-opaque");
    ASSERT_NE(opaque, nullptr);
    ASSERT_FALSE(opaque->hasAlpha());
    struct Case {
        Texture2D* middle;
        size_t drawCalls;
    };
    for (const Case& c : {Case{opaque, 1u}, Case{glow, 3u}}) {
        Scene* s = Scene::create();
        for (int i = 0; i < 3; ++i) {
            // All three on top of each other: no draw may move past another.
            Sprite* sprite = Sprite::createWithTexture(i == 1 ? c.middle : sheet, Rect(0, 0, 8, 8));
            sprite->setPosition(30.f + float(i), 30.f);
            if (i == 1) sprite->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
            s->addChild(sprite);
        }
        size_t calls = 0;
        draw(s, calls);
        EXPECT_EQ(calls, c.drawCalls) << (c.middle == opaque ? "opaque" : "translucent");
    }
}

// A clip whose stencil is one convex polygon (a circle, and a turned square
// inside it) against the same clip drawn through the stencil (the circle
// drawn twice, which the CPU path does not take).
TEST_F(BatchOrder, ConvexClipCutOnTheCpuMatchesTheStencil) {
    Texture2D* sheet = makeSheet();
    Texture2D* glow = translucent();
    auto scene = [&](bool twice) {
        Scene* s = Scene::create();
        s->addChild(LayerColor::create(Color4B(50, 40, 30, 255)));
        DrawNode* circle = DrawNode::create();
        circle->drawSolidCircle(Vec2(), 22.f, 0.f, 60, Color4F(1, 1, 1, 1));
        if (twice) circle->drawSolidCircle(Vec2(), 22.f, 0.f, 60, Color4F(1, 1, 1, 1));
        ClippingNode* clip = ClippingNode::create(circle);
        clip->setPosition(30.f, 34.f);
        for (int i = 0; i < 3; ++i) {
            Sprite* sprite = Sprite::createWithTexture(i == 1 ? glow : sheet, Rect(float(i * 16), 0, 16, 16));
            sprite->setScale(2.5f);
            sprite->setRotation(float(20 + i * 35));
            sprite->setPosition(float(i * 9 - 9), float(i * 5 - 5));
            clip->addChild(sprite);
        }
        DrawNode* square = DrawNode::create();
        square->drawSolidRect(Vec2(-9, -9), Vec2(9, 9), Color4F(1, 1, 1, 1));
        if (twice) square->drawSolidRect(Vec2(-9, -9), Vec2(9, 9), Color4F(1, 1, 1, 1));
        square->setRotation(30.f);
        ClippingNode* inner = ClippingNode::create(square);
        inner->setPosition(12.f, 10.f);
        Sprite* inside = Sprite::createWithTexture(glow);
        inside->setScale(2.f);
        inner->addChild(inside);
        clip->addChild(inner);
        s->addChild(clip);
        // Drawn after the clip, over its content: comes after it unclipped.
        Sprite* after = Sprite::createWithTexture(sheet, Rect(48, 0, 16, 16));
        after->setPosition(52.f, 50.f);
        s->addChild(after);
        return s;
    };
    size_t cutCalls = 0, stencilCalls = 0;
    const std::vector<uint8_t> cut = draw(scene(false), cutCalls);
    const std::vector<uint8_t> stencil = draw(scene(true), stencilCalls);
    EXPECT_LE(cutCalls, 2u);  // the layer, then everything else
    EXPECT_GE(stencilCalls, 6u);
    const PixelDiff diff = comparePixels(cut, stencil);
    EXPECT_FALSE(diff.sizeMismatch);
    EXPECT_LE(diff.maxDelta, 1) << diff.pixelsOff << " pixel(s) more than 1 away";
}

}  // namespace eng::gles::test

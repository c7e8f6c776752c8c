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
#include "engine/gles/GLTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/label/Label.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/ScrollView.h"

namespace eng::gles::test {

class BatchOrder : public GlesFontTest {
protected:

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

// A scroll view cuts only what crosses its edge: what lies inside it is
// drawn as it is (in the batches around the view), what lies outside is
// dropped. The picture is that of the same content cut by a stencil of the
// view's rectangle (whole pixels: the same pixels the scissor keeps).
TEST_F(BatchOrder, ScrollViewCutsOnlyWhatCrossesItsEdge) {
    Texture2D* sheet = makeSheet();
    Texture2D* glow = translucent();
    auto content = [&](Node* parent) {
        const Vec2 at[] = {Vec2(12, 12), Vec2(2, 20), Vec2(30, 6), Vec2(-20, 10), Vec2(16, 40)};
        for (int i = 0; i < 5; ++i) {
            Sprite* sprite = Sprite::createWithTexture(i % 2 ? glow : sheet, Rect(float(i % 4) * 16, 0, 16, 16));
            sprite->setRotation(float(i * 17));
            sprite->setPosition(at[i]);
            parent->addChild(sprite);
        }
        LayerColor* band = LayerColor::create(Color4B(200, 200, 40, 160), 40, 4);
        band->setPosition(-6, 14);
        parent->addChild(band);
    };
    auto scene = [&](bool stencil) {
        Scene* s = Scene::create();
        s->addChild(LayerColor::create(Color4B(20, 30, 40, 255)));
        Sprite* before = Sprite::createWithTexture(sheet, Rect(0, 0, 16, 16));
        before->setPosition(8, 56);
        s->addChild(before);
        if (stencil) {
            DrawNode* rect = DrawNode::create();
            rect->drawSolidRect(Vec2(0, 0), Vec2(32, 32), Color4F(1, 1, 1, 1));
            rect->drawSolidRect(Vec2(0, 0), Vec2(32, 32), Color4F(1, 1, 1, 1));  // twice: through the stencil
            ClippingNode* clip = ClippingNode::create(rect);
            clip->setPosition(16, 8);
            content(clip);
            s->addChild(clip);
        } else {
            Node* container = Node::create();
            ScrollView* view = ScrollView::create(Size(32, 32), container);
            view->setPosition(16, 8);
            content(container);
            s->addChild(view);
        }
        Sprite* after = Sprite::createWithTexture(glow);
        after->setPosition(56, 56);
        s->addChild(after);
        return s;
    };
    size_t cutCalls = 0, stencilCalls = 0;
    const std::vector<uint8_t> cut = draw(scene(false), cutCalls);
    const std::vector<uint8_t> stencil = draw(scene(true), stencilCalls);
    EXPECT_LE(cutCalls, 3u);  // everything, and what crosses the edge (a batch for each blend)
    EXPECT_GE(stencilCalls, 3u);
    EXPECT_EQ(comparePixels(cut, stencil).maxDelta, 0);
}

// A clip that lets nothing through (a bar at zero width, or two clips that
// do not overlap) hides its content without a stencil and without a draw.
TEST_F(BatchOrder, ClipsThatLetNothingThroughHideTheirContent) {
    Texture2D* sheet = makeSheet();
    auto scene = [&](bool clipped) {
        Scene* s = Scene::create();
        s->addChild(LayerColor::create(Color4B(20, 30, 40, 255)));
        Sprite* first = Sprite::createWithTexture(sheet, Rect(0, 0, 16, 16));
        first->setPosition(20, 20);
        s->addChild(first);
        if (clipped) {
            DrawNode* bar = DrawNode::create();
            bar->drawPolygon({Vec2(0, 0), Vec2(0, 0), Vec2(0, 20), Vec2(0, 20)}, Color4F(1, 1, 1, 1), 0.f,
                             Color4F(0, 0, 0, 0));
            ClippingNode* empty = ClippingNode::create(bar);
            empty->setPosition(10, 10);
            empty->addChild(Sprite::createWithTexture(sheet));
            s->addChild(empty);
            DrawNode* left = DrawNode::create();
            left->drawSolidRect(Vec2(0, 0), Vec2(20, 20), Color4F(1, 1, 1, 1));
            DrawNode* right = DrawNode::create();
            right->drawSolidRect(Vec2(30, 0), Vec2(50, 20), Color4F(1, 1, 1, 1));
            ClippingNode* outer = ClippingNode::create(left);
            ClippingNode* inner = ClippingNode::create(right);
            LayerColor* fill = LayerColor::create(Color4B(255, 0, 0, 255), 64, 64);
            inner->addChild(fill);
            outer->addChild(inner);
            s->addChild(outer);
        }
        Sprite* last = Sprite::createWithTexture(sheet, Rect(16, 0, 16, 16));
        last->setPosition(44, 44);
        s->addChild(last);
        return s;
    };
    size_t clippedCalls = 0, plainCalls = 0;
    const std::vector<uint8_t> clipped = draw(scene(true), clippedCalls);
    const std::vector<uint8_t> plain = draw(scene(false), plainCalls);
    EXPECT_EQ(clippedCalls, 1u);
    EXPECT_EQ(comparePixels(clipped, plain).maxDelta, 0);
}

// A picture that is gone leaves its room in the pages to the next picture
// of its size, from the next frame on: a screen opened again takes the
// places it left, and draws its own pixels there.
TEST_F(BatchOrder, APictureGoneLeavesItsRoomInThePagesToTheNext) {
    auto solid = [](const Color4B& c) { return [c](int, int) { return c; }; };
    auto show = [&](Texture2D* t) {
        Scene* s = Scene::create();
        Sprite* sprite = Sprite::createWithTexture(t);
        sprite->setScale(2.f);
        sprite->setPosition(32, 32);
        s->addChild(sprite);
        app().runScene(s);
        app().step();
    };
    Texture2D* first = makeTexture("room-first", 12, 10, solid(Color4B(220, 20, 20, 255)));
    show(first);
    const GLTextureHandle::PagePlace was = textureHandleOf(first)->pagePlace();
    ASSERT_NE(was.generation, 0u);
    app().runScene(Scene::create());
    TextureCache::getInstance()->removeTextureForKey("room-first");  // gone with its last user
    app().step();

    Texture2D* second = makeTexture("room-second", 12, 10, solid(Color4B(20, 200, 40, 255)));
    show(second);
    const GLTextureHandle::PagePlace now = textureHandleOf(second)->pagePlace();
    EXPECT_EQ(now.generation, was.generation);
    EXPECT_EQ(std::vector<int>({now.page, now.x, now.y}), std::vector<int>({was.page, was.x, was.y}));
    EXPECT_EQ(pixelAt(32, 32), (std::vector<int>{20, 200, 40, 255}));

    // Another size takes room of its own.
    Texture2D* third = makeTexture("room-third", 9, 10, solid(Color4B(20, 20, 200, 255)));
    show(third);
    const GLTextureHandle::PagePlace other = textureHandleOf(third)->pagePlace();
    EXPECT_FALSE(other.page == was.page && other.x == was.x && other.y == was.y);
    EXPECT_EQ(pixelAt(32, 32), (std::vector<int>{20, 20, 200, 255}));
}

// Pictures read from the texture pages look as they do from their own
// textures: magnified and turned (so that filtering at their edges shows),
// translucent, without alpha, and glyphs (coverage from an alpha page, with
// a translucent colour and a shadow) and outlined glyphs.
TEST_F(BatchOrder, PicturesFromTexturePagesLookAsFromTheirOwnTextures) {
    Texture2D* sheet = makeSheet();
    Texture2D* glow = translucent();
    std::vector<uint8_t> rgb(5 * 3 * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(40 + i * 37);
    Image image;
    ASSERT_TRUE(image.initWithRawData(std::move(rgb), 5, 3, 3));
    Texture2D* opaque = TextureCache::getInstance()->addImage(image, "pages-opaque");
    ASSERT_NE(opaque, nullptr);
    auto scene = [&] {
        Scene* s = Scene::create();
        s->addChild(LayerColor::create(Color4B(30, 60, 90, 255)));
        Texture2D* textures[] = {sheet, glow, opaque};
        for (int i = 0; i < 6; ++i) {
            Texture2D* t = textures[i % 3];
            Sprite* sprite = i % 3 == 0 ? Sprite::createWithTexture(t, Rect(16, 0, 16, 16)) : Sprite::createWithTexture(t);
            sprite->setScale(i % 3 == 2 ? 5.f : 1.7f);
            sprite->setRotation(float(i * 29));
            sprite->setOpacity(uint8_t(255 - i * 20));
            sprite->setPosition(12.f + float(i % 3) * 20.f, 16.f + float(i / 3) * 28.f);
            s->addChild(sprite);
        }
        Label* plain = Label::createWithTTF("Ag", "font/ARIAL_1.TTF", 18);
        Label* outlined = Label::createWithTTF("Ag", "font/ARIALBD_1.TTF", 16);
        if (!plain || !outlined) return s;
        plain->setTextColor(Color4B(255, 230, 120, 200));
        plain->enableShadow(Color4B(0, 0, 0, 150), Size(2, -2));
        plain->setPosition(20, 50);
        outlined->enableOutline(Color4B(20, 20, 160, 255), 2);
        outlined->setPosition(46, 14);
        s->addChild(plain);
        s->addChild(outlined);
        return s;
    };
    size_t pagedCalls = 0, ownCalls = 0;
    const std::vector<uint8_t> paged = draw(scene(), pagedCalls);
    renderer().setTexturePagesEnabled(false);
    const std::vector<uint8_t> own = draw(scene(), ownCalls);
    EXPECT_LE(pagedCalls, ownCalls);
    const PixelDiff diff = comparePixels(paged, own);
    EXPECT_FALSE(diff.sizeMismatch);
    EXPECT_LE(diff.maxDelta, 1) << diff.pixelsOff << " pixel(s) more than 1 away";
}

}  // namespace eng::gles::test

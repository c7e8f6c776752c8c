// Batches across textures: sprites of several sheets and labels' glyphs go
// out in one draw call without changing what is drawn over what.
#include <functional>
#include <string>
#include <vector>

#include "GlesTestSupport.h"
#include "engine/label/Label.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"

namespace eng::gles::test {

class MultiTextureBatch : public GlesFontTest {
protected:

    // A second picture, translucent on its right half, so that the order of
    // overlapping sprites shows.
    static Texture2D* makeStripes() {
        return makeTexture("test-stripes", 16, 16, [](int x, int y) {
            return Color4B(uint8_t(y % 4 < 2 ? 250 : 40), 120, uint8_t(x * 15), uint8_t(x < 8 ? 255 : 140));
        });
    }

    // Sprites of the two pictures in turn, overlapping.
    Scene* interleavedScene(Texture2D* a, Texture2D* b, ProgramState* state) {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(20, 30, 40, 255)));
        for (int i = 0; i < 12; ++i) {
            Sprite* s = Sprite::createWithTexture(i % 2 ? b : a, i % 2 ? Rect(0, 0, 16, 16) : Rect(float((i % 4) * 16), 0, 16, 16));
            s->setPosition(10.f + float(i % 4) * 13.f, 12.f + float(i / 4) * 17.f);
            s->setRotation(float(i * 17));
            s->setOpacity(uint8_t(255 - i * 9));
            if (state) s->setProgramState(state);
            scene->addChild(s);
        }
        return scene;
    }
};

TEST_F(MultiTextureBatch, SpritesOfTwoSheetsAndInterleavedLabelsTakeFewDrawCalls) {
    Texture2D* sheet = makeSheet();
    Texture2D* stripes = makeStripes();
    struct Case {
        const char* what;
        int sprites;
        int labelEvery;  // 0: no labels
    };
    const Case cases[] = {
        {"2,000 sprites alternating two sheets", 2000, 0},
        {"1,800 sprites with 200 labels interleaved", 1800, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene* scene = Scene::create();
        int labels = 0;
        for (int i = 0; i < c.sprites; ++i) {
            Sprite* s = Sprite::createWithTexture(i % 2 ? stripes : sheet, Rect(0, 0, 16, 16));
            s->setPosition(float(i % 64), float((i / 64) % 64));
            scene->addChild(s);
            if (c.labelEvery && (i + 1) % c.labelEvery == 0) {
                Label* label = Label::createWithTTF(std::to_string(i), "font/ARIAL_1.TTF", 12);
                ASSERT_NE(label, nullptr);
                label->setPosition(float(i % 50), float(i % 60));
                if (labels % 3 == 0) label->enableShadow(Color4B(0, 0, 0, 128), Size(1, -1));
                scene->addChild(label);
                ++labels;
            }
        }
        app().runScene(scene);
        app().step();
        const GLRenderer::FrameStats& stats = renderer().getLastFrameStats();
        EXPECT_EQ(stats.nodesDrawn, size_t(c.sprites + labels));
        EXPECT_LE(stats.drawCalls, 8u);
        EXPECT_GE(stats.drawCalls, 1u);
    }
}

TEST_F(MultiTextureBatch, InterleavedSpritesMatchTheSingleTexturePath) {
    Texture2D* sheet = makeSheet();
    Texture2D* stripes = makeStripes();
    app().runScene(interleavedScene(sheet, stripes, nullptr));
    app().step();
    // The colour layer and every sprite in one draw.
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 1u);
    const std::vector<uint8_t> batched = surface().readPixels();

    // The renderer's own programs are linked anew in a new context.
    ASSERT_TRUE(surface().simulateContextLoss());
    app().step();
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 1u);
    EXPECT_EQ(surface().readPixels(), batched) << "after a context loss";

    // A state of its own on the built-in program keeps each draw to one
    // texture: the picture as drawn before batches spanned textures. (A
    // sprite that overlaps none of the sprites since the last one of its
    // picture joins that one's draw: 9 draws, not 13.)
    ProgramState* own =
        ProgramState::create(ProgramCache::getInstance()->getProgram(Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP));
    own->retain();
    app().runScene(interleavedScene(sheet, stripes, own));
    app().step();
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 9u);
    const std::vector<uint8_t> single = surface().readPixels();
    own->release();

    const PixelDiff diff = comparePixels(batched, single);
    EXPECT_FALSE(diff.sizeMismatch);
    EXPECT_EQ(diff.maxDelta, 0) << diff.pixelsOff << " pixel(s) more than 1 away";
}

// A game program opts in by declaring the texture index and the sampler
// array; one that does not keeps to one texture per draw.
TEST_F(MultiTextureBatch, OwnProgramBatchesAcrossTexturesOnlyWhenItSamplesSeveral) {
    const std::string vert = GLRenderer::multiTextureVertexShader();
    // Swaps red and blue, so that it shows that this program drew.
    const std::string frag = R"(#version 100
precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
varying mediump float v_texIndex;
uniform sampler2D u_textures[2];
void main() {
    vec4 c = v_texIndex < 0.5 ? texture2D(u_textures[0], v_texCoord) : texture2D(u_textures[1], v_texCoord);
    gl_FragColor = v_fragmentColor * c.bgra;
}
)";
    Texture2D* red = makeTexture("red", 4, 4, [](int, int) { return Color4B(250, 0, 10, 255); });
    Texture2D* green = makeTexture("green", 4, 4, [](int, int) { return Color4B(0, 240, 0, 255); });
    Texture2D* white = makeTexture("white", 4, 4, [](int, int) { return Color4B(255, 255, 255, 255); });
    Program* swap = Program::createWithByteArrays(vert, frag);
    ASSERT_NE(swap, nullptr);
    swap->bindStandardAttributes();
    ProgramState* multi = ProgramState::create(swap);
    multi->retain();
    ProgramState* plain = ProgramState::create(ProgramCache::getInstance()->getProgram(Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP));
    plain->retain();

    struct Case {
        const char* what;
        ProgramState* state;
        size_t drawCalls;
    };
    const Case cases[] = {{"declares a_texIndex and two samplers", multi, 3}, {"one sampler", plain, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene* scene = Scene::create();
        Texture2D* textures[] = {red, green, white};
        for (int i = 0; i < 6; ++i) {
            Sprite* s = Sprite::createWithTexture(textures[i % 3]);
            s->setScale(2.5f);
            s->setPosition(8.f + float(i) * 10.f, 32);
            s->setProgramState(c.state);
            scene->addChild(s);
        }
        app().runScene(scene);
        app().step();
        EXPECT_EQ(renderer().getLastFrameStats().drawCalls, c.drawCalls);
        // Each sprite shows its own texture (the swap program turns red blue).
        const bool swapped = c.state == multi;
        const std::vector<int> r = pixelAt(8, 32), g = pixelAt(18, 32), w = pixelAt(28, 32);
        EXPECT_EQ(r[0], swapped ? 10 : 250);
        EXPECT_EQ(r[2], swapped ? 250 : 10);
        EXPECT_EQ(g[1], 240);
        EXPECT_EQ(w[0], 255);
        EXPECT_EQ(w[1], 255);
    }
    multi->release();
    plain->release();
}

}  // namespace eng::gles::test
